/*
 * Writes the report block by block, each with its own WriteText call, and runs the count of a
 * single file. WriteReportHeader comes first because it empties the file and clears report_lost;
 * later blocks go through AppendToReport, which drops them while that flag is set.
 */
#include "run/report_runs.h"

#include "run/module_runs.h"
#include "run/report_format.h"
#include "run/run_observer.h"
#include "support/text.h"

namespace quorvik {
namespace {

// Rethrows a FileError as ReportWriteError, number and description kept, so that a catch higher up
// can tell a failed report from an input that could not be read.
void WriteToReport(Engine& engine, const std::string& report_file, std::string_view text,
                   WriteMode mode) {
  try {
    engine.platform.files.WriteText(report_file, text, mode);
  } catch (const FileError& error) {
    throw ReportWriteError(error.number(), error.description());
  }
}

}  // namespace

void WriteReportHeader(Engine& engine, const std::string& report_file,
                       std::string_view name_label) {
  engine.report_lost = false;
  const std::string block =
      OpeningBlock(engine.platform.clock.DateLine(), engine.state.full_path, name_label);
  WriteToReport(engine, report_file, block, WriteMode::kOutput);
}

void WriteReportFooter(Engine& engine, const std::string& report_file) {
  try {
    AppendToReport(engine, report_file,
                   ClosingBlock(engine.state.grand_total, ThousandsSeparator(engine)));
  } catch (const std::exception& error) {
    engine.RunError(error, {{"File: ", report_file}});
  }
}

void AppendToReport(Engine& engine, const std::string& report_file, std::string_view text) {
  if (engine.report_lost) return;
  WriteToReport(engine, report_file, text, WriteMode::kAppend);
}

void ShowModuleProgress(Engine& engine, const std::string& module_file) {
  engine.state.status = std::string(kCrLf) + ShortenPath(module_file, kShortPathLength);
  engine.platform.window.ShowProgress(engine.state.status);
}

std::string ThousandsSeparator(Engine& engine) {
  return engine.platform.clock.ThousandsSeparator();
}

void ReportSingleFile(Engine& engine, const std::string& report_file) {
  RunState& state = engine.state;
  try {
    WriteReportHeader(engine, report_file, "");
    // ModuleFinished passes on state.tally, so the counts of an earlier run must be gone before
    // this one starts.
    ResetModuleTally(state);
    RunObserver* observer = engine.platform.observer;
    if (observer) observer->ModuleStarted(state.full_path);
    if (state.mode == Mode::kVisualBasic) {
      CountVBModule(engine, state.full_path, report_file);
    } else {
      CountCModule(engine, state.full_path, report_file);
    }
    if (observer) observer->ModuleFinished(state.tally, state.module_read);
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", state.full_path}, {"Output File: ", report_file}});
    // A failed count skips EndRun. That call stands outside the try, so what it throws goes to the
    // caller and not to this RunError.
    return;
  }
  engine.EndRun(report_file);
}

}  // namespace quorvik
