/*
 * Runs the counting engine on real files with no user present and returns the result as a
 * RunOutcome. Each run builds a fresh HostRun, sets the state its route needs, calls the engine's
 * functions and reads the outcome last. QuietWindow answers the messages and counts them along
 * with the progress calls, so a run does not wait for input.
 */
#include "bench/counting.h"

#include "host/host.h"
#include "run/engine.h"
#include "run/module_runs.h"
#include "run/project_list_runs.h"
#include "run/project_runs.h"
#include "run/report_runs.h"

namespace quorvik::bench {

namespace {

// A window whose yield returns at once and whose messages answer OK.
class QuietWindow : public Window {
 public:
  MessageAnswer ShowMessage(const Message& message) override {
    // The test sees the count before it is raised, so the first message's text is kept and later
    // ones are only counted.
    if (messages++ == 0) first = message.title + " | " + message.text;
    return MessageAnswer::kOk;
  }
  void Yield(YieldPoint) override {}
  void ShowProgress(const std::string&) override { ++progress; }
  void SetDefaultPointer() override {}
  void EnableReviewButton() override {}

  int messages = 0;
  std::int64_t progress = 0;
  std::string first;
};

class NoViewer : public Viewer {
 public:
  bool Open(const std::string&) override { return true; }
};

// A fresh run state on the real host, for one measured run.
struct HostRun {
  // Members are initialised in the order they are declared, and that order matters here: platform
  // is built from host, window and viewer, and engine from state and platform.
  HostServices host = MakeHostServices();
  QuietWindow window;
  NoViewer viewer;
  Platform platform{window, *host.files, *host.temp, *host.clock, viewer};
  RunState state;
  Engine engine{state, platform};

  RunOutcome Outcome() const {
    return {state.grand_total, window.progress, state.aborted, window.messages, window.first};
  }
};

}  // namespace

RunOutcome CountOneByOne(Language language, const std::vector<std::string>& windows_paths,
                         const std::string& windows_report) {
  HostRun run;
  run.state.mode = language == Language::kVisualBasic ? Mode::kVisualBasic : Mode::kC;
  WriteReportHeader(run.engine, windows_report, "");
  for (const std::string& path : windows_paths) {
    ResetModuleTally(run.state);
    if (language == Language::kVisualBasic) {
      CountVBModule(run.engine, path, windows_report);
    } else {
      // Set after the reset, because the name is part of the tally being reset.
      run.state.tally.module_name = path;
      CountCModule(run.engine, path, windows_report);
    }
  }
  WriteReportFooter(run.engine, windows_report);
  return run.Outcome();
}

RunOutcome RunVbGroup(const std::string& windows_vbg, const std::string& windows_report) {
  HostRun run;
  run.state.kind = FileKind::kVbGroup;
  run.state.full_path = windows_vbg;
  // C:\work\all.vbg gives all.vbg. Without a backslash rfind answers npos, which wraps to 0 when 1
  // is added, so the whole string is kept.
  run.state.file_name = windows_vbg.substr(windows_vbg.rfind('\\') + 1);
  LoadProjectGroup(run.engine);
  // An aborted load skips the report, but the outcome is still returned and carries the aborted
  // flag.
  if (!run.state.aborted) ReportProjectGroup(run.engine, windows_report);
  return run.Outcome();
}

RunOutcome RunDsp(const std::string& windows_dsp, const std::string& windows_report) {
  HostRun run;
  run.state.mode = Mode::kC;
  run.state.kind = FileKind::kDspProject;
  run.state.full_path = windows_dsp;
  run.state.file_name = windows_dsp.substr(windows_dsp.rfind('\\') + 1);
  ReportCProject(run.engine, windows_report);
  return run.Outcome();
}

std::string WindowsPath(const std::string& native_path) {
  return HostPathToWindows(HostOptions{}, native_path);
}

}  // namespace quorvik::bench
