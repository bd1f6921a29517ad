// What one run over an estate is asked to do.
#pragma once

#include <string>

#include "count/module_tally.h"
#include "estate/commands/output_formats.h"
#include "estate/plan/scope.h"

namespace quorvik {

enum class PathStyle { kNative, kWindows };
enum class OutputTarget { kStandardOutput, kFile, kTemporary };

// What to count (the scope), how to count it, and where the output goes.
struct EstateOptions : EstateScope {
  Inclusion inclusion;
  const OutputFormat* format = &TextFormat();
  PathStyle paths = PathStyle::kNative;
  OutputTarget output = OutputTarget::kStandardOutput;
  std::string output_file;  // the full Windows path, for kFile
  bool strict = false;
  bool quiet = false;
  bool open = false;
  // Threads that count ahead of the run; 1 counts on the run's own.
  int jobs = 1;
  std::string version;
  // A side of a diff counted now: its name as the user wrote it, which the
  // closing count of what -q leaves out begins with.
  std::string diff_side;
};

// The exit statuses of a run.
inline constexpr int kExitFinished = 0;
inline constexpr int kExitIncomplete = 1;  // --strict: something missing or failed
inline constexpr int kExitUsage = 2;
inline constexpr int kExitAbandoned = 3;

}  // namespace quorvik
