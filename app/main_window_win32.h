// The main window (frmMain, as the program's other parts name it) on Win32:
// creates the window and its controls, routes messages to the window's
// logic and carries out what the logic asks of its view.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/main_window_logic.h"
#include "app/open_dialog_win32.h"
#include "app/tool_tips_win32.h"
#include "app/win32.h"
#include "app/window_resources_win32.h"
#include "app/yield_throttle.h"

namespace quorvik::app {

class MainWindow final : public MainView {
 public:
  // Creates the window (Initialize: centred on the screen) and loads it
  // (Load: set up and shown).
  MainWindow(HINSTANCE instance, RunServices services);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND handle() const { return window_; }

  // The run's side of the window.
  MessageAnswer ShowMessage(const Message& message) override;
  void Yield(YieldPoint point) override;
  void ShowProgress(const std::string& text) override;
  void SetDefaultPointer() override;
  void EnableReviewButton() override;

  // The logic's side.
  void SetText(int id, const std::string& text) override;
  std::string Text(int id) override;
  void SetToolTip(int id, const std::string& text) override;
  void SetEnabled(int id, bool enabled) override;
  void SetChecked(int id, bool checked) override;
  bool IsChecked(int id) override;
  void SetNoticeStyle(bool centred, bool bold) override;
  void SetWindowCaption(const std::string& caption) override;
  void SetHourglass() override;
  void ShowMainWindow() override;
  std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request) override;
  void StartProgram(const std::string& command_line) override;
  void Terminate() override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Create();
  void Initialize();
  void OnCommand(int id, int code);
  void OnActivate(bool active, bool minimised);
  LRESULT OnControlColour(UINT message, HDC dc, HWND control);
  // The close of the window: cause 0 is the user's close.
  void QueryUnload(int cause);
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  // Puts the latest progress text into the notice label.
  void ApplyProgress();

  HINSTANCE instance_;
  HWND window_ = nullptr;
  int dots_per_inch_x_ = 96;
  int dots_per_inch_y_ = 96;
  WindowResources resources_;
  std::unique_ptr<ToolTips> tips_;
  OpenFileDialog dialog_;
  YieldThrottle throttle_;
  // The progress text changes the label at most this often.
  YieldThrottle notice_throttle_{50};
  bool busy_ = false;
  std::optional<std::string> progress_;  // not yet in the notice label
  HWND focus_ = nullptr;                 // the control that had the focus when the window lost it
  MainWindowLogic logic_;
};

}  // namespace quorvik::app
