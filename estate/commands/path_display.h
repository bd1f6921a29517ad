// Paths as the command shows them, in its data and its messages alike:
// canonical, in the chosen style (native by default), relative to the
// working folder when they were reached from a relative argument, in
// UTF-8; a web site a solution names by its address as written.
#pragma once

#include <string>
#include <unordered_map>

#include "estate/commands/estate_options.h"
#include "estate/plan/folders.h"
#include "estate/plan/walk.h"

namespace quorvik {

class PathDisplay {
 public:
  PathDisplay(const EstateOptions& options, Folders& folders);

  // native, when known, is the path in the host's own form that the file
  // was opened by: it needs no look.
  const std::string& operator()(const std::string& path, bool relative,
                                const std::string& native = {});

  // What a walk could not take: its folder as the others are shown, and
  // its name as it was listed.
  std::string Problem(const WalkProblem& problem, bool relative);

 private:
  std::string Show(const std::string& path, bool relative, const std::string& opened);

  bool windows_;
  Folders& folders_;
  std::string working_;
  // By the path and whether it is shown relative.
  std::unordered_map<std::string, std::string> cache_[2];
};

}  // namespace quorvik
