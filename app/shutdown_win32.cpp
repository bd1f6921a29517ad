/*
 * Ends the program by gathering the calling thread's windows of the form class, then hiding each
 * one and sending it the unload message before the process exits.
 */
#include "app/shutdown_win32.h"

#include <array>
#include <cstring>
#include <vector>

namespace quorvik::app {
namespace {

BOOL CALLBACK CollectForm(HWND window, LPARAM found) {
  std::array<char, 64> name{};
  GetClassNameA(window, name.data(), static_cast<int>(name.size()));
  if (std::strcmp(name.data(), kFormClass) == 0) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

}  // namespace

void UnloadAllForms() {
  std::vector<HWND> forms;
  EnumThreadWindows(GetCurrentThreadId(), CollectForm, reinterpret_cast<LPARAM>(&forms));
  for (HWND form : forms) {
    // Unloading one form may already have destroyed another in the list.
    if (!IsWindow(form)) continue;
    ShowWindow(form, SW_HIDE);
    SendMessageA(form, kUnloadMessage, 0, 0);
  }
}

void TerminateApplication() {
  UnloadAllForms();
  ExitProcess(0);
}

}  // namespace quorvik::app
