// Shutdown: closing every window of the program and ending the process.
#pragma once

#include "app/win32.h"

namespace quorvik::app {

// The window class of the program's own windows.
inline constexpr char kFormClass[] = "ThunderRT6FormDC";

// Sent by UnloadAllForms to each window: close and release yourself, for
// the program's own reasons.
inline constexpr UINT kUnloadMessage = WM_APP + 1;

// Hides, then closes and releases every window of the program.
void UnloadAllForms();

// UnloadAllForms, then ends the process at once.
[[noreturn]] void TerminateApplication();

}  // namespace quorvik::app
