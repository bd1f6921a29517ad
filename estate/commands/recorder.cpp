#include "estate/commands/recorder.h"

#include <algorithm>
#include <new>
#include <set>

#include "run/engine.h"
#include "support/sort.h"
#include "support/text.h"

namespace quorvik {
namespace {

template <class Item>
void SortByPath(std::vector<Item>& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return SortsBefore(a.path, b.path); });
}

// The engine's messages whose news the recorder hears from the engine
// itself, and tells in its own words.
bool ToldByTheRecorder(std::string_view title) {
  static const std::set<std::string_view> kTitles{
      "File not found", "Folder not found", "Unresolved file",  "Entry too long",
      kFileErrorsTitle, "Out of date",      "Configuration"};
  return kTitles.count(title) > 0;
}

// A message as it stands, its lines joined: no news of it is lost.
std::string Flattened(const Message& message) {
  std::string text = ReasonOfFailure(0, message.title) + ": ";
  for (std::size_t at = 0; at < message.text.size();) {
    const std::size_t end = message.text.find("\r\n", at);
    text += message.text.substr(at, end == std::string::npos ? end : end - at);
    if (end == std::string::npos) break;
    text += ' ';
    at = end + 2;
  }
  if (!message.subject.empty()) text += " " + message.subject;
  return text;
}

}  // namespace

MessageAnswer Recorder::ShellWindow::ShowMessage(const Message& message) {
  if (!ToldByTheRecorder(message.title)) {
    problems_.Add({message.problem ? ProblemKind::kUnread : ProblemKind::kInfo, {}, false,
                   Flattened(message), {}});
  }
  return MessageAnswer::kOk;
}

Recorder::Recorder(ProblemLines& problems, ProgressListener* progress, ProgressCounts expected)
    : problems_(problems), window_(problems), progress_(progress), counts_(expected) {}

const std::string& Recorder::Lister() const {
  static const std::string kNone;
  if (project_) return project_->path;
  return unit_.unit.Role() == FileRole::kList ? unit_.unit.path : kNone;
}

void Recorder::AddProblem(ProblemKind kind, const std::string& path, std::string reason,
                          const std::string& lister) {
  problems_.Add({kind, path, unit_.unit.relative, std::move(reason), lister});
}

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

// What failed is the module being counted, else the project being read,
// else the list or file itself.
void Recorder::RunFailed(const std::exception& error, bool report_lost) {
  const std::string reason = ReasonOfError(error);
  if (report_lost) {
    output_failed_ = true;
    AddProblem(ProblemKind::kUnread, {}, "the report cannot be written: " + reason, {});
  } else if (module_) {
    module_->status = EntryStatus::kFailed;
    module_->reason = reason;
    AddProblem(ProblemKind::kUnread, module_->path, reason, Lister());
  } else if (project_) {
    project_->status = EntryStatus::kFailed;
    project_->reason = reason;
    AddProblem(ProblemKind::kUnread, project_->path, reason,
               unit_.unit.Role() == FileRole::kList ? unit_.unit.path : std::string());
  } else {
    unit_.status = EntryStatus::kFailed;
    unit_.reason = reason;
    AddProblem(ProblemKind::kUnread, unit_.unit.path, reason, {});
  }
}

// What the line named is lost: the project, or the list, is not whole.
void Recorder::EntryTooLong(const std::string& file, std::int64_t line) {
  const std::string reason =
      "line " + std::to_string(line) + " is longer than any path can be and is passed over";
  if (project_) {
    project_->status = EntryStatus::kFailed;
    project_->reason = reason;
  } else {
    unit_.status = EntryStatus::kFailed;
    unit_.reason = reason;
  }
  AddProblem(ProblemKind::kUnread, file, reason, {});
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

void Recorder::FileMissing(const std::string& path) {
  AddProblem(ProblemKind::kMissing, path, std::string(kReasonFileNotFound), Lister());
  NoteUncounted(path, EntryStatus::kMissing, std::string(kReasonFileNotFound));
}

// The folder a wildcard entry looks in: nothing of it is listed.
void Recorder::FolderMissing(const std::string& path) {
  AddProblem(ProblemKind::kMissing, path, std::string(kReasonFolderNotFound), Lister());
}

void Recorder::FileExcluded(const std::string& path, const std::string& pattern) {
  NoteUncounted(path, EntryStatus::kExcluded, pattern);
}

void Recorder::EntryUnresolved(const std::string& entry) {
  std::string reason = ReasonOfUnresolved(entry);
  AddProblem(ProblemKind::kMissing, entry, reason, Lister());
  NoteUncounted(entry, EntryStatus::kUnresolved, std::move(reason));
}

void Recorder::ModuleOutOfDate(const std::string& module_file) {
  if (module_) module_->out_of_date = true;
  AddProblem(ProblemKind::kOutOfDate, module_file, std::string(kReasonOutOfDate), Lister());
}

// The plan did not count a skipped project among those to be read.
void Recorder::ProjectSkipped(const std::string& project_file, SkipReason why,
                              std::string_view language) {
  const std::string reason(why == SkipReason::kConfiguration ? kReasonConfiguration
                                                             : kReasonOtherLanguage);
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
