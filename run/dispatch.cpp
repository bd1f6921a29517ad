#include "run/dispatch.h"

#include <optional>
#include <string>

#include "run/project_list_runs.h"
#include "run/project_runs.h"
#include "run/report_runs.h"
#include "run/temp_report.h"
#include "support/text.h"

namespace quorvik {

void RunSelection(Engine& engine, const std::string& report_file) {
  // Writing the report would empty the file it is to count.
  if (engine.IsTheReport(engine.state.full_path, report_file)) {
    engine.state.aborted = true;
    return;
  }
  const FileKindRow* row = RowOfKind(engine.state.kind);
  if (row == nullptr || row->role == FileRole::kModule) {
    ReportSingleFile(engine, report_file);
  } else if (row->role == FileRole::kProject) {
    ReportProject(engine, report_file, *row);
  } else {
    LoadProjectList(engine, *row);
    if (!engine.state.aborted) ReportProjectList(engine, report_file, *row);
  }
}

void StartRun(Engine& engine) {
  Platform& platform = engine.platform;
  const std::optional<std::string> folder = GetTempFolder(platform.temp);
  const std::string report_file =
      folder ? CreateTempFileName(platform.temp, platform.clock, *folder, kTempExtension)
             : std::string();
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
