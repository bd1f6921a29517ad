// Records what a report run counted, as the engine tells it: the
// observer's projects and modules, the files it found missing, the entries
// it could not resolve, the projects it skipped and the failures of its
// run error path; and tells what went wrong as a shell's lines, each with
// the reason the data gives.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "estate/commands/problem_lines.h"
#include "estate/commands/progress.h"
#include "estate/data/inventory.h"
#include "estate/plan/plan.h"
#include "run/platform.h"
#include "run/run_observer.h"

namespace quorvik {

struct ModuleRun {
  std::string path;  // as the run named it
  EntryStatus status = EntryStatus::kCounted;
  ModuleTally tally;
  bool out_of_date = false;  // of Visual Basic 3.0 or earlier
  // Its hash, when the run hashes, and what the file system learnt of the
  // file as it opened it.
  ModuleRead read;
  std::string reason;  // why it is not counted; empty for none
  // A file the build makes: what it is made from (an .idl's path, or the
  // macro of its folder), and whether it was there and counted.
  std::string from;
  bool from_idl = false;
  bool generated = false;
};

struct ProjectRun {
  std::string path;
  EntryStatus status = EntryStatus::kCounted;
  std::vector<ModuleRun> modules;  // in the system's sorted order
  std::int64_t total = 0;          // the report's sub-total
  std::string reason;              // why it is not counted; empty for none
  std::string language;            // what a project of another language holds
  ProjectFacts facts;              // what its file says beside its modules
};

struct UnitRun {
  Unit unit;
  EntryStatus status = EntryStatus::kCounted;  // of the list or file itself
  std::vector<ProjectRun> projects;            // a module named alone has none
  std::optional<ModuleRun> module;             // a module named alone
  bool aborted = false;
  std::string reason;  // why the list or file itself is not counted; empty for none
  // What a list declares between its projects.
  std::vector<ListedDependency> list_dependencies;
};

class Recorder final : public RunObserver {
 public:
  // What goes wrong goes to problems. The engine's messages, which say
  // the same in the window's words, are not told again; one the recorder
  // learns nothing of is told as it stands.
  Recorder(ProblemLines& problems, ProgressListener* progress, ProgressCounts expected);

  // The window that the run is given in place of the console's.
  Window& window() { return window_; }

  void BeginUnit(const Unit& unit);
  UnitRun EndUnit(bool aborted);
  // The output could not be written: nothing more can be.
  void NoteOutputFailure() { output_failed_ = true; }
  bool output_failed() const { return output_failed_; }
  // The projects the chosen configuration does not build, so far.
  std::int64_t not_built() const { return not_built_; }

  void ProjectStarted(const std::string& project_file) override;
  void ModuleStarted(const std::string& module_file) override;
  void ModuleFinished(const ModuleTally& tally, const ModuleRead& read) override;
  void ProjectFinished(const std::string& project_file, std::int64_t project_total) override;
  void ModuleOutOfDate(const std::string& module_file) override;
  void ProjectSkipped(const std::string& project_file, SkipReason why,
                      std::string_view language) override;
  void FileMissing(const std::string& path) override;
  void FolderMissing(const std::string& path) override;
  void FileExcluded(const std::string& path, const std::string& pattern) override;
  void FileMade(const MadeFile& made) override;
  void EntryUnresolved(const std::string& entry) override;
  void EntryTooLong(const std::string& file, std::int64_t line) override;
  void RunFailed(const std::exception& error, bool report_lost) override;
  void ProjectDescribed(const std::string& project_file, const ProjectFacts& facts) override;
  void ListDescribed(const std::string& list_file,
                     const std::vector<ListedDependency>& dependencies) override;

 private:
  // A run over an estate has no window to wait for and nothing that can
  // press Stop: its yields return at once, its progress is the recorder's
  // own, and every question is answered OK.
  class ShellWindow final : public Window {
   public:
    explicit ShellWindow(ProblemLines& problems) : problems_(problems) {}
    MessageAnswer ShowMessage(const Message& message) override;
    void Yield(YieldPoint) override {}
    bool HandlesEvents() const override { return false; }
    void ShowProgress(const std::string&) override {}
    void SetDefaultPointer() override {}
    void EnableReviewButton() override {}

   private:
    ProblemLines& problems_;
  };

  // A listed module or project that was not counted, and why.
  // Its record, when it is a module of the project being read.
  ModuleRun* NoteUncounted(const std::string& path, EntryStatus status,
                           const std::string& reason);
  // The project or list that names what the run is at; empty for none.
  const std::string& Lister() const;
  void AddProblem(ProblemKind kind, const std::string& path, std::string reason,
                  const std::string& lister);
  void Tell();

  ProblemLines& problems_;
  ShellWindow window_;
  ProgressListener* progress_;
  ProgressCounts counts_;
  UnitRun unit_;
  std::optional<ProjectRun> project_;
  std::optional<ModuleRun> module_;
  // The files the project being read lists that the build makes and that
  // were there, by their paths as the run names them.
  std::map<std::string, MadeFile> made_;
  bool output_failed_ = false;
  std::int64_t not_built_ = 0;
};

}  // namespace quorvik
