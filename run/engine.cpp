#include "run/engine.h"

#include <new>

#include "run/report_runs.h"
#include "run/run_observer.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// The run time's own number for a failed allocation.

bool ExistsOrTell(Engine& engine, bool exists, const std::string& path, const std::string& title) {
  if (exists) return true;
  engine.Show({.title = title,
               .text = "Cannot locate:" + std::string(kCrLf) + path,
               .icon = MessageIcon::kInformation,
               .buttons = MessageButtons::kOk,
               .problem = true});
  return false;
}

}  // namespace

std::string RunErrorText(long number, std::string_view description,
                         std::initializer_list<ErrorLabel> labels) {
  std::string text = "Error: " + std::to_string(number) + "  ";
  text += description;
  for (const ErrorLabel& line : labels) {
    text += kCrLf;
    text += line.label;
    text += line.value;
  }
  return text;
}

bool Engine::CountOutOfDateModule() {
  const MessageAnswer answer =
      Show({.title = "Out of date",
            .text = "Cannot accurately process project created with Visual Basic 3.0 or below",
            .icon = MessageIcon::kInformation,
            .buttons = MessageButtons::kOkCancel,
            .subject = state.tally.module_name});
  if (platform.observer) platform.observer->ModuleOutOfDate(state.tally.module_name);
  if (answer == MessageAnswer::kOk) return true;
  state.stop_requested = true;
  return false;
}

bool Engine::FileFound(const std::string& path) {
  if (ExistsOrTell(*this, platform.files.FileExists(path), path, "File not found")) return true;
  if (platform.observer) platform.observer->FileMissing(path);
  return false;
}

void Engine::Unresolved(const std::string& entry) {
  Show({.title = "Unresolved file",
        .text = "Cannot resolve:" + std::string(kCrLf) + entry,
        .icon = MessageIcon::kInformation,
        .buttons = MessageButtons::kOk,
        .problem = true});
  if (platform.observer) platform.observer->EntryUnresolved(entry);
}

void Engine::TooLong(const std::string& file, std::int64_t line) {
  Show({.title = "Entry too long",
        .text = "Line " + std::to_string(line) + " of" + std::string(kCrLf) + file +
                std::string(kCrLf) + "is longer than any path can be and is passed over",
        .icon = MessageIcon::kCritical,
        .buttons = MessageButtons::kOk,
        .problem = true});
  if (platform.observer) platform.observer->EntryTooLong(file, line);
}

bool Engine::FolderFound(const std::string& path) {
  return ExistsOrTell(*this, platform.files.FolderExists(path), path, "Folder not found");
}

void Engine::RunError(const std::exception& error, std::initializer_list<ErrorLabel> labels) {
  long number = 0;
  std::string description = error.what();
  if (const auto* file_error = dynamic_cast<const FileError*>(&error)) {
    number = file_error->number();
    description = file_error->description();
  } else if (dynamic_cast<const std::bad_alloc*>(&error)) {
    number = kOutOfMemory;
    description = kOutOfMemoryText;
  }
  Show({.title = std::string(kFileErrorsTitle),
        .text = RunErrorText(number, description, labels),
        .icon = MessageIcon::kCritical,
        .buttons = MessageButtons::kOk,
        .problem = true});
  state.aborted = true;
  const bool lost = dynamic_cast<const ReportWriteError*>(&error) != nullptr;
  if (lost) {
    report_lost = true;
    state.stop_requested = true;
  }
  if (platform.observer) platform.observer->RunFailed(error, lost);
}

bool Engine::IsTheReport(const std::string& path, const std::string& report_file) {
  if (!SamePath(path, report_file)) return false;
  Show({.title = "Invalid file",
        .text = path + std::string(kCrLf) + "is the report being written and cannot be counted",
        .icon = MessageIcon::kInformation,
        .buttons = MessageButtons::kOk,
        .problem = true});
  return true;
}

void Engine::EndRun(const std::string& report_file) {
  if (StopCheck(YieldPoint::kBoundary)) return;
  WriteReportFooter(*this, report_file);
}

}  // namespace quorvik
