// What one run over an estate is asked to do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "count/module_tally.h"
#include "estate/output_formats.h"
#include "run/file_kinds.h"

namespace quorvik {

enum class PathStyle { kNative, kWindows };
enum class OutputTarget { kStandardOutput, kFile, kTemporary };

struct EstateInput {
  std::string path;       // the full Windows path
  bool relative = false;  // named by a relative path: shown relative natively
  std::string given;      // as the user wrote it, for the runner's own messages
};

struct EstateOptions {
  std::vector<EstateInput> inputs;
  std::optional<Mode> mode;   // --mode; none: each file's own
  std::string configuration;  // --configuration; empty: every one
  Inclusion inclusion;
  const OutputFormat* format = &TextFormat();
  PathStyle paths = PathStyle::kNative;
  OutputTarget output = OutputTarget::kStandardOutput;
  std::string output_file;  // the full Windows path, for kFile
  // Patterns of walked files and folders to pass over: each is matched
  // against the path relative to the walked folder and against the name.
  std::vector<std::string> excludes;
  bool orphans = false;
  bool strict = false;
  bool quiet = false;
  bool open = false;
  // Threads that count ahead of the run; 1 counts on the run's own.
  int jobs = 1;
  std::string version;
};

// The exit statuses of a run.
inline constexpr int kExitFinished = 0;
inline constexpr int kExitIncomplete = 1;  // --strict: something missing or failed
inline constexpr int kExitUsage = 2;
inline constexpr int kExitAbandoned = 3;

}  // namespace quorvik
