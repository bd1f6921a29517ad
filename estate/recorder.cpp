/*
 * Builds the record of a unit's run from what passes by: messages shown, files looked for, and the
 * start and finish of projects and modules. BeginUnit clears the state, the calls that follow fill
 * the open module, project or unit, and EndUnit hands the result over. A finished module goes into
 * the open project, or into the unit when there is none. The same calls advance the progress
 * counts.
 */
#include "estate/recorder.h"

#include <algorithm>

#include "support/sort.h"

namespace quorvik {
namespace {

// Failures are recognised by this title alone, so it must equal the one their messages carry.
constexpr std::string_view kFailureTitle = "File I/O errors";

template <class Item>
void SortByPath(std::vector<Item>& items) {
  // Stable, so entries with equal paths stay in the order they were recorded.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return SortsBefore(a.path, b.path); });
}

}  // namespace

Recorder::Recorder(Window& window, FileSystem& files, bool quiet, ProgressListener* progress,
                   ProgressCounts expected)
    : window_(*this, window, quiet),
      files_(*this, files),
      inner_files_(files),
      progress_(progress),
      counts_(expected) {}

MessageAnswer Recorder::RecordingWindow::ShowMessage(const Message& message) {
  const bool failure = message.title == kFailureTitle;
  if (failure) recorder_.NoteFailure();
  // Quiet answers OK for the user, but a failure is still shown, and was noted above either way.
  if (quiet_ && !failure) return MessageAnswer::kOk;
  return inner_.ShowMessage(message);
}

bool Recorder::RecordingFiles::FileExists(const std::string& path) {
  const bool exists = inner_.FileExists(path);
  if (!exists) recorder_.NoteMissing(path);
  return exists;
}

void Recorder::BeginUnit(const Unit& unit) {
  // Starting afresh drops a project or module that an aborted unit left open.
  unit_ = UnitRun{};
  unit_.unit = unit;
  project_.reset();
  module_.reset();
}

UnitRun Recorder::EndUnit(bool aborted) {
  unit_.aborted = aborted;
  unit_.status = Settle(unit_.status, unit_.unit.path);
  if (unit_.module) unit_.module->status = Settle(unit_.module->status, unit_.module->path);
  for (ProjectRun& project : unit_.projects) project.status = Settle(project.status, project.path);
  SortByPath(unit_.projects);
  return std::move(unit_);
}

DataStatus Recorder::Settle(DataStatus status, const std::string& path) {
  // Asks the inner files directly: a look through the recording ones would note the file as
  // missing a second time. Other statuses pass without a look.
  if (status == DataStatus::kFailed && !inner_files_.FileExists(path)) return DataStatus::kMissing;
  return status;
}

void Recorder::NoteOutputFailure() {
  // Must come before the failure's message, which uses the flag up and so is not blamed on a
  // module, project or unit.
  output_failure_pending_ = true;
  output_failed_ = true;
}

void Recorder::NoteFailure() {
  if (output_failure_pending_) {
    output_failure_pending_ = false;
  } else if (module_) {
    module_->status = DataStatus::kFailed;
  } else if (project_) {
    project_->status = DataStatus::kFailed;
  } else {
    unit_.status = DataStatus::kFailed;
  }
}

// A missing file is done with, as far as the progress line goes: the plan
// counted every file listed.
void Recorder::NoteMissing(const std::string& path) {
  // What is open tells what the file was: inside a project a module, otherwise, in a group or
  // workspace, a project.
  if (project_) {
    project_->modules.push_back({path, DataStatus::kMissing, {}});
    ++counts_.modules_done;
  } else if (unit_.unit.kind == UnitKind::kGroup || unit_.unit.kind == UnitKind::kWorkspace) {
    unit_.projects.push_back({path, DataStatus::kMissing, {}, 0});
    ++counts_.projects_done;
  }
}

void Recorder::ProjectStarted(const std::string& project_file) {
  project_ = ProjectRun{project_file, DataStatus::kCounted, {}, 0};
}

void Recorder::ModuleStarted(const std::string& module_file) {
  module_ = ModuleRun{module_file, DataStatus::kCounted, {}};
}

void Recorder::ModuleFinished(const ModuleTally& tally) {
  if (!module_) return;
  // Only the tally is set, so a failure noted while the module was open keeps its status.
  module_->tally = tally;
  if (project_) {
    project_->modules.push_back(std::move(*module_));
  } else {
    unit_.module = std::move(*module_);
  }
  // A moved-from optional still holds a value; without the reset, later failures would go to this
  // finished module.
  module_.reset();
  ++counts_.modules_done;
  Tell();
}

void Recorder::ProjectFinished(const std::string& /*project_file*/, std::int64_t project_total) {
  if (!project_) return;
  project_->total = project_total;
  // Modules were added as they finished or were found missing, so they are put in path order here.
  SortByPath(project_->modules);
  unit_.projects.push_back(std::move(*project_));
  project_.reset();
  ++counts_.projects_done;
  Tell();
}

void Recorder::Tell() {
  if (progress_) progress_->Update(counts_);
}

}  // namespace quorvik
