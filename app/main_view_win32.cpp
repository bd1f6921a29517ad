// The main window's view operations: what the logic and the runs ask of
// the controls.
#include <vector>

#include "app/control_ids.h"
#include "app/main_window_win32.h"
#include "app/message_pump_win32.h"
#include "app/shutdown_win32.h"
#include "host/process_win32.h"

namespace quorvik::app {
namespace {

UINT MessageStyle(const Message& message) {
  const UINT icon = message.icon == MessageIcon::kCritical ? MB_ICONERROR : MB_ICONINFORMATION;
  const UINT buttons = message.buttons == MessageButtons::kOkCancel ? MB_OKCANCEL : MB_OK;
  return icon | buttons;
}

std::string WindowText(HWND window) {
  std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

}  // namespace

MessageAnswer MainWindow::ShowMessage(const Message& message) {
  ApplyProgress();
  const int answer = MessageBoxA(IsWindow(window_) ? window_ : nullptr, message.text.c_str(),
                                 message.title.c_str(), MessageStyle(message));
  return answer == IDCANCEL ? MessageAnswer::kCancel : MessageAnswer::kOk;
}

void MainWindow::Yield(YieldPoint point) {
  const std::uint32_t now = GetTickCount();
  if (!throttle_.Due(point, now)) return;
  if (progress_ && notice_throttle_.Due(YieldPoint::kInLoop, now)) ApplyProgress();
  PumpWaitingMessages(window_);
}

void MainWindow::ShowProgress(const std::string& text) {
  // Like a label that paints when events are handled, the notice takes the
  // latest text at the next look at the queue: changing the control for
  // every module would cost a run of small modules more than counting them.
  progress_ = text;
}

void MainWindow::ApplyProgress() {
  if (!progress_) return;
  HWND notice = Control(ids::kLblDisclaimer);
  // One paint for the change, made by the pump that follows.
  SendMessageA(notice, WM_SETREDRAW, FALSE, 0);
  SetWindowTextA(notice, "");
  SetWindowTextA(notice, progress_->c_str());
  progress_.reset();
  SetNoticeStyle(true, true);
  SendMessageA(notice, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(notice, nullptr, TRUE);
}

void MainWindow::SetDefaultPointer() {
  busy_ = false;
  SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
}

void MainWindow::SetHourglass() {
  busy_ = true;
  SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
}

void MainWindow::EnableReviewButton() { SetEnabled(ids::kCmdChoice0, true); }

void MainWindow::SetText(int id, const std::string& text) {
  if (id == ids::kLblDisclaimer) progress_.reset();
  SetWindowTextA(Control(id), text.c_str());
}

std::string MainWindow::Text(int id) { return WindowText(Control(id)); }

void MainWindow::SetToolTip(int id, const std::string& text) {
  if (tips_) tips_->Set(Control(id), text);
}

void MainWindow::SetEnabled(int id, bool enabled) { EnableWindow(Control(id), enabled); }

void MainWindow::SetChecked(int id, bool checked) {
  SendMessageA(Control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool MainWindow::IsChecked(int id) {
  return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::SetNoticeStyle(bool centred, bool bold) {
  HWND notice = Control(ids::kLblDisclaimer);
  const LONG style = GetWindowLongA(notice, GWL_STYLE);
  const LONG wanted = (style & ~LONG(SS_TYPEMASK)) | (centred ? SS_CENTER : SS_LEFT);
  if (wanted != style) SetWindowLongA(notice, GWL_STYLE, wanted);
  HFONT font = bold ? resources_.default_bold.get() : resources_.default_font.get();
  if (reinterpret_cast<HFONT>(SendMessageA(notice, WM_GETFONT, 0, 0)) != font) {
    SendMessageA(notice, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  InvalidateRect(notice, nullptr, TRUE);
}

void MainWindow::SetWindowCaption(const std::string& caption) {
  SetWindowTextA(window_, caption.c_str());
}

void MainWindow::ShowMainWindow() {
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

std::optional<std::string> MainWindow::ShowOpenDialog(const FileDialogRequest& request) {
  return dialog_.Show(window_, request);
}

// A viewer that cannot be started leaves the window as it was: the report
// the user picked is still there to open another way.
void MainWindow::StartProgram(const std::string& command_line) {
  win32::StartProgram(command_line);
}

void MainWindow::Terminate() { TerminateApplication(); }

}  // namespace quorvik::app
