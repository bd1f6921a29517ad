/*
 * Finds windows by class, text or control id, and reads their text through messages that carry a
 * time limit. The enumerators first collect handles into a vector; the searches then test that
 * list in order and stop at the first match. The list is a snapshot, so a window in it can be gone
 * by the time it is tested.
 */
#include "windows_find.h"

#include <cstdlib>

namespace driver {
namespace {

constexpr UINT kAnswerTimeoutMs = 2000;

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM out) {
  if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(out)->push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM out) {
  reinterpret_cast<std::vector<HWND>*>(out)->push_back(hwnd);
  return TRUE;
}

}  // namespace

bool TextMatches(const std::string& pattern, const std::string& text) {
  if (pattern == "*") return true;
  if (!pattern.empty() && pattern[0] == '~')
    return text.find(pattern.substr(1)) != std::string::npos;
  return pattern == text;
}

std::string ClassOf(HWND hwnd) {
  char name[256] = {};
  const int length = GetClassNameA(hwnd, name, sizeof name);
  return std::string(name, length > 0 ? length : 0);
}

std::string ReadText(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                           &length)) {
    // For a window of another process, GetWindowTextA takes the caption the system keeps, without
    // sending the window a message.
    char caption[1024] = {};
    const int got = GetWindowTextA(hwnd, caption, sizeof caption);
    return std::string(caption, got > 0 ? got : 0);
  }
  // The extra byte holds the terminator WM_GETTEXT writes: a length of 5 gives a buffer of 6, 5
  // are reported copied, and the resize drops the sixth. A timeout here leaves copied at 0 and the
  // result empty.
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &copied);
  text.resize(copied <= length ? copied : length);
  return text;
}

DWORD ProcessOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

HWND FindTopLevel(const std::string& class_pattern, const std::string& title_pattern) {
  for (HWND hwnd : TopLevelWindows()) {
    // The class is tested first, which spares windows of another class the messages ReadText
    // sends.
    if (TextMatches(class_pattern, ClassOf(hwnd)) && TextMatches(title_pattern, ReadText(hwnd)))
      return hwnd;
  }
  return nullptr;
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

HWND FindControl(HWND parent, int id) {
  if (id == 0) return parent;
  for (HWND child : Descendants(parent)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

HWND FindControlByClass(HWND parent, const std::string& class_pattern,
                        const std::string& text_pattern) {
  for (HWND child : Descendants(parent)) {
    if (TextMatches(class_pattern, ClassOf(child)) && TextMatches(text_pattern, ReadText(child)))
      return child;
  }
  return nullptr;
}

HWND ParseHandle(const std::string& text) {
  // Base 0 accepts the 0x prefix as well as plain decimal; text that is no number gives the null
  // handle.
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(text.c_str(), nullptr, 0)));
}

std::string FormatHandle(HWND hwnd) {
  char text[32];
  wsprintfA(text, "0x%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
  return text;
}

}  // namespace driver
