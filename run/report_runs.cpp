#include "run/report_runs.h"

#include "count/c_counter.h"
#include "count/vb_counter.h"
#include "run/report_format.h"
#include "support/text.h"

namespace quorvik {

void WriteReportHeader(Engine& engine, const std::string& strReportFile,
                       std::string_view strNameLabel) {
  const std::string block =
      OpeningBlock(engine.platform.clock.DateLine(), engine.state.strFullPath, strNameLabel);
  engine.platform.files.WriteText(strReportFile, block, WriteMode::kOutput);
}

void WriteReportFooter(Engine& engine, const std::string& strReportFile) {
  try {
    AppendToReport(engine, strReportFile,
                   ClosingBlock(engine.state.lngGrandTotal, ThousandsSeparator(engine)));
  } catch (const std::exception& error) {
    engine.RunError(error, {{"File: ", strReportFile}});
  }
}

void AppendToReport(Engine& engine, const std::string& strReportFile, std::string_view text) {
  engine.platform.files.WriteText(strReportFile, text, WriteMode::kAppend);
}

void ShowModuleProgress(Engine& engine, const std::string& strModuleFile) {
  engine.state.strStatus = std::string(kCrLf) + ShortenPath(strModuleFile, 50);
  engine.platform.window.ShowProgress(engine.state.strStatus);
}

std::string ThousandsSeparator(Engine& engine) {
  return engine.platform.clock.ThousandsSeparator();
}

void ReportSingleFile(Engine& engine, const std::string& strReportFile) {
  RunState& state = engine.state;
  try {
    WriteReportHeader(engine, strReportFile, "");
    ResetModuleTally(state);
    if (state.blnVBMode) {
      CountVBModule(engine, state.strFullPath, strReportFile);
    } else {
      CountCModule(engine, state.strFullPath, strReportFile);
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", state.strFullPath}, {"Output File: ", strReportFile}});
    return;
  }
  engine.EndRun(strReportFile);
}

}  // namespace quorvik
