// Told of what a run counts, for callers that want the counts as data and
// not only as the report's text. The runs call it when the platform names
// one; the window names none.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "count/module_tally.h"
#include "projects/project_facts.h"
#include "projects/vs_project.h"
#include "run/run_state.h"

namespace quorvik {

// Why a project that a run reaches is not counted.
enum class SkipReason {
  kOtherLanguage,  // a solution's project that holds no C, C++ or Visual Basic code
  kConfiguration,  // the chosen configuration does not build it
};

class RunObserver {
 public:
  // A project or make file is about to be read, named as the run names it.
  virtual void ProjectStarted(const std::string& project_file) = 0;
  // A module or source file is about to be counted.
  virtual void ModuleStarted(const std::string& module_file) = 0;
  // Its count has ended (or failed, which the run error path has told):
  // the tally holds what was counted; read, what reading it gave beside
  // (the hash of its bytes, when the run hashes what it counts and the
  // module was read to its end; what the file system learnt of the file).
  virtual void ModuleFinished(const ModuleTally& tally, const ModuleRead& read) = 0;
  // The project's modules are done; project_total is their sum.
  virtual void ProjectFinished(const std::string& project_file, std::int64_t project_total) = 0;
  // The module being counted is of Visual Basic 3.0 or earlier, which the
  // counters cannot read accurately; the user has been asked.
  virtual void ModuleOutOfDate(const std::string& module_file) = 0;
  // A project is not counted: its kind holds no code that is counted here
  // (language says what it holds), or the chosen configuration does not
  // build it.
  virtual void ProjectSkipped(const std::string& project_file, SkipReason why,
                              std::string_view language) = 0;
  // A file that a project or list names does not exist; the user has been
  // told.
  virtual void FileMissing(const std::string& path) = 0;
  // The folder an entry's wildcards look in does not exist: nothing of
  // the entry is listed; the user has been told.
  virtual void FolderMissing(const std::string& path) = 0;
  // A file that a project or list names is passed over by that --exclude
  // pattern: neither read nor told of.
  virtual void FileExcluded(const std::string& path, const std::string& pattern) = 0;
  // A file the project lists that the build makes; when it was there it is
  // counted too, as any other. Nothing is told of it.
  virtual void FileMade(const MadeFile& made) = 0;
  // An entry of a project names no file that can be resolved; the user has
  // been told.
  virtual void EntryUnresolved(const std::string& entry) = 0;
  // A line of a project or list file was too long to be an entry and was
  // passed over, with what it named; the user has been told.
  virtual void EntryTooLong(const std::string& file, std::int64_t line) = 0;
  // The run error path was taken, and the user told: reading or counting
  // what the run was at failed, or, when report_lost, the report could not
  // be written.
  virtual void RunFailed(const std::exception& error, bool report_lost) = 0;
  // What the project file being read says beside its modules: its type,
  // what it references, the projects it depends on, the libraries it
  // links. Told once its reading is, before its modules are counted.
  virtual void ProjectDescribed(const std::string& /*project_file*/,
                                const ProjectFacts& /*facts*/) {}
  // The dependencies a list declares between its projects, once its
  // reading is told.
  virtual void ListDescribed(const std::string& /*list_file*/,
                             const std::vector<ListedDependency>& /*dependencies*/) {}

 protected:
  ~RunObserver() = default;
};

}  // namespace quorvik
