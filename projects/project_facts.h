// What a project file says beside the files it lists: what kind of project
// it builds, the type libraries and components it references, the project
// files it depends on and the libraries it links. Readers return it as they
// find it; the run carries it into the inventory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/vb_object_line.h"

namespace quorvik {

// A type library a Visual Basic project references:
//   Reference=*\G{GUID}#VERSION#LCID#PATH#DESCRIPTION
// Its file names a file on the machine the project was made on, as written.
struct TypeLibraryReference {
  std::string guid;
  std::string version;
  std::string file;
  std::string description;
  bool operator==(const TypeLibraryReference&) const = default;
};

struct ProjectFacts {
  // As the file names it: "Exe", "OleDll", "Application",
  // "Win32 (x86) Static Library"; empty when it names none.
  std::string type;
  std::vector<TypeLibraryReference> references;
  std::vector<ObjectReference> components;  // registered components, by class id
  // The project files it names as ones it depends on: full Windows paths,
  // each once, in the order of the file.
  std::vector<std::string> depends_on;
  // The libraries it links, as written, lower case, each once.
  std::vector<std::string> libraries;
  bool operator==(const ProjectFacts&) const = default;
};

// A dependency of one project of a list on another, as the list (a
// solution, a workspace) declares it: full Windows paths.
struct ListedDependency {
  std::string project;
  std::string depends_on;
  bool operator==(const ListedDependency&) const = default;
};

// Adds a project file to depends_on unless it is there (case-blind, "/" as
// "\").
void AddDependency(ProjectFacts& facts, const std::string& project_file);

// Adds an entry of a list of libraries, lower case, unless it is there.
void AddLibrary(ProjectFacts& facts, std::string_view library);

// The words of a command line or a list of libraries, split at blanks: a
// quoted word is one word, without its quotes.
std::vector<std::string_view> SplitCommandWords(std::string_view text);

// Adds a listed dependency unless the pair is there.
void AddListedDependency(std::vector<ListedDependency>& dependencies, ListedDependency dependency);

}  // namespace quorvik
