// Records what a report run counted, as the engine tells it and as its
// platform sees it: the observer's projects and modules, the files looked
// for and not found, and the "File I/O errors" the run error path showed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estate/plan.h"
#include "estate/progress.h"
#include "estate/data_report.h"
#include "run/platform.h"
#include "run/run_observer.h"

namespace quorvik {

struct ModuleRun {
  std::string path;  // as the run named it
  DataStatus status = DataStatus::kCounted;
  ModuleTally tally;
};

struct ProjectRun {
  std::string path;
  DataStatus status = DataStatus::kCounted;
  std::vector<ModuleRun> modules;  // in the system's sorted order
  std::int64_t total = 0;          // the report's sub-total
};

struct UnitRun {
  Unit unit;
  DataStatus status = DataStatus::kCounted;  // of the group, workspace or file itself
  std::vector<ProjectRun> projects;          // a module named alone has none
  std::optional<ModuleRun> module;           // a module named alone
  bool aborted = false;
};

class Recorder final : public RunObserver {
 public:
  // Messages go on to window; with quiet only the failures do.
  Recorder(Window& window, FileSystem& files, bool quiet, ProgressListener* progress,
           ProgressCounts expected);

  // The platform side that the run is given in place of window and files.
  Window& window() { return window_; }
  FileSystem& files() { return files_; }

  void BeginUnit(const Unit& unit);
  UnitRun EndUnit(bool aborted);
  // The next "File I/O errors" message tells of the output, not of a
  // module: the output could not be written.
  void NoteOutputFailure();
  bool output_failed() const { return output_failed_; }

  void ProjectStarted(const std::string& project_file) override;
  void ModuleStarted(const std::string& module_file) override;
  void ModuleFinished(const ModuleTally& tally) override;
  void ProjectFinished(const std::string& project_file, std::int64_t project_total) override;

 private:
  class RecordingWindow final : public Window {
   public:
    RecordingWindow(Recorder& recorder, Window& inner, bool quiet)
        : recorder_(recorder), inner_(inner), quiet_(quiet) {}
    MessageAnswer ShowMessage(const Message& message) override;
    // A run over an estate has no window to wait for and nothing that can
    // press Stop: its yields return at once, and its progress is the
    // recorder's own.
    void Yield(YieldPoint) override {}
    void ShowProgress(const std::string&) override {}
    void SetDefaultPointer() override { inner_.SetDefaultPointer(); }
    void EnableReviewButton() override { inner_.EnableReviewButton(); }

   private:
    Recorder& recorder_;
    Window& inner_;
    bool quiet_;
  };

  class RecordingFiles final : public FileSystem {
   public:
    RecordingFiles(Recorder& recorder, FileSystem& inner) : recorder_(recorder), inner_(inner) {}
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override { return inner_.FolderExists(path); }
    std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
      return inner_.OpenForReading(path);
    }
    std::vector<FolderEntry> ListFolder(const std::string& folder) override {
      return inner_.ListFolder(folder);
    }
    void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
      inner_.WriteText(path, text, mode);
    }

   private:
    Recorder& recorder_;
    FileSystem& inner_;
  };

  void NoteFailure();
  void NoteMissing(const std::string& path);
  // A failed file that does not exist is missing.
  DataStatus Settle(DataStatus status, const std::string& path);
  void Tell();

  RecordingWindow window_;
  RecordingFiles files_;
  FileSystem& inner_files_;
  ProgressListener* progress_;
  ProgressCounts counts_;
  UnitRun unit_;
  std::optional<ProjectRun> project_;
  std::optional<ModuleRun> module_;
  bool output_failure_pending_ = false;
  bool output_failed_ = false;
};

}  // namespace quorvik
