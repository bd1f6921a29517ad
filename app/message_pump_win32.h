// Handling the window messages that are waiting, from inside long work.
#pragma once

#include "app/win32.h"

namespace quorvik::app {

// Handles every message waiting in the thread's queue, the keyboard ones
// through the dialog window's navigation, then returns. A quit request is
// left in the queue for the main loop.
void PumpWaitingMessages(HWND dialog_window);

// The main loop: until the quit request; answers its exit code.
int RunMessageLoop(HWND dialog_window);

}  // namespace quorvik::app
