// The main window's behaviour, free of Win32: the run state it owns, its
// event handlers and the return to idle, driving a MainView.
#pragma once

#include <functional>
#include <string>

#include "app/main_view.h"
#include "run/engine.h"
#include "run/platform.h"
#include "run/run_state.h"

namespace quorvik::app {

// Open-file flags: OFN_HIDEREADONLY, OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST
// and OFN_LONGNAMES; without OFN_NOCHANGEDIR, so a pick moves the working
// folder to the file's folder.
inline constexpr unsigned long kOpenFileFlags = 0x201804;

// The file services a run needs besides the window.
struct RunServices {
  FileSystem& files;
  TempFiles& temp;
  Clock& clock;
  Viewer& viewer;
};

class MainWindowLogic {
 public:
  using RunFunction = std::function<void(Engine&)>;

  // run is called for a Start press; StartRun unless a test says otherwise.
  MainWindowLogic(MainView& view, RunServices services, RunFunction run = {});

  void OnLoad();
  void OnTypeOfCodeClick(int index);
  void OnFilterOptionsClick(int index);
  void OnFileOpenClick();
  void OnChoiceClick(int index);
  // The window is going away for a reason other than the user's close: a
  // run in progress is asked to stop, so that it ends without a viewer.
  void OnUnload();

  // The full path of an earlier report, or the empty text on a cancel.
  std::string BrowseForReport();
  void ReturnToIdle();

  RunState& state() { return state_; }
  // True from a Start press until its run has returned.
  bool RunInProgress() const { return run_in_progress_; }

 private:
  // False when the press ends without the return to idle.
  bool OnStartStopPress();
  void StartPress();
  std::string ChooseFileToProcess();

  MainView& view_;
  RunState state_;
  Platform platform_;
  Engine engine_;
  RunFunction run_;
  bool run_in_progress_ = false;
};

// The caption "Quorvik v<major>.<minor>".
std::string MainWindowCaption(int major, int minor);

}  // namespace quorvik::app
