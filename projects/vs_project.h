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
  // ("Release|Win32"), or a name alone ("Release": that configuration on
  // every platform the project has); empty: every configuration the
  // project declares.
  std::string configuration;
  // Further project configurations counted with it, when the solution
  // builds the project in several (a solution configuration chosen by its
  // name alone, on each of its platforms): an item counts when one of them
  // builds it.
  std::vector<std::string> more_configurations;
};

// The configurations a context counts, the first one first; none for every
// configuration.
std::vector<std::string> ChosenConfigurations(const ProjectContext& context);

// True when a declared configuration is one chosen: the same
// "NAME|PLATFORM", or, when either names no platform, the same name;
// without regard to case.
bool ConfigurationMatches(std::string_view chosen, std::string_view declared);

// The declared configurations the chosen ones name, in the declared order,
// each once.
std::vector<std::string> MatchingConfigurations(const std::vector<std::string>& chosen,
                                                const std::vector<std::string>& declared);

// A file the project lists that the build makes: what it is made from (the
// .idl, a full path, or the macro of the folder it is made in), and
// whether it was there: it is then among the sources too, and counted.
struct MadeFile {
  std::string path;
  std::string from;
  bool from_idl = false;
  bool exists = false;
  bool operator==(const MadeFile&) const = default;
};

// Paths are full Windows paths in UTF-8, whatever encoding the project
// file declares.
struct ProjectListing {
  std::vector<std::string> sources;         // existing files, in the order listed
  std::vector<std::string> configurations;  // as the project declares them, "Debug|Win32"
  std::vector<MadeFile> made;               // the files the build makes, in the order listed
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
