/*
 * Runs the thread's messages through one shared dispatch step, so dialog keys work alike in the
 * main loop and inside long work.
 */
#include "app/message_pump_win32.h"

namespace quorvik::app {
namespace {

void Dispatch(HWND dialog_window, MSG& message) {
  if (dialog_window != nullptr && IsWindow(dialog_window) &&
      IsDialogMessageA(dialog_window, &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

}  // namespace

void PumpWaitingMessages(HWND dialog_window) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // PeekMessageA has already removed the quit message, so it is posted again with the same
      // exit code.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(dialog_window, message);
  }
}

int RunMessageLoop(HWND dialog_window) {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) Dispatch(dialog_window, message);
  return static_cast<int>(message.wParam);
}

}  // namespace quorvik::app
