/*
 * Turns what happens during a run into messages, observer calls and the flags that end it. A
 * reading is fetched first, and its log then goes through Tell, which shows the events and throws
 * a kept failure on; a caller that catches it can hand it to RunError. Stopping goes through the
 * shared state: stop_requested asks for it, and StopCheck answers by setting aborted. The observer
 * is optional, so each call to it is guarded by a null test.
 */
#include "run/engine.h"

#include <new>

#include "run/report_runs.h"
#include "run/run_observer.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

void TellMissing(Engine& engine, const std::string& path, std::string_view title) {
  engine.Show({.title = std::string(title),
               .text = "Cannot locate:" + std::string(kCrLf) + path,
               .icon = MessageIcon::kInformation,
               .buttons = MessageButtons::kOk,
               .problem = true});
}

}  // namespace

// Number 7 with "Out of memory" and the label "Input File: " gives "Error: 7  Out of memory", a
// line break, then "Input File: " and its value. Each break goes before its label, so the text
// never ends in one.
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
  // Told before the answer is looked at, so the observer hears of the module whether or not the
  // user goes on.
  if (platform.observer) platform.observer->ModuleOutOfDate(state.tally.module_name);
  if (answer == MessageAnswer::kOk) return true;
  // Only the request is set here; aborted stays as it was until a StopCheck sees it.
  state.stop_requested = true;
  return false;
}

ProjectReading Engine::ReadProject(const FileKindRow& row, const std::string& file,
                                   const ProjectContext& context) {
  if (platform.readings_ahead) {
    // A null result means no reading is held for this file, kind and context, and the file is then
    // read now. A held one is returned as a copy.
    if (const ProjectReading* ahead = platform.readings_ahead->Project(file, row.kind, context)) {
      return *ahead;
    }
  }
  return ReadProjectFile(row, *this, file, context);
}

ListReading Engine::ReadList(const FileKindRow& row, const std::string& file,
                             const std::string& configuration) {
  if (platform.readings_ahead) {
    if (const ListReading* ahead = platform.readings_ahead->List(file, row.kind, configuration)) {
      return *ahead;
    }
  }
  return ReadListFile(row, *this, file, configuration);
}

void Engine::Tell(const ReadLog& log) {
  RunObserver* observer = platform.observer;
  for (const ReadEvent& event : log.events) {
    switch (event.kind) {
      case ReadEvent::Kind::kFileMissing:
        TellMissing(*this, event.path, "File not found");
        if (observer) observer->FileMissing(event.path);
        break;
      case ReadEvent::Kind::kFolderMissing:
        TellMissing(*this, event.path, "Folder not found");
        if (observer) observer->FolderMissing(event.path);
        break;
      case ReadEvent::Kind::kExcluded:
        // Passed over as asked: the data lists it, and no message says so.
        if (observer) observer->FileExcluded(event.path, event.pattern);
        break;
      case ReadEvent::Kind::kUnresolved:
        Show({.title = "Unresolved file",
              .text = "Cannot resolve:" + std::string(kCrLf) + event.path,
              .icon = MessageIcon::kInformation,
              .buttons = MessageButtons::kOk,
              .problem = true});
        if (observer) observer->EntryUnresolved(event.path);
        break;
      case ReadEvent::Kind::kTooLong:
        Show({.title = "Entry too long",
              .text = "Line " + std::to_string(event.line) + " of" + std::string(kCrLf) +
                      event.path + std::string(kCrLf) +
                      "is longer than any path can be and is passed over",
              .icon = MessageIcon::kCritical,
              .buttons = MessageButtons::kOk,
              .problem = true});
        if (observer) observer->EntryTooLong(event.path, event.line);
        break;
    }
  }
  // Thrown only after the loop, so the user still hears of everything met before the reading
  // failed.
  if (log.failure) std::rethrow_exception(log.failure);
}

void Engine::RunError(const std::exception& error, std::initializer_list<ErrorLabel> labels) {
  // An exception that is neither a FileError nor a bad_alloc keeps number 0 and its own what()
  // text.
  long number = 0;
  std::string description = error.what();
  if (const auto* file_error = dynamic_cast<const FileError*>(&error)) {
    number = file_error->number();
    description = file_error->description();
  } else if (dynamic_cast<const std::bad_alloc*>(&error)) {
    // The what() text of bad_alloc varies between standard libraries, so a fixed number and text
    // replace it.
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
    // With the request set, later stop checks return true, so EndRun adds no footer to the lost
    // report.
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
  // A stop requested during this last yield also sets aborted, which keeps StartRun from opening
  // the viewer.
  if (StopCheck(YieldPoint::kBoundary)) return;
  WriteReportFooter(*this, report_file);
}

}  // namespace quorvik
