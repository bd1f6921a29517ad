#include "run/engine.h"

#include <new>

#include "run/report_runs.h"
#include "support/text.h"

namespace quorvik {

void ResetModuleTally(RunState& state) { state.tally = ModuleTally{}; }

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

void Engine::RunError(const std::exception& error, std::initializer_list<ErrorLabel> labels) {
  long number = 0;
  std::string description = error.what();
  if (const auto* file_error = dynamic_cast<const FileError*>(&error)) {
    number = file_error->number();
    description = file_error->description();
  } else if (dynamic_cast<const std::bad_alloc*>(&error)) {
    number = 7;
    description = "Out of memory";
  }
  Show({.title = "File I/O errors",
        .text = RunErrorText(number, description, labels),
        .icon = MessageIcon::kCritical,
        .buttons = MessageButtons::kOk});
  state.aborted = true;
}

void Engine::EndRun(const std::string& report_file) {
  if (StopCheck(YieldPoint::kBoundary)) return;
  WriteReportFooter(*this, report_file);
}

}  // namespace quorvik
