// The main window's logic, driven through a fake view: start-up, the mode
// buttons, the check boxes, the browse and review dialogs, Start and Stop,
// the terminate button and the return to idle.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/control_ids.h"
#include "app/dialog_filter.h"
#include "app/layout.h"
#include "app/main_view.h"
#include "app/main_window_logic.h"
#include "app/yield_throttle.h"
#include "tests/common/fake_platform.h"

namespace quorvik::app {
namespace {

using quorvik::testing::FakeClock;
using quorvik::testing::FakeFileSystem;
using quorvik::testing::FakeTempFiles;
using quorvik::testing::FakeViewer;

// Compared character for character with the label and with state().notice, so the two spaces after
// "projects." count, and a new wording in the logic needs the same change here.
constexpr char kNotice[] =
    "This application will not generate valid matrix data for earlier 16-bit projects.  These "
    "earlier projects should be considered obsolete and scheduled to be rewritten or removed from "
    "the inventory.";
constexpr char kVisualBasicExtensions[] =
    "Valid file extenstions are:\r\nVBG, VBP, MAK, FRM, CLS, CTL, DSR and BAS";
constexpr char kCOrCppExtensions[] = "Valid file extenstions are:\r\nDSP, MAK, C, CPP, H and HPP";

// Records what the logic does to the window and answers its questions.
class FakeView : public MainView {
 public:
  // The message is stored before the hook runs, so a hook can already find it in messages. The
  // answer is kOk whatever buttons the message asked for.
  MessageAnswer ShowMessage(const Message& message) override {
    messages.push_back(message);
    if (on_message) on_message(message);
    return MessageAnswer::kOk;
  }
  // The hook gets the running count, this yield included, so a test can act at an exact moment of
  // a run, such as the fifth yield. The kind of yield point is ignored.
  void Yield(YieldPoint) override {
    ++yields;
    if (on_yield) on_yield(yields);
  }
  // Writes the label twice, first empty and then with the text, so one call adds two entries to
  // the label's text_history. It also leaves the notice centred and bold, the opposite of what
  // ExpectIdle wants, which lets a test see that the idle look was really restored.
  void ShowProgress(const std::string& text) override {
    SetText(ids::kLblDisclaimer, "");
    SetText(ids::kLblDisclaimer, text);
    SetNoticeStyle(true, true);
  }
  void SetDefaultPointer() override { hourglass = false; }
  // Goes through SetEnabled so that Enabled(kCmdChoice0) gives the same answer whichever of the
  // two calls the logic used.
  void EnableReviewButton() override { SetEnabled(ids::kCmdChoice0, true); }

  // texts holds only the latest value. The history is kept as well because some tests check a
  // passing state, such as a box emptied just before it is filled again.
  void SetText(int id, const std::string& text) override {
    texts[id] = text;
    text_history[id].push_back(text);
  }
  // An id that was never written reads as an empty string, because the map's operator[] creates
  // the entry.
  std::string Text(int id) override { return texts[id]; }
  void SetToolTip(int id, const std::string& text) override { tips[id] = text; }
  // Stored the wrong way round on purpose of the default: a missing map entry reads as false, so a
  // control the logic never touched counts as enabled.
  void SetEnabled(int id, bool enabled) override { disabled[id] = !enabled; }
  void SetChecked(int id, bool checked) override { checked_[id] = checked; }
  bool IsChecked(int id) override { return checked_[id]; }
  void SetNoticeStyle(bool centred, bool bold) override {
    notice_centred = centred;
    notice_bold = bold;
  }
  void SetWindowCaption(const std::string& text) override { caption = text; }
  void SetHourglass() override { hourglass = true; }
  void ShowMainWindow() override { ++shown; }
  // The request is recorded first, then the hook runs, and only then is an answer taken. A hook
  // can therefore still look at the new request or queue an answer for this very dialog.
  std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (on_dialog) on_dialog();
    // An empty queue acts as Cancel. Logic that shows the dialog again after a refused file
    // therefore comes to an end instead of looping once the prepared answers are used up.
    if (dialog_answers.empty()) return std::nullopt;
    std::optional<std::string> answer = dialog_answers.front();
    dialog_answers.pop_front();
    return answer;
  }
  void StartProgram(const std::string& command_line) override { started.push_back(command_line); }
  // Returns to the caller, so the logic and the test go on after a terminate press and the test
  // can inspect what was left behind.
  void Terminate() override {
    ++terminated;
    if (on_terminate) on_terminate();
  }

  bool Enabled(int id) { return !disabled[id]; }
  // A click on a check box as the user makes it: the mark flips first.
  void Toggle(int id) { checked_[id] = !checked_[id]; }

  std::map<int, std::string> texts;
  std::map<int, std::vector<std::string>> text_history;
  std::map<int, std::string> tips;
  std::map<int, bool> disabled;
  // Written by the logic through SetChecked and by tests directly or through Toggle, which stand
  // for the user. Neither way calls the click handler, so the test must do that itself.
  std::map<int, bool> checked_;
  std::string caption;
  // Both style flags start as true, so a later check for false passes only if the logic has set
  // the style itself.
  bool notice_centred = true;
  bool notice_bold = true;
  bool hourglass = false;
  int shown = 0;
  int terminated = 0;
  long yields = 0;
  std::vector<Message> messages;
  std::vector<FileDialogRequest> requests;
  // Answers are used from the front, one for each dialog. A nullopt entry is a Cancel at that
  // place in the sequence.
  std::deque<std::optional<std::string>> dialog_answers;
  std::vector<std::string> started;
  // The four hooks run in the middle of a call from the logic, which lets a test read the state at
  // that moment or press a button from inside it. An empty hook is skipped.
  std::function<void(const Message&)> on_message;
  std::function<void(long)> on_yield;
  std::function<void()> on_dialog;
  std::function<void()> on_terminate;
};

// The window's logic on a fake view and a fake file system, loaded.
class MainWindowTest : public ::testing::Test {
 protected:
  // The members, logic included, are built before this body runs, so each test begins with a
  // window that has already been loaded.
  MainWindowTest() { logic.OnLoad(); }

  // A Start press runs this instead of the real run, when set.
  void FakeRunWith(std::function<void(Engine&)> body) { run_body = std::move(body); }

  // Queues one answer and makes one browse click. If the logic refuses the path, the dialog comes
  // up again, finds the queue empty and is cancelled, so file_name ends empty.
  void Choose(const std::string& path) {
    view.dialog_answers.push_back(path);
    logic.OnFileOpenClick();
  }

  // Covers all that the return to idle has to restore: button text and tip, the two greyed
  // buttons, the pointer, the notice with its plain style, and both run flags. Tests disturb some
  // of these first, so that the check has something to prove.
  void ExpectIdle() {
    EXPECT_EQ(view.texts[ids::kCmdChoice1], "Start");
    EXPECT_EQ(view.tips[ids::kCmdChoice1], "Start processing this report");
    EXPECT_TRUE(view.Enabled(ids::kCmdChoice0));
    EXPECT_TRUE(view.Enabled(ids::kCmdChoice2));
    EXPECT_FALSE(view.hourglass);
    EXPECT_EQ(view.texts[ids::kLblDisclaimer], kNotice);
    EXPECT_FALSE(view.notice_centred);
    EXPECT_FALSE(view.notice_bold);
    EXPECT_FALSE(state().aborted);
    EXPECT_FALSE(state().stop_requested);
  }

  RunState& state() { return logic.state(); }

  FakeView view;
  FakeFileSystem files;
  FakeTempFiles temp{files};
  FakeClock clock;
  FakeViewer viewer;
  std::function<void(Engine&)> run_body;
  int runs = 0;
  // Declared last because it is built from the members above it, and it is destroyed before them.
  // The lambda reads run_body at the time of the press, so a body set later through FakeRunWith
  // still takes effect; without one, a run is only counted.
  MainWindowLogic logic{view, RunServices{files, temp, clock, viewer}, [this](Engine& engine) {
                          ++runs;
                          if (run_body) run_body(engine);
                        }};
};

TEST_F(MainWindowTest, StartsIdleInVisualBasicModeWithNothingSelected) {
  EXPECT_EQ(view.caption, "Quorvik v1.0");
  EXPECT_EQ(view.shown, 1);
  EXPECT_TRUE(view.checked_[ids::kOptTypeOfCode0]);
  EXPECT_FALSE(view.checked_[ids::kOptTypeOfCode1]);
  EXPECT_EQ(state().mode, Mode::kVisualBasic);
  EXPECT_EQ(view.texts[ids::kLblTypeOfCode], kVisualBasicExtensions);
  EXPECT_EQ(view.texts[ids::kTxtFilename], "");
  EXPECT_EQ(state().file_name, "");
  EXPECT_EQ(state().notice, kNotice);
  EXPECT_EQ(view.texts[ids::kLblDisclaimer], kNotice);
  EXPECT_EQ(view.tips[ids::kCmdChoice1], "Start processing this report");
  EXPECT_TRUE(view.Enabled(ids::kChkFilterOptions0));
  EXPECT_FALSE(state().include_auto_generated);
  EXPECT_FALSE(state().include_blank);
  EXPECT_FALSE(state().include_comments);
  EXPECT_FALSE(state().stop_requested);
  EXPECT_FALSE(state().aborted);
}

// Each pass first picks a file that fits the mode being left and then switches. The order of the
// cases matters: the window loads in Visual Basic mode, so index 1 comes first with App.vbp, and
// index 0 follows with App.dsp picked in the C mode that the first pass left.
TEST_F(MainWindowTest, ModeButtonsSetTheExtensionListAndClearTheSelection) {
  struct Case {
    int index;
    bool vb_mode;
    const char* extensions;
  };
  const Case cases[] = {{1, false, kCOrCppExtensions}, {0, true, kVisualBasicExtensions}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Choose(c.vb_mode ? "C:\\Work\\App.dsp" : "C:\\Work\\App.vbp");
    // Without a selection at this point, the checks for an emptied selection below would pass even
    // if the click cleared nothing.
    ASSERT_FALSE(state().file_name.empty());
    logic.OnTypeOfCodeClick(c.index);
    EXPECT_EQ(state().mode == Mode::kVisualBasic, c.vb_mode);
    EXPECT_EQ(view.texts[ids::kLblTypeOfCode], c.extensions);
    EXPECT_EQ(view.checked_[ids::kOptTypeOfCode0], c.vb_mode);
    EXPECT_EQ(view.checked_[ids::kOptTypeOfCode1], !c.vb_mode);
    EXPECT_EQ(view.Enabled(ids::kChkFilterOptions0), c.vb_mode);
    EXPECT_EQ(view.texts[ids::kTxtFilename], "");
    EXPECT_EQ(state().file_name, "");
    EXPECT_EQ(state().full_path, "");
  }
}

// Index 2 belongs to neither mode button. The selection goes, while the mode and the extension
// list stay as they were.
TEST_F(MainWindowTest, AnUnknownModeIndexOnlyClearsTheSelection) {
  Choose("C:\\Work\\App.vbp");
  logic.OnTypeOfCodeClick(2);
  EXPECT_EQ(state().file_name, "");
  EXPECT_EQ(state().mode, Mode::kVisualBasic);
  EXPECT_EQ(view.texts[ids::kLblTypeOfCode], kVisualBasicExtensions);
}

// Greying the box must not touch the user's choice: the mark and the option survive the trip to C
// mode and back, so nothing has to be ticked again.
TEST_F(MainWindowTest, COrCppModeGreysAutoGeneratedButKeepsItsMarkAndOption) {
  view.Toggle(ids::kChkFilterOptions0);
  logic.OnFilterOptionsClick(0);
  ASSERT_TRUE(state().include_auto_generated);
  logic.OnTypeOfCodeClick(1);
  EXPECT_FALSE(view.Enabled(ids::kChkFilterOptions0));
  EXPECT_TRUE(view.checked_[ids::kChkFilterOptions0]);
  EXPECT_TRUE(state().include_auto_generated);
  logic.OnTypeOfCodeClick(0);
  EXPECT_TRUE(view.Enabled(ids::kChkFilterOptions0));
  EXPECT_TRUE(state().include_auto_generated);
}

// The clicked index is often a box other than the marked one. In the first case only box 0 is
// marked but the click is reported for box 2, so the test passes only if the handler reads all
// three marks again.
TEST_F(MainWindowTest, CheckBoxesSetAllThreeOptionsWhicheverIsClicked) {
  struct Case {
    bool auto_gen, blank, comments;
    int clicked;
  };
  const Case cases[] = {
      {true, false, false, 2}, {false, true, false, 0},  {false, false, true, 1},
      {true, true, true, 0},   {false, false, false, 2},
  };
  for (const Case& c : cases) {
    view.checked_[ids::kChkFilterOptions0] = c.auto_gen;
    view.checked_[ids::kChkFilterOptions1] = c.blank;
    view.checked_[ids::kChkFilterOptions2] = c.comments;
    logic.OnFilterOptionsClick(c.clicked);
    EXPECT_EQ(state().include_auto_generated, c.auto_gen);
    EXPECT_EQ(state().include_blank, c.blank);
    EXPECT_EQ(state().include_comments, c.comments);
  }
}

// The upper-case extension shows that the kind is found without regard to case, while the path and
// the name keep the spelling the dialog returned. The second half repeats the browse in C mode,
// where the filter and the resulting kind differ.
TEST_F(MainWindowTest, BrowseShowsTheModesFilterAndSelectsAProject) {
  Choose("C:\\Work\\App\\PROJECT.VBP");
  ASSERT_EQ(view.requests.size(), 1u);
  EXPECT_EQ(view.requests[0].filter,
            "VB Projects (*.vbg,*.vbp,*.mak)|*.vbg;*.vbp;*.mak|"
            "Other VB Files (*.bas,*.cls,*.frm,*.ctl,*.dsr)|*.bas;*.cls;*.frm;*.ctl;*.dsr|"
            "All files (*.*)|*.*|");
  EXPECT_EQ(view.requests[0].flags, 0x201804ul);
  EXPECT_EQ(view.requests[0].title, "Browse for file to process");
  EXPECT_EQ(state().kind, FileKind::kVbProject);
  EXPECT_EQ(state().full_path, "C:\\Work\\App\\PROJECT.VBP");
  EXPECT_EQ(state().file_name, "PROJECT.VBP");
  EXPECT_EQ(view.texts[ids::kTxtFilename], "C:\\Work\\App\\PROJECT.VBP");

  logic.OnTypeOfCodeClick(1);
  Choose("C:\\Work\\App.dsp");
  // The first request is still in the list, so the C mode request is the last one.
  EXPECT_EQ(view.requests.back().filter,
            "C Projects (*.dsp,*.mak)|*.dsp;*.mak|"
            "Other C Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp|"
            "All files (*.*)|*.*|");
  EXPECT_EQ(state().kind, FileKind::kDspProject);
}

// Only the box is shortened. The drive, the last two folders and the file name stay, and the three
// folders between them become one "...". Code that needs the real path must take
// state().full_path, not the text of the box.
TEST_F(MainWindowTest, TheFileBoxShowsTheShortenedPath) {
  const std::string long_path =
      "C:\\Projects\\Customer Accounts\\Version Two\\Source Files\\Billing\\Billing.vbp";
  Choose(long_path);
  EXPECT_EQ(state().full_path, long_path);
  EXPECT_EQ(view.texts[ids::kTxtFilename], "C:\\...\\Source Files\\Billing\\Billing.vbp");
  EXPECT_LT(view.texts[ids::kTxtFilename].size(), long_path.size());
}

// One click leads to two dialogs: the first answer is refused with a message, the second is
// accepted. The message names the full path on a line of its own.
TEST_F(MainWindowTest, ARefusedFileEmptiesTheBoxAndShowsTheDialogAgain) {
  view.dialog_answers = {"C:\\Work\\Ctl1.ctl", "C:\\Work\\App.vbp"};
  logic.OnFileOpenClick();
  EXPECT_EQ(view.requests.size(), 2u);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].title, "Invalid file");
  EXPECT_EQ(view.messages[0].text, "C:\\Work\\Ctl1.ctl\r\nis not a valid Visual Basic file");
  EXPECT_EQ(view.messages[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(view.messages[0].buttons, MessageButtons::kOk);
  // The last write is the accepted path and the one before it must be the emptying. The final text
  // alone could not show that the box was cleared between the two dialogs.
  const std::vector<std::string> box = view.text_history[ids::kTxtFilename];
  ASSERT_GE(box.size(), 2u);
  EXPECT_EQ(box[box.size() - 2], "");
  EXPECT_EQ(box.back(), "C:\\Work\\App.vbp");
  EXPECT_EQ(state().file_name, "App.vbp");
}

// The refusal brings the dialog up a second time, and the Cancel there ends the loop with both the
// name and the box empty.
TEST_F(MainWindowTest, CancelAfterARefusedFileLeavesNothingSelected) {
  view.dialog_answers = {"C:\\Work\\Notes.txt", std::nullopt};
  logic.OnFileOpenClick();
  EXPECT_EQ(view.requests.size(), 2u);
  EXPECT_EQ(state().file_name, "");
  EXPECT_EQ(view.texts[ids::kTxtFilename], "");
}

// Cancel empties file_name but leaves the path, the kind and the box as they were. Start goes by
// file_name, so it reports a missing file although the box still shows the old path.
TEST_F(MainWindowTest, CancelClearsOnlyTheFileName) {
  Choose("C:\\Work\\App.vbp");
  view.dialog_answers = {std::nullopt};
  logic.OnFileOpenClick();
  EXPECT_EQ(state().file_name, "");
  EXPECT_EQ(state().full_path, "C:\\Work\\App.vbp");
  EXPECT_EQ(state().kind, FileKind::kVbProject);
  EXPECT_EQ(view.texts[ids::kTxtFilename], "C:\\Work\\App.vbp");

  logic.OnChoiceClick(1);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].text, "Must have a file to process.");
  EXPECT_EQ(runs, 0);
}

// The progress text is put up first so that the label is bold, centred and wrong. ExpectIdle then
// proves that a refused Start also goes through the full return to idle, not only a finished run.
TEST_F(MainWindowTest, StartWithNothingSelectedSaysFileMissingAndStaysIdle) {
  view.ShowProgress("\r\nleft over");
  logic.OnChoiceClick(1);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].title, "File missing");
  EXPECT_EQ(view.messages[0].text, "Must have a file to process.");
  EXPECT_EQ(view.messages[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(view.messages[0].buttons, MessageButtons::kOk);
  EXPECT_EQ(runs, 0);
  ExpectIdle();
}

TEST_F(MainWindowTest, AFileNameOfSpacesCountsAsNothingSelected) {
  Choose("C:\\Work\\App.vbp");
  // Written straight into the state, which Start reads. The name is not empty, so the refusal
  // shows that blanks are disregarded in the test for a missing file.
  state().file_name = "   ";
  logic.OnChoiceClick(1);
  EXPECT_EQ(runs, 0);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].title, "File missing");
}

// The run body is called from inside OnChoiceClick, so its checks see the window as it is during a
// run, and those after the press see it once the run has returned.
TEST_F(MainWindowTest, StartTurnsIntoStopWhileTheRunGoesOn) {
  Choose("C:\\Work\\App.vbp");
  // A request left over from earlier would stop the new run at once. Start has to clear it before
  // the body runs, which the check inside the body confirms.
  state().stop_requested = true;
  FakeRunWith([&](Engine& engine) {
    EXPECT_EQ(view.texts[ids::kCmdChoice1], "Stop");
    EXPECT_EQ(view.tips[ids::kCmdChoice1], "Stop processing this report");
    EXPECT_TRUE(view.hourglass);
    EXPECT_FALSE(view.Enabled(ids::kCmdChoice0));
    EXPECT_FALSE(view.Enabled(ids::kCmdChoice2));
    // Only the review and terminate buttons are greyed. The Start button must stay live because it
    // now serves as Stop.
    for (int live : {ids::kCmdChoice1, ids::kCmdFileOpen, ids::kOptTypeOfCode0,
                     ids::kOptTypeOfCode1, ids::kChkFilterOptions1, ids::kChkFilterOptions2}) {
      EXPECT_TRUE(view.Enabled(live)) << live;
    }
    EXPECT_FALSE(engine.state.stop_requested);
    EXPECT_TRUE(logic.RunInProgress());
    // Set here so that ExpectIdle can show that the return to idle clears the flag and does not
    // merely find it false.
    engine.state.aborted = true;
  });
  logic.OnChoiceClick(1);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(logic.RunInProgress());
  ExpectIdle();
}

// The inner press comes while the outer one is still on the stack, so it is taken as Stop. It sets
// the request and changes the button back, but the greyed buttons, the hourglass and the progress
// text stay until the run itself returns and the outer press restores them.
TEST_F(MainWindowTest, StopSetsTheRequestWithoutReturningToIdle) {
  Choose("C:\\Work\\App.vbp");
  FakeRunWith([&](Engine& engine) {
    view.ShowProgress("\r\nC:\\Work\\A.frm");
    engine.state.grand_total = 55;
    logic.OnChoiceClick(1);
    EXPECT_TRUE(engine.state.stop_requested);
    // The total is cleared on a Stop press too, even though the run is still going: the 55 set
    // just above is already 0 here.
    EXPECT_EQ(engine.state.grand_total, 0);
    EXPECT_EQ(view.texts[ids::kCmdChoice1], "Start");
    EXPECT_EQ(view.tips[ids::kCmdChoice1], "Start processing this report");
    EXPECT_FALSE(view.Enabled(ids::kCmdChoice0));
    EXPECT_FALSE(view.Enabled(ids::kCmdChoice2));
    EXPECT_TRUE(view.hourglass);
    EXPECT_EQ(view.texts[ids::kLblDisclaimer], "\r\nC:\\Work\\A.frm");
    EXPECT_TRUE(view.notice_bold);
  });
  logic.OnChoiceClick(1);
  ExpectIdle();
}

// After Stop the button reads "Start" while the first run is still on the stack. A third press
// must neither begin a second run nor withdraw the request, so what counts is whether a run is in
// progress, not the button's text.
TEST_F(MainWindowTest, StartWhileAStoppedRunStillUnwindsStartsNoSecondRun) {
  Choose("C:\\Work\\App.vbp");
  FakeRunWith([&](Engine& engine) {
    logic.OnChoiceClick(1);  // Stop
    logic.OnChoiceClick(1);  // reads "Start" again, but the run is not over
    EXPECT_TRUE(engine.state.stop_requested);
    EXPECT_FALSE(view.Enabled(ids::kCmdChoice2));
  });
  logic.OnChoiceClick(1);
  EXPECT_EQ(runs, 1);
  ExpectIdle();
}

// Each index reaches a different hook: review opens a dialog, Start without a file shows a
// message, and index 2 terminates. The hook reads the total at that moment, so 1234 must have
// become 0 before the press does anything else the view can see.
TEST_F(MainWindowTest, GrandTotalIsClearedFirstOnEveryPress) {
  struct Case {
    int index;
    const char* what;
  };
  const Case cases[] = {{0, "review"}, {1, "Start with nothing selected"}, {2, "terminate"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<std::int64_t> seen;
    auto look = [&] {
      // Keeps the first look only, since a later clearing would otherwise hide a total that was
      // still set at the first call.
      if (!seen) seen = state().grand_total;
    };
    view.on_dialog = look;
    view.on_message = [&](const Message&) { look(); };
    view.on_terminate = look;
    state().grand_total = 1234;
    logic.OnChoiceClick(c.index);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, 0);
  }
}

// The path contains spaces, so without the quotes the command line would split it into several
// arguments.
TEST_F(MainWindowTest, ReviewOpensTheChosenFileInNotepadQuoted) {
  view.dialog_answers = {"C:\\My Reports\\old report.txt"};
  logic.OnChoiceClick(0);
  ASSERT_EQ(view.requests.size(), 1u);
  EXPECT_EQ(view.requests[0].title, "Browse for prior report");
  EXPECT_EQ(view.requests[0].filter, "All Files (*.*)|*.*");
  EXPECT_EQ(view.requests[0].flags, 0x201804ul);
  ASSERT_EQ(view.started.size(), 1u);
  EXPECT_EQ(view.started[0], "notepad.exe \"C:\\My Reports\\old report.txt\"");
  ExpectIdle();
}

TEST_F(MainWindowTest, ReviewCancelledStartsNothingAndReturnsToIdle) {
  view.dialog_answers = {std::nullopt};
  logic.OnChoiceClick(0);
  EXPECT_TRUE(view.started.empty());
  ExpectIdle();
}

// The review dialog answers with a path of its own, which must not end up in the selection for the
// next run.
TEST_F(MainWindowTest, ReviewLeavesTheSelectionAlone) {
  Choose("C:\\Work\\App.vbp");
  view.dialog_answers = {"C:\\Temp\\rep1.tmp"};
  logic.OnChoiceClick(0);
  EXPECT_EQ(state().file_name, "App.vbp");
  EXPECT_EQ(state().kind, FileKind::kVbProject);
}

TEST_F(MainWindowTest, TerminateRestoresThePointerAndEndsTheSystem) {
  view.hourglass = true;
  // Starts as true so that the test fails if Terminate is never reached. The hook copies the
  // pointer state at the moment of the call, because it has to be restored before the system ends,
  // not after.
  bool hourglass_at_end = true;
  view.on_terminate = [&] { hourglass_at_end = view.hourglass; };
  logic.OnChoiceClick(2);
  EXPECT_EQ(view.terminated, 1);
  EXPECT_FALSE(hourglass_at_end);
}

// During a run, closing the window sets the same request as Stop. The second OnUnload comes when
// nothing is running and must leave the flag false.
TEST_F(MainWindowTest, ClosingTheWindowAsksARunInProgressToStop) {
  Choose("C:\\Work\\App.vbp");
  FakeRunWith([&](Engine& engine) {
    logic.OnUnload();
    EXPECT_TRUE(engine.state.stop_requested);
  });
  logic.OnChoiceClick(1);
  EXPECT_EQ(runs, 1);
  logic.OnUnload();
  EXPECT_FALSE(state().stop_requested);
}

// The same logic with the real run on the fake file system.
class MainWindowRunTest : public ::testing::Test {
 protected:
  // The module has 41 lines, one attribute line and 40 assignments, which gives the run enough
  // work to yield the five times that the stop test relies on. The browse click leaves the module
  // selected, so each test can press Start at once.
  MainWindowRunTest() {
    std::string module = "Attribute VB_Name = \"Module1\"\r\n";
    for (int i = 0; i < 40; ++i) module += "x = " + std::to_string(i) + "\r\n";
    files.AddFile("C:\\Work\\Module1.bas", module);
    logic.OnLoad();
    view.dialog_answers = {"C:\\Work\\Module1.bas"};
    logic.OnFileOpenClick();
  }

  FakeView view;
  FakeFileSystem files;
  FakeTempFiles temp{files};
  FakeClock clock;
  FakeViewer viewer;
  // No run function is passed here, unlike in MainWindowTest, so Start uses the logic's own
  // default run.
  MainWindowLogic logic{view, RunServices{files, temp, clock, viewer}};
};

TEST_F(MainWindowRunTest, AFinishedRunOpensItsReportAndReturnsToIdle) {
  logic.OnChoiceClick(1);
  ASSERT_EQ(viewer.opened.size(), 1u);
  ASSERT_EQ(temp.created.size(), 1u);
  // The viewer must get the very temporary file that the run created, so the report's path is
  // compared and not just the number of calls.
  EXPECT_EQ(viewer.opened[0], temp.created[0]);
  const std::optional<std::string> report = files.Content(temp.created[0]);
  ASSERT_TRUE(report.has_value());
  EXPECT_NE(report->find("Module1.bas"), std::string::npos);
  // The notice written at load is already in the history, and a progress call adds two entries, so
  // more than two shows that the label was used during the run.
  EXPECT_GT(view.text_history[ids::kLblDisclaimer].size(), 2u);
  EXPECT_EQ(view.texts[ids::kLblDisclaimer], kNotice);
  EXPECT_EQ(view.texts[ids::kCmdChoice1], "Start");
  EXPECT_FALSE(view.hourglass);
}

TEST_F(MainWindowRunTest, AStopPressDuringTheRunOpensNoViewer) {
  view.on_yield = [&](long yields) {
    // Tested for equality so that the press comes once, at the fifth yield. With a
    // greater-or-equal test every later yield would press the button again.
    if (yields == 5) logic.OnChoiceClick(1);
  };
  logic.OnChoiceClick(1);
  EXPECT_GE(view.yields, 5);
  EXPECT_TRUE(viewer.opened.empty());
  // A stopped run has already created its report file; what it leaves out is opening the viewer.
  ASSERT_EQ(temp.created.size(), 1u);
  EXPECT_EQ(files.Content(temp.created[0])->find("NOTE:"), std::string::npos);
  EXPECT_EQ(view.texts[ids::kCmdChoice1], "Start");
  EXPECT_TRUE(view.Enabled(ids::kCmdChoice2));
  EXPECT_FALSE(logic.state().aborted);
  EXPECT_FALSE(logic.state().stop_requested);
}

// Both runs read the same module, so their closing blocks must match. A total carried over from
// the first run would show up as a difference in the second.
TEST_F(MainWindowRunTest, TheNextRunStartsItsGrandTotalAtZero) {
  logic.OnChoiceClick(1);
  const std::string first = *files.Content(temp.created[0]);
  // The fixture's single answer was used up by its own browse click, so the second selection needs
  // a new one.
  view.dialog_answers = {"C:\\Work\\Module1.bas"};
  logic.OnFileOpenClick();
  logic.OnChoiceClick(1);
  ASSERT_EQ(temp.created.size(), 2u);
  const std::string second = *files.Content(temp.created[1]);
  // The closing block, from its rule to the end.
  const auto tail = [](const std::string& report) {
    return report.substr(report.rfind("=========="));
  };
  // Checked before tail is called, because substr throws std::out_of_range when rfind has found
  // nothing.
  ASSERT_NE(first.rfind("=========="), std::string::npos);
  EXPECT_EQ(tail(first), tail(second));
}

// A control is placed relative to its container, so AbsoluteTwips has to add the container's
// offset to get its place in the window. Width and height are not affected by that.
TEST(MainWindowLayout, FramedControlsSitAtTheirContainersOffset) {
  struct Case {
    int id;
    TwipsRect expected;
  };
  const Case cases[] = {
      {ids::kLabel1, {840, 120, 5295, 735}},
      {ids::kTxtFilename, {240, 1320, 5175, 285}},
      {ids::kChkFilterOptions0, {480, 2040, 1935, 255}},
      {ids::kLblTypeOfCode, {480, 2880, 2295, 615}},
      {ids::kOptTypeOfCode1, {3720, 2280, 1335, 255}},
      {ids::kCmdChoice2, {5400, 3000, 615, 615}},
  };
  for (const Case& c : cases) {
    const ControlEntry* entry = FindControl(c.id);
    ASSERT_NE(entry, nullptr) << c.id;
    const TwipsRect rect = AbsoluteTwips(*entry);
    EXPECT_EQ(rect.left, c.expected.left) << c.id;
    EXPECT_EQ(rect.top, c.expected.top) << c.id;
    EXPECT_EQ(rect.width, c.expected.width) << c.id;
    EXPECT_EQ(rect.height, c.expected.height) << c.id;
  }
}

TEST(MainWindowLayout, ControlsAreCreatedInTabOrderWithTheFramesBelowThem) {
  const std::vector<const ControlEntry*> order = CreationOrder();
  // Equal sizes make sure that no entry of the layout is dropped or created twice before the order
  // itself is compared.
  ASSERT_EQ(order.size(), MainWindowLayout().size());
  std::vector<int> ids_in_order;
  for (const ControlEntry* entry : order) ids_in_order.push_back(entry->id);
  const std::vector<int> expected = {
      ids::kLabel1,
      ids::kCmdChoice2,
      ids::kCmdChoice1,
      ids::kChkFilterOptions2,
      ids::kChkFilterOptions1,
      ids::kChkFilterOptions0,
      ids::kCmdFileOpen,
      ids::kTxtFilename,
      ids::kLabel2,
      ids::kPicture1,
      ids::kCmdChoice0,
      ids::kLblTypeOfCode,
      ids::kOptTypeOfCode0,
      ids::kOptTypeOfCode1,
      ids::kLblDisclaimer,
      ids::kLabel4,
      ids::kFrame1,
      ids::kFrame2,
      ids::kFraMain,
  };
  EXPECT_EQ(ids_in_order, expected);
}

// An inch has 1440 twips, so 96 dots per inch means 15 twips a pixel, 120 means 12 and 144 means
// 10. Thus 6255 / 12 = 521.25 gives 521, and 495 / 10 = 49.5 gives 50.
TEST(MainWindowLayout, TwipsBecomePixelsAtTheScreensResolution) {
  struct Case {
    int twips;
    int dots_per_inch;
    int pixels;
  };
  const Case cases[] = {
      {6255, 96, 417}, {4905, 96, 327}, {6255, 120, 521}, {495, 144, 50}, {255, 96, 17}};
  for (const Case& c : cases) {
    EXPECT_EQ(TwipsToPixels(c.twips, TwipsPerPixel(c.dots_per_inch)), c.pixels)
        << c.twips << " at " << c.dots_per_inch;
  }
}

// The free space is halved in whole twips before it becomes pixels. In the last case 400 - 423 =
// -23 pixels are -345 twips, which halve to -172 toward zero, or -11.47 pixels, giving -11.
TEST(MainWindowLayout, CentringHalvesTheFreeTwipsTowardZero) {
  struct Case {
    int screen, outer, dots_per_inch, edge;
  };
  const Case cases[] = {
      {1024, 423, 96, 300},  // 9015 free twips halve to 4507: 300.47 pixels
      {1024, 424, 96, 300},
      {768, 355, 96, 206},
      {400, 423, 96, -11},  // larger than the screen: a negative edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentredEdge(c.screen, c.outer, TwipsPerPixel(c.dots_per_inch)), c.edge)
        << c.screen << " " << c.outer;
  }
}

// A boundary is due at any time and also restarts the interval. After the boundary at 5009 a loop
// check at 5018 is only 9 ticks later and is refused, although 18 have passed since the last loop
// check that was due; 5019 is the full 10.
TEST(YieldThrottle, LoopChecksPumpOncePerIntervalAndBoundariesAlways) {
  YieldThrottle throttle(10);
  EXPECT_TRUE(throttle.Due(YieldPoint::kInLoop, 5000));  // the first look pumps
  EXPECT_FALSE(throttle.Due(YieldPoint::kInLoop, 5000));
  EXPECT_FALSE(throttle.Due(YieldPoint::kInLoop, 5009));
  EXPECT_TRUE(throttle.Due(YieldPoint::kBoundary, 5009));
  EXPECT_FALSE(throttle.Due(YieldPoint::kInLoop, 5018));
  EXPECT_TRUE(throttle.Due(YieldPoint::kInLoop, 5019));
  EXPECT_FALSE(throttle.Due(YieldPoint::kInLoop, 5020));
}

// Ten ticks after 0xFFFFFFFA the 32-bit counter stands at 4. The count 3 is 9 ticks later and not
// yet due. Elapsed time must come from an unsigned difference, as comparing the counts directly
// would go wrong after the wrap.
TEST(YieldThrottle, KeepsPumpingAcrossTheTickCountersWrap) {
  YieldThrottle throttle(10);
  EXPECT_TRUE(throttle.Due(YieldPoint::kInLoop, 0xFFFFFFFAu));
  EXPECT_FALSE(throttle.Due(YieldPoint::kInLoop, 0xFFFFFFFFu));
  EXPECT_FALSE(throttle.Due(YieldPoint::kInLoop, 3));
  EXPECT_TRUE(throttle.Due(YieldPoint::kInLoop, 4));
}

TEST(DialogFilter, PartsBecomeNulSeparatedWithTwoNulsAtTheEnd) {
  using namespace std::string_literals;
  // The s suffix keeps the literal's full length; as a plain C string it would end at the first
  // NUL. Both final NULs are written out because the literal's own terminator is not part of the
  // std::string.
  EXPECT_EQ(DialogFilter("All Files (*.*)|*.*"), "All Files (*.*)\0*.*\0\0"s);
  // A bar at the end adds no empty part: the result ends in the same two NULs as a filter without
  // one.
  EXPECT_EQ(DialogFilter("A|*.a;*.b|All files (*.*)|*.*|"),
            "A\0*.a;*.b\0All files (*.*)\0*.*\0\0"s);
  EXPECT_EQ(DialogFilter(""), "\0\0"s);
}

}  // namespace
}  // namespace quorvik::app
