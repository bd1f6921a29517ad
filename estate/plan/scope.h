// What a run over an estate counts: the files and folders named, and the
// options that choose which of the files below them are read and how.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/file_kinds.h"

namespace quorvik {

struct EstateInput {
  std::string path;       // the full Windows path
  bool relative = false;  // named by a relative path: shown relative natively
  std::string given;      // as the user wrote it, for the runner's own messages
};

struct EstateScope {
  std::vector<EstateInput> inputs;
  std::optional<Mode> mode;   // --mode; none: each file's own
  std::string configuration;  // --configuration; empty: every one
  // Patterns of walked files and folders to pass over: each is matched
  // against the path relative to the walked folder and against the name.
  std::vector<std::string> excludes;
  bool orphans = false;  // the files below a walked folder that no project lists are counted
};

}  // namespace quorvik
