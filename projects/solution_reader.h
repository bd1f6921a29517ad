// The project lists of Visual Studio solutions: the .sln files of Visual
// Studio 2002 on (Format Version 7.00 to 12.00) and the XML solutions
// (.slnx).
#pragma once

#include <string>
#include <vector>

#include "projects/project_facts.h"
#include "projects/reading.h"

namespace quorvik {

// Paths are full Windows paths in UTF-8.
struct SolutionProject {
  std::string path;  // full Windows path of the project file
  bool counted =
      false;  // a .vcproj or .vcxproj that exists; false: another kind of project, skipped
  std::string configuration;  // the project configuration to count; empty: every one
  // Further project configurations counted with it: a solution
  // configuration chosen by its name alone builds the project in one on
  // each platform.
  std::vector<std::string> more_configurations;
  bool built = true;  // false: the chosen solution configuration does not build it
  // What a project that is not counted holds instead of C or C++ ("C#",
  // "web site"); empty for a Visual C++ project.
  std::string language;
};

struct SolutionListing {
  std::vector<SolutionProject> projects;    // in file order; solution folders are left out
  std::vector<std::string> configurations;  // the solution's own, "Debug|Win32"
  // The dependencies it declares between its projects, found or not, in
  // the order of the file: a .sln's ProjectSection(ProjectDependencies)
  // and, in Format Version 7.00 and 8.00, GlobalSection(ProjectDependencies);
  // an XML solution's BuildDependency elements.
  std::vector<ListedDependency> dependencies;
};

// The projects a .sln lists. A Visual C++ project is looked for, logged as
// missing when it is not there and then left out; other kinds of project are
// listed, not counted, and not looked for. configuration is the solution
// configuration chosen ("Release|Win32"), empty for none: each project then
// gets the project configuration the solution maps it to, and whether that
// configuration builds it; when the solution does not declare the chosen
// one at all, each project gets it as it stands, built. The reading's
// entry keeps the last project entry handled, for the message of a
// failure. Throws
// FileError when the file cannot be read or has no solution header; a line
// longer than any solution's (kMaxSolutionLine) is logged by the reading as
// too long and passed over.
SolutionListing ReadSolution(Reading& reading, const std::string& solution_file,
                             const std::string& configuration);

// The same for an XML solution: the Project elements at any depth of
// Folder elements, the configurations its Configurations element makes
// (every build type with every platform), and each project's BuildType,
// Platform and Build rules. Throws FileError when the file cannot be read,
// is not well-formed XML or is no Solution.
SolutionListing ReadXmlSolution(Reading& reading, const std::string& solution_file,
                                const std::string& configuration);

// No line of a solution is longer than this; a longer one is not kept.
constexpr std::size_t kMaxSolutionLine = 64 * 1024;

}  // namespace quorvik
