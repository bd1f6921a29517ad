#include "estate/commands/recorder.h"

#include <algorithm>

#include "support/sort.h"

namespace quorvik {
namespace {

template <class Item>
void SortByPath(std::vector<Item>& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return SortsBefore(a.path, b.path); });
}

}  // namespace

Recorder::Recorder(Window& window, bool quiet, ProgressListener* progress, ProgressCounts expected)
    : window_(window, quiet), progress_(progress), counts_(expected) {}

void Recorder::BeginUnit(const Unit& unit) {
  unit_ = UnitRun{};
  unit_.unit = unit;
  project_.reset();
  module_.reset();
}

UnitRun Recorder::EndUnit(bool aborted) {
  unit_.aborted = aborted;
  SortByPath(unit_.projects);
  return std::move(unit_);
}

void Recorder::RunFailed(const std::exception& /*error*/, bool report_lost) {
  if (report_lost) {
    output_failed_ = true;
  } else if (module_) {
    module_->status = EntryStatus::kFailed;
  } else if (project_) {
    project_->status = EntryStatus::kFailed;
  } else {
    unit_.status = EntryStatus::kFailed;
  }
}

// What the line named is lost: the project, or the list, is not whole.
void Recorder::EntryTooLong(const std::string& /*file*/, std::int64_t /*line*/) {
  if (project_) {
    project_->status = EntryStatus::kFailed;
  } else {
    unit_.status = EntryStatus::kFailed;
  }
}

// A file not counted is done with, as far as the progress line goes: the
// plan counted every file listed.
ModuleRun* Recorder::NoteUncounted(const std::string& path, EntryStatus status,
                                   const std::string& reason) {
  if (project_) {
    ++counts_.modules_done;
    return &project_->modules.emplace_back(ModuleRun{path, status, {}, false, {}, reason});
  }
  if (unit_.unit.Role() == FileRole::kList) {
    unit_.projects.push_back({path, status, {}, 0, reason, {}, {}});
    ++counts_.projects_done;
  }
  return nullptr;
}

// One not there is listed as made; one there waits to be counted.
void Recorder::FileMade(const MadeFile& made) {
  if (made.exists) {
    made_.insert_or_assign(made.path, made);
    return;
  }
  if (ModuleRun* module =
          NoteUncounted(made.path, EntryStatus::kGenerated, std::string(kReasonGenerated))) {
    module->from = made.from;
    module->from_idl = made.from_idl;
  }
}

void Recorder::FileMissing(const std::string& path) { NoteUncounted(path, EntryStatus::kMissing); }

void Recorder::FileExcluded(const std::string& path, const std::string& pattern) {
  NoteUncounted(path, EntryStatus::kExcluded, pattern);
}

void Recorder::EntryUnresolved(const std::string& entry) {
  NoteUncounted(entry, EntryStatus::kUnresolved);
}

void Recorder::ModuleOutOfDate(const std::string& /*module_file*/) {
  if (module_) module_->out_of_date = true;
}

// The plan did not count a skipped project among those to be read.
void Recorder::ProjectSkipped(const std::string& project_file, SkipReason why,
                              std::string_view language) {
  const std::string reason(why == SkipReason::kConfiguration ? kReasonConfiguration : "");
  if (why == SkipReason::kConfiguration) ++not_built_;
  // The project being read may find itself not built.
  if (project_ && project_->path == project_file) {
    project_->status = EntryStatus::kSkipped;
    project_->reason = reason;
    return;
  }
  unit_.projects.push_back(
      {project_file, EntryStatus::kSkipped, {}, 0, reason, std::string(language), {}});
}

void Recorder::ProjectStarted(const std::string& project_file) {
  project_ = ProjectRun{project_file, EntryStatus::kCounted, {}, 0};
  made_.clear();
}

void Recorder::ProjectDescribed(const std::string& project_file, const ProjectFacts& facts) {
  if (project_ && project_->path == project_file) project_->facts = facts;
}

void Recorder::ListDescribed(const std::string& /*list_file*/,
                             const std::vector<ListedDependency>& dependencies) {
  unit_.list_dependencies = dependencies;
}

void Recorder::ModuleStarted(const std::string& module_file) {
  module_ = ModuleRun{module_file, EntryStatus::kCounted, {}, false};
  if (const auto made = made_.find(module_file); made != made_.end()) {
    module_->generated = true;
    module_->from = made->second.from;
    module_->from_idl = made->second.from_idl;
  }
}

void Recorder::ModuleFinished(const ModuleTally& tally, const ModuleRead& read) {
  if (!module_) return;
  module_->tally = tally;
  // A module that failed or went missing was not read to its end.
  if (module_->status == EntryStatus::kCounted) module_->read = read;
  if (project_) {
    project_->modules.push_back(std::move(*module_));
  } else {
    unit_.module = std::move(*module_);
  }
  module_.reset();
  ++counts_.modules_done;
  Tell();
}

void Recorder::ProjectFinished(const std::string& /*project_file*/, std::int64_t project_total) {
  if (!project_) return;
  project_->total = project_total;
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
