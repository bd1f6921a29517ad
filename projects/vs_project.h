// What the Visual Studio project readers share: the context a project is
// read in, and what reading it finds.
#pragma once

#include <string>
#include <vector>

namespace quorvik {

struct ProjectContext {
  // The folder of the solution that lists the project, with its closing
  // backslash; empty when no solution does ($(SolutionDir) is then the
  // project's own folder).
  std::string solution_dir;
  // The project configuration to count, as the project names it
  // ("Release|Win32"); empty: every configuration the project declares.
  std::string configuration;
};

struct ProjectListing {
  std::vector<std::string> sources;         // existing files, in the order listed
  std::vector<std::string> configurations;  // as the project declares them, "Debug|Win32"
};

}  // namespace quorvik
