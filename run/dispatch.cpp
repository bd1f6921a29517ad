#include "run/dispatch.h"

#include <string>

#include "projects/c_project_reader.h"
#include "projects/group_reader.h"
#include "projects/vb_project_reader.h"
#include "run/report_runs.h"
#include "run/temp_report.h"

namespace quorvik {
namespace {

void RunVisualBasic(Engine& engine, const std::string& strReportFile) {
  const RunState& state = engine.state;
  // A group selection also carries the project flag; the group test comes
  // first.
  if (state.blnVbgFile) {
    LoadProjectGroup(engine);
    if (!state.blnAborted) ReportProjectGroup(engine, strReportFile);
  } else if (state.blnVbpFile) {
    ReportVBProject(engine, strReportFile);
  } else if (state.blnMakFile) {
    ReportMakeFile(engine, strReportFile);
  } else {
    ReportSingleFile(engine, strReportFile);
  }
}

void RunCOrCpp(Engine& engine, const std::string& strReportFile) {
  // A .dsp project and an NMAKE .mak file take the same run.
  if (engine.state.blnDspFile || engine.state.blnMakFile) {
    ReportCProject(engine, strReportFile);
  } else {
    ReportSingleFile(engine, strReportFile);
  }
}

}  // namespace

void RunSelection(Engine& engine, const std::string& strReportFile) {
  if (engine.state.blnVBMode) {
    RunVisualBasic(engine, strReportFile);
  } else {
    RunCOrCpp(engine, strReportFile);
  }
}

void StartRun(Engine& engine) {
  Platform& platform = engine.platform;
  const std::string folder = GetTempFolder(platform.temp);
  const std::string strReportFile = CreateTempFileName(platform.temp, platform.clock, folder);
  RunSelection(engine, strReportFile);
  // An abandoned report stays in the temporary folder but is not opened.
  if (engine.state.blnAborted) return;
  platform.window.SetDefaultPointer();
  platform.window.EnableReviewButton();
  platform.viewer.Open(strReportFile);
}

std::string NotepadCommandLine(const std::string& path) { return "notepad.exe \"" + path + "\""; }

}  // namespace quorvik
