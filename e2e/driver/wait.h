// Waiting on a condition: it is tested every 50 ms until it holds or the
// time-out has passed. Nothing waits a fixed time.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

namespace driver {

inline constexpr DWORD kPollMs = 50;

template <typename Condition>
bool WaitFor(int timeout_ms, Condition condition) {
  const DWORD start = GetTickCount();
  while (true) {
    if (condition()) return true;
    if (static_cast<int>(GetTickCount() - start) >= timeout_ms) return false;
    Sleep(kPollMs);
  }
}

inline int ParseInt(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 0));
}

}  // namespace driver
