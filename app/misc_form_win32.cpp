/*
 * Answers the window utility class's host calls and form measurements with Win32. Handles travel
 * as integers and are cast back at each call; lengths are pixels on the Win32 side and twips on
 * the other, converted with the screen's resolution. Event handling goes to the message pump, and
 * constructing the host both creates the running-instance mark and finds out whether it existed
 * before.
 */
#include "app/misc_form_win32.h"

#include <cmath>
#include <utility>

#include "app/layout.h"
#include "app/message_pump_win32.h"

namespace quorvik::app {
namespace {

// The name of the mark every running instance holds.
constexpr char kInstanceMark[] = "Quorvik.RunningInstance";

HWND AsWindow(std::intptr_t handle) { return reinterpret_cast<HWND>(handle); }

// Asks the screen afresh at each call; at 96 dots per inch the answer is 15, from 1440 twips to
// the inch.
double ScreenTwipsPerPixel(int axis) { return TwipsPerPixel(ScreenContext().DotsPerInch(axis)); }

WINDOWPLACEMENT ToNative(const WindowPlacement& placement) {
  WINDOWPLACEMENT native{};
  native.length = placement.length;
  native.flags = placement.flags;
  native.showCmd = placement.showCmd;
  native.ptMinPosition = {placement.min_position[0], placement.min_position[1]};
  native.ptMaxPosition = {placement.max_position[0], placement.max_position[1]};
  native.rcNormalPosition = {placement.normal_position[0], placement.normal_position[1],
                             placement.normal_position[2], placement.normal_position[3]};
  return native;
}

WindowPlacement FromNative(const WINDOWPLACEMENT& native) {
  WindowPlacement placement;
  placement.length = native.length;
  placement.flags = native.flags;
  placement.showCmd = native.showCmd;
  placement.min_position[0] = native.ptMinPosition.x;
  placement.min_position[1] = native.ptMinPosition.y;
  placement.max_position[0] = native.ptMaxPosition.x;
  placement.max_position[1] = native.ptMaxPosition.y;
  placement.normal_position[0] = native.rcNormalPosition.left;
  placement.normal_position[1] = native.rcNormalPosition.top;
  placement.normal_position[2] = native.rcNormalPosition.right;
  placement.normal_position[3] = native.rcNormalPosition.bottom;
  return placement;
}

}  // namespace

// GetLastError must be read straight after CreateMutexA, before another call can change it, so
// instance_mark_ has to be declared directly before previous_instance_: members initialise in
// declaration order. The system keeps the name while some process holds a handle, and a second
// creation succeeds with ERROR_ALREADY_EXISTS. FALSE leaves the mutex unowned; its existence is
// what counts.
Win32MiscFormHost::Win32MiscFormHost(std::string app_title)
    : instance_mark_(CreateMutexA(nullptr, FALSE, kInstanceMark)),
      previous_instance_(GetLastError() == ERROR_ALREADY_EXISTS),
      app_title_(std::move(app_title)) {}

LocalTime Win32MiscFormHost::Now() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth,  now.wDay,    now.wDayOfWeek,
          now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

std::uint32_t Win32MiscFormHost::TickCount() { return GetTickCount(); }

// GetActiveWindow is null when this thread has no active window; the pump then dispatches without
// dialog keys.
void Win32MiscFormHost::DoEvents() { PumpWaitingMessages(GetActiveWindow()); }

std::intptr_t Win32MiscFormHost::FindTopWindow(const std::string& window_class,
                                               const std::string& caption) {
  return reinterpret_cast<std::intptr_t>(FindWindowA(window_class.c_str(), caption.c_str()));
}

// The record goes both ways: Windows checks the length and fills in the rest. The equal sizes make
// the caller's length valid for the native type.
std::int32_t Win32MiscFormHost::ReadPlacement(std::intptr_t window, WindowPlacement& placement) {
  static_assert(sizeof(WINDOWPLACEMENT) == sizeof(WindowPlacement));
  WINDOWPLACEMENT native = ToNative(placement);
  const BOOL result = GetWindowPlacement(AsWindow(window), &native);
  placement = FromNative(native);
  return result;
}

std::int32_t Win32MiscFormHost::ApplyPlacement(std::intptr_t window,
                                               const WindowPlacement& placement) {
  const WINDOWPLACEMENT native = ToNative(placement);
  const BOOL result = SetWindowPlacement(AsWindow(window), &native);
  // Wine places no window of another process, but sets its show state.
  if (!result) ShowWindow(AsWindow(window), static_cast<int>(placement.showCmd));
  // Still the answer of SetWindowPlacement, so 0 is returned even when the fallback above was
  // used.
  return result;
}

std::int32_t Win32MiscFormHost::BringToFront(std::intptr_t window) {
  return SetForegroundWindow(AsWindow(window));
}

// With revert false Windows gives a menu that may be changed for this window alone; with true it
// restores the standard menu and returns null.
std::intptr_t Win32MiscFormHost::SystemMenu(std::intptr_t window, bool revert) {
  return reinterpret_cast<std::intptr_t>(GetSystemMenu(AsWindow(window), revert ? TRUE : FALSE));
}

int Win32MiscFormHost::MenuItemCount(std::intptr_t menu) {
  return GetMenuItemCount(reinterpret_cast<HMENU>(menu));
}

std::int32_t Win32MiscFormHost::RemoveMenuItem(std::intptr_t menu, std::uint32_t position,
                                               std::uint32_t flags) {
  return RemoveMenu(reinterpret_cast<HMENU>(menu), position, flags);
}

std::int32_t Win32MiscFormHost::RedrawMenuBar(std::intptr_t window) {
  return DrawMenuBar(AsWindow(window));
}

std::int32_t Win32MiscFormHost::SetStackingOrder(std::intptr_t window, std::intptr_t insert_after,
                                                 int x, int y, int width, int height,
                                                 std::uint32_t flags) {
  return SetWindowPos(AsWindow(window), AsWindow(insert_after), x, y, width, height, flags);
}

double Win32MiscFormHost::TwipsPerPixelX() { return ScreenTwipsPerPixel(LOGPIXELSX); }
double Win32MiscFormHost::TwipsPerPixelY() { return ScreenTwipsPerPixel(LOGPIXELSY); }

// Outer width, frame included: 400 pixels at 15 twips give 6000.
double Win32Form::Width() {
  RECT rect;
  GetWindowRect(window_, &rect);
  return (rect.right - rect.left) * ScreenTwipsPerPixel(LOGPIXELSX);
}

double Win32Form::Height() {
  RECT rect;
  GetWindowRect(window_, &rect);
  return (rect.bottom - rect.top) * ScreenTwipsPerPixel(LOGPIXELSY);
}

// Rounds to the nearest pixel: 11400 twips at 15 per pixel give 760. Size, stacking order and
// activation stay as they are.
void Win32Form::Move(double left_twips, double top_twips) {
  const int left = static_cast<int>(std::lround(left_twips / ScreenTwipsPerPixel(LOGPIXELSX)));
  const int top = static_cast<int>(std::lround(top_twips / ScreenTwipsPerPixel(LOGPIXELSY)));
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Measures the inner area, without the frame. A character counts as 120 twips across, so 480
// pixels at 15 give 7200 twips or 60 characters.
double Win32Form::ScaleWidth() {
  RECT inner;
  GetClientRect(window_, &inner);
  const double twips = (inner.right - inner.left) * ScreenTwipsPerPixel(LOGPIXELSX);
  return scale_mode_ == kScaleCharacters ? twips / 120.0 : twips;
}

void Win32Form::SetCaption(const std::string& caption) { SetWindowTextA(window_, caption.c_str()); }

}  // namespace quorvik::app
