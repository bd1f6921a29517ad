/*
 * Turns the main window's events into changes of state_ and calls on the view. Choosing a type of
 * code clears the file, browsing sets a new one, and Start passes the engine, which works on the
 * same state_, to the run function. The run takes place inside the click handler, so clicks and a
 * close that arrive while it yields are handled nested within it and can only ask it to stop. When
 * the run returns, the outer click handler puts the window back to idle.
 */
#include "app/main_window_logic.h"

#include <exception>
#include <string>
#include <utility>

#include "app/control_ids.h"
#include "app/main_window_texts.h"
#include "app/version.h"
#include "run/dispatch.h"
#include "run/report_format.h"
#include "run/selection.h"
#include "support/text.h"

namespace quorvik::app {
namespace {

bool IsBlank(const std::string& text) { return TrimSpaces(text).empty(); }

// Clears the run-in-progress mark however the run ends.
class RunMark {
 public:
  // Holds a reference to the caller's flag, so the flag must outlive this object. Clearing it in
  // the destructor covers a run that throws; a flag left set would block later starts.
  explicit RunMark(bool& mark) : mark_(mark) { mark_ = true; }
  ~RunMark() { mark_ = false; }
  RunMark(const RunMark&) = delete;
  RunMark& operator=(const RunMark&) = delete;

 private:
  bool& mark_;
};

}  // namespace

// Major 2 and minor 5 give "Quorvik v2.5". Start-up searches for an earlier instance by this same
// text, so both uses must keep getting it from here.
std::string MainWindowCaption(int major, int minor) {
  return "Quorvik v" + std::to_string(major) + "." + std::to_string(minor);
}

// An empty run function means StartRun; a caller can pass another to replace the run. The engine
// is built from state_ and platform_, so these two must be declared before it.
MainWindowLogic::MainWindowLogic(MainView& view, RunServices services, RunFunction run)
    : view_(view),
      platform_{view, services.files, services.temp, services.clock, services.viewer},
      engine_(state_, platform_),
      run_(run ? std::move(run) : RunFunction(StartRun)) {}

void MainWindowLogic::OnLoad() {
  // The notice is put together by appending below, so it has to start empty or a second load would
  // double it.
  state_.notice.clear();
  state_.aborted = false;
  state_.stop_requested = false;
  // The click handlers are called directly so that state_ agrees with the controls before the
  // window shows. Index 0 selects Visual Basic.
  OnFilterOptionsClick(0);
  OnTypeOfCodeClick(0);
  for (std::string_view part : texts::kNoticeParts) state_.notice += part;
  view_.SetWindowCaption(MainWindowCaption(QUORVIK_VERSION_MAJOR, QUORVIK_VERSION_MINOR));
  view_.SetText(ids::kLblDisclaimer, state_.notice);
  view_.SetToolTip(ids::kCmdChoice1, std::string(texts::kStartTip));
  view_.ShowMainWindow();
}

// A file chosen for one type of code does not carry over to the other. The clearing comes before
// the index check, so an index other than 0 or 1 still drops the file but leaves the mode alone.
void MainWindowLogic::OnTypeOfCodeClick(int index) {
  view_.SetText(ids::kTxtFilename, "");
  state_.full_path.clear();
  state_.file_name.clear();
  if (index != 0 && index != 1) return;
  const bool vb = index == 0;
  view_.SetChecked(ids::kOptTypeOfCode0, vb);
  view_.SetChecked(ids::kOptTypeOfCode1, !vb);
  view_.SetText(ids::kLblTypeOfCode,
                std::string(vb ? texts::kVisualBasicExtensions : texts::kCOrCppExtensions));
  // Greyed in C or CPP mode, but the check mark and the option stay.
  view_.SetEnabled(ids::kChkFilterOptions0, vb);
  state_.mode = vb ? Mode::kVisualBasic : Mode::kC;
}

// Reads all three boxes whichever was clicked, so the index is not needed.
void MainWindowLogic::OnFilterOptionsClick(int /*index*/) {
  state_.include_auto_generated = view_.IsChecked(ids::kChkFilterOptions0);
  state_.include_blank = view_.IsChecked(ids::kChkFilterOptions1);
  state_.include_comments = view_.IsChecked(ids::kChkFilterOptions2);
}

std::string MainWindowLogic::ChooseFileToProcess() {
  const FileDialogRequest request{
      std::string(state_.mode == Mode::kVisualBasic ? texts::kVisualBasicFilter
                                                    : texts::kCOrCppFilter),
      kOpenFileFlags, std::string(texts::kBrowseTitle)};
  std::string chosen;
  // After a refused file the dialog is shown again.
  while (chosen.empty()) {
    std::optional<std::string> answer = view_.ShowOpenDialog(request);
    if (!answer) return {};
    chosen = *answer;
    if (!IsBlank(chosen)) {
      // An empty result sends the loop round again. Otherwise the validated path replaces the
      // dialog's answer, and the file box shows it shortened while the caller gets it in full.
      chosen = ValidateSelection(state_, view_, chosen);
      view_.SetText(ids::kTxtFilename, ShortenPath(chosen, kShortPathLength));
    }
  }
  return chosen;
}

// With the file name cleared, the next Start press shows the missing-file message instead of
// running.
void MainWindowLogic::OnFileOpenClick() {
  try {
    if (!ChooseFileToProcess().empty()) return;
  } catch (const std::exception&) {
    // Any failure ends the browse like a cancel.
  }
  // A cancel clears the name only: the file box, the full path and the kind
  // flags keep what they held.
  state_.file_name.clear();
}

// A cancel and a failure both give an empty path, on which OnChoiceClick starts no viewer.
std::string MainWindowLogic::BrowseForReport() {
  const FileDialogRequest request{std::string(texts::kReportFilter), kOpenFileFlags,
                                  std::string(texts::kReportTitle)};
  try {
    std::string result;
    while (result.empty()) {
      std::optional<std::string> answer = view_.ShowOpenDialog(request);
      if (!answer) return {};
      result = *answer;
    }
    return result;
  } catch (const std::exception&) {
    return {};
  }
}

void MainWindowLogic::OnChoiceClick(int index) {
  state_.grand_total = 0;
  if (index == 0) {
    const std::string path = BrowseForReport();
    if (!path.empty()) view_.StartProgram(NotepadCommandLine(path));
  } else if (index == 1) {
    // False means the press came during a run. The window must not go idle yet; the click that
    // started the run does that once the run has returned.
    if (!OnStartStopPress()) return;
  } else if (index == 2) {
    view_.SetDefaultPointer();
    view_.Terminate();
  }
  ReturnToIdle();
}

void MainWindowLogic::OnUnload() {
  // Only a running count needs the request; with no run the flag stays as it is.
  if (run_in_progress_) state_.stop_requested = true;
}

bool MainWindowLogic::OnStartStopPress() {
  if (IsBlank(state_.file_name)) {
    view_.ShowMessage({.title = std::string(texts::kFileMissingTitle),
                       .text = std::string(texts::kFileMissingText),
                       .icon = MessageIcon::kInformation,
                       .buttons = MessageButtons::kOk});
    return true;
  }
  // The button's caption tells a Stop press from a Start press, so it must change together with
  // the run's state.
  if (view_.Text(ids::kCmdChoice1) == texts::kStop) {
    view_.SetText(ids::kCmdChoice1, std::string(texts::kStart));
    view_.SetToolTip(ids::kCmdChoice1, std::string(texts::kStartTip));
    // The caption already reads Start while the run is still ending, so a further press gets past
    // the caption test and is held back by run_in_progress_ below.
    state_.stop_requested = true;
    return false;
  }
  // RunState holds one run: a Start press while a stopped run still
  // unwinds waits for that run to end.
  if (run_in_progress_) return false;
  StartPress();
  return true;
}

// The button must read Stop before the run begins, since this method returns only after the run
// and a press in between has to be taken as a stop. An old stop request is cleared first, or it
// would reach the new run.
void MainWindowLogic::StartPress() {
  view_.SetText(ids::kCmdChoice1, std::string(texts::kStop));
  view_.SetToolTip(ids::kCmdChoice1, std::string(texts::kStopTip));
  state_.stop_requested = false;
  view_.SetHourglass();
  view_.SetEnabled(ids::kCmdChoice0, false);
  view_.SetEnabled(ids::kCmdChoice2, false);
  // Lives until the method ends, so the mark covers the whole run.
  RunMark mark(run_in_progress_);
  run_(engine_);
}

void MainWindowLogic::ReturnToIdle() {
  view_.SetDefaultPointer();
  view_.SetEnabled(ids::kCmdChoice0, true);
  view_.SetEnabled(ids::kCmdChoice2, true);
  view_.SetText(ids::kCmdChoice1, std::string(texts::kStart));
  view_.SetToolTip(ids::kCmdChoice1, std::string(texts::kStartTip));
  // The flags are cleared only now that no run is active; doing it during a run would lose a stop
  // request.
  state_.aborted = false;
  state_.stop_requested = false;
  // In the Win32 window, setting this label also drops progress text still waiting to be shown, so
  // a late line cannot replace the notice.
  view_.SetText(ids::kLblDisclaimer, "");
  view_.SetText(ids::kLblDisclaimer, state_.notice);
  view_.SetNoticeStyle(false, false);
}

}  // namespace quorvik::app
