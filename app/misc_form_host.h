// The platform operations the window utility class relies on. The Win32
// build answers them with the named system calls; the tests with fakes.
#pragma once

#include <cstdint>
#include <string>

#include "run/platform.h"

namespace quorvik::app {

// The Windows record of a window's show state and positions, 44 bytes.
struct WindowPlacement {
  std::uint32_t length = 0;
  std::uint32_t flags = 0;
  std::uint32_t showCmd = 0;
  std::int32_t min_position[2] = {0, 0};
  std::int32_t max_position[2] = {0, 0};
  std::int32_t normal_position[4] = {0, 0, 0, 0};
};
static_assert(sizeof(WindowPlacement) == 44);

inline constexpr std::uint32_t kShowNormal = 1;     // SW_SHOWNORMAL
inline constexpr std::uint32_t kShowMinimized = 2;  // SW_SHOWMINIMIZED

class MiscFormHost {
 public:
  virtual ~MiscFormHost() = default;
  // The local date and time.
  virtual LocalTime Now() = 0;
  // Milliseconds since the system started (GetTickCount); wraps after
  // about 49.7 days.
  virtual std::uint32_t TickCount() = 0;
  // Lets pending window messages be handled, then returns.
  virtual void DoEvents() = 0;

  // True when another instance of the program started before this one
  // still runs.
  virtual bool PrevInstance() = 0;
  // The title under which the program as a whole is known.
  virtual std::string AppTitle() = 0;
  virtual void SetAppTitle(const std::string& title) = 0;

  // FindWindowA: a top-level window of that class and caption, or 0.
  virtual std::intptr_t FindTopWindow(const std::string& window_class,
                                      const std::string& caption) = 0;
  virtual std::int32_t ReadPlacement(std::intptr_t window, WindowPlacement& placement) = 0;
  virtual std::int32_t ApplyPlacement(std::intptr_t window, const WindowPlacement& placement) = 0;
  virtual std::int32_t BringToFront(std::intptr_t window) = 0;

  // GetSystemMenu, GetMenuItemCount, RemoveMenu, DrawMenuBar.
  virtual std::intptr_t SystemMenu(std::intptr_t window, bool revert) = 0;
  virtual int MenuItemCount(std::intptr_t menu) = 0;
  virtual std::int32_t RemoveMenuItem(std::intptr_t menu, std::uint32_t position,
                                      std::uint32_t flags) = 0;
  virtual std::int32_t RedrawMenuBar(std::intptr_t window) = 0;

  // SetWindowPos.
  virtual std::int32_t SetStackingOrder(std::intptr_t window, std::intptr_t insert_after, int x,
                                        int y, int width, int height, std::uint32_t flags) = 0;
  // GetSystemMetrics.
  virtual int SystemMetric(int index) = 0;
  virtual double TwipsPerPixelX() = 0;
  virtual double TwipsPerPixelY() = 0;
};

}  // namespace quorvik::app
