#include "run/dispatch.h"

#include <optional>
#include <string>

#include "run/group_run.h"
#include "run/project_runs.h"
#include "run/report_runs.h"
#include "run/temp_report.h"
#include "support/text.h"

namespace quorvik {
namespace {

void RunVisualBasic(Engine& engine, const std::string& report_file) {
  const RunState& state = engine.state;
  // A group selection also carries the project flag; the group test comes
  // first.
  if (state.vbg_file) {
    LoadProjectGroup(engine);
    if (!state.aborted) ReportProjectGroup(engine, report_file);
  } else if (state.vbp_file) {
    ReportVBProject(engine, report_file);
  } else if (state.mak_file) {
    ReportMakeFile(engine, report_file);
  } else {
    ReportSingleFile(engine, report_file);
  }
}

void RunCOrCpp(Engine& engine, const std::string& report_file) {
  // A .dsp project and an NMAKE .mak file take the same run.
  if (engine.state.dsp_file || engine.state.mak_file) {
    ReportCProject(engine, report_file);
  } else {
    ReportSingleFile(engine, report_file);
  }
}

}  // namespace

void RunSelection(Engine& engine, const std::string& report_file) {
  // Writing the report would empty the file it is to count.
  if (engine.IsTheReport(engine.state.full_path, report_file)) {
    engine.state.aborted = true;
    return;
  }
  if (engine.state.vb_mode) {
    RunVisualBasic(engine, report_file);
  } else {
    RunCOrCpp(engine, report_file);
  }
}

void StartRun(Engine& engine) {
  Platform& platform = engine.platform;
  const std::optional<std::string> folder = GetTempFolder(platform.temp);
  const std::string report_file =
      folder ? CreateTempFileName(platform.temp, platform.clock, *folder) : std::string();
  // Without a report file there is no run: the user is told where the
  // report could not be made, and nothing else happens.
  if (TrimSpaces(report_file).empty()) {
    engine.Show(TempFolderMessage(folder));
    engine.state.aborted = true;
    return;
  }
  RunSelection(engine, report_file);
  // An abandoned report stays in the temporary folder but is not opened.
  if (engine.state.aborted) return;
  platform.window.SetDefaultPointer();
  platform.window.EnableReviewButton();
  platform.viewer.Open(report_file);
}

std::string NotepadCommandLine(const std::string& path) { return "notepad.exe \"" + path + "\""; }

}  // namespace quorvik
