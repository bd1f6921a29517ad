// What the Visual Studio project readers share: the context a project is
// read in, the listing they give, and which of its entries count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "projects/project_facts.h"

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

// Paths are full Windows paths in UTF-8, whatever encoding the project
// file declares.
struct ProjectListing {
  std::vector<std::string> sources;         // existing files, in the order listed
  std::vector<std::string> configurations;  // as the project declares them, "Debug|Win32"
  ProjectFacts facts;                       // what else the project file says
};

enum class EntryKind {
  kSource,      // a C or C++ source or header: it is counted
  kOther,       // a resource, a definition file, a text ...: passed over
  kUnresolved,  // it holds a macro that may hide a source: the reading logs it
};

// True when the path still holds a macro: "$(", "@(" or "%(".
bool HoldsMacro(std::string_view path);

// Which kind of entry a project lists, by its extension (compared
// case-blind). An entry that holds a macro is unresolved unless its
// extension, outside the macro, says it is no source.
EntryKind ClassifyEntry(std::string_view path);

// True for the extension of a C or C++ file: c cc cpp cxx c++ h hh hpp hxx
// inl, in any case.
bool IsSourceExtension(std::string_view extension);

// The extension of the last part of the path without its dot; empty when
// the last part has none.
std::string_view LastExtension(std::string_view path);

}  // namespace quorvik
