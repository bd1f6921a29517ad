// One evaluation of an MSBuild project, as the build makes it for one
// configuration: its properties and imports first, then its items.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "projects/msbuild_file.h"
#include "projects/reading.h"

namespace quorvik {

// The files of one project's reading, each read once however many
// evaluations import it, and the wildcards, each walked once.
class MsBuildFiles {
 public:
  MsBuildFiles(Reading& reading, std::string& module) : reading_(reading), module_(module) {}
  // The file, read on first use; null when the stop check stopped it.
  // module names it while it is read.
  const MsBuildFile* Load(const std::string& path);
  const std::vector<std::string>& Wildcard(const std::string& pattern);
  // Whether a file or folder exists, asked once a read: every evaluation
  // looks for the same imports and Directory.Build.props.
  bool Exists(const std::string& path);
  Reading& reading() { return reading_; }
  std::string& module() { return module_; }

 private:
  Reading& reading_;
  std::string& module_;
  std::map<std::string, std::unique_ptr<MsBuildFile>> files_;  // by the lower-case path
  std::map<std::string, std::vector<std::string>> wildcards_;
  std::map<std::string, bool> exists_;  // by the lower-case path
};

struct EvaluationSettings {
  std::string project_file;
  std::string solution_dir;  // with its closing backslash
  // Given, they are the build's own: the project cannot redefine them.
  std::optional<std::string> configuration;
  std::optional<std::string> platform;
  bool apply_exclusion = false;  // leave out items excluded from the build
};

// A ClCompile or ClInclude entry that an evaluation gives.
struct MsBuildEntry {
  bool unresolved = false;  // text still holds a macro, as written
  std::string text;         // else the source's full path
  std::string type;
  // The macro of the folder the build makes it in, as the entry names it
  // ("$(IntDir)"); empty for an entry of no such folder.
  std::string made_in;
};

// An .idl the project lists, and the names of the files MIDL makes of it.
struct MsBuildIdl {
  std::string path;
  std::vector<std::string> outputs;
};

struct EvaluationResult {
  std::vector<std::string> configurations;  // the ProjectConfiguration items
  std::vector<MsBuildEntry> entries;
  std::vector<MsBuildIdl> idls;
  // Its ConfigurationType property; empty when it has none.
  std::string configuration_type;
  // The AdditionalDependencies of every Link item definition whose
  // conditions hold, in document order, properties expanded (one that
  // nothing defines kept as written), "%(AdditionalDependencies)" and
  // "$(NoInherit)" left out.
  std::vector<std::string> libraries;
  // The full paths of its ProjectReference items, in order.
  std::vector<std::string> project_references;
  bool stopped = false;
};

EvaluationResult EvaluateProject(MsBuildFiles& files, const EvaluationSettings& settings);

}  // namespace quorvik
