/*
 * Sends pointer clicks to screen points and character messages to edit controls. A click runs
 * through Pointer::ClickAt, which pauses if a double click could result, has MoveTo confirm the
 * pointer's arrival, then sends button down and up through SendMouse. CenterOf and
 * FindCaptionButton supply points to aim at, and ReachableAt tells beforehand which window a click
 * there would hit.
 */
#include "input.h"

#include <cstdlib>

#include "wait.h"

namespace driver {
namespace {

// Each event carries the point itself, so that no late pointer motion can
// move the click elsewhere.
void SendMouse(POINT point, DWORD flags) {
  const LONG width = GetSystemMetrics(SM_CXSCREEN);
  const LONG height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute mouse coordinates divide the screen into 65536 steps. Rounding up makes the way back
  // hit the same pixel: on a width of 1920, x = 100 gives 3414, which maps back to 100, while 3413
  // would map to 99.
  input.mi.dx = (point.x * 65536 + width - 1) / width;
  input.mi.dy = (point.y * 65536 + height - 1) / height;
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

LRESULT HitTest(HWND window, POINT point) {
  DWORD_PTR hit = HTNOWHERE;
  SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y), SMTO_ABORTIFHUNG, 2000,
                      &hit);
  return static_cast<LRESULT>(hit);
}

}  // namespace

POINT CenterOf(HWND hwnd) {
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool MoveTo(POINT point) {
  SendMouse(point, 0);
  for (int attempt = 0; attempt < 40; ++attempt) {
    POINT now = {};
    GetCursorPos(&now);
    if (now.x == point.x && now.y == point.y) return true;
    Sleep(5);
  }
  return false;
}

bool Pointer::ClickAt(POINT point) {
  const bool close_by = std::abs(point.x - last_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                        std::abs(point.y - last_.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
  // With a double-click time of 500 ms the pause is 550; a nearby click 200 ms after the last one
  // sleeps 350. The unsigned subtraction stays right when the tick count wraps.
  const DWORD pause = GetDoubleClickTime() + kPollMs;
  const DWORD since = GetTickCount() - last_time_;
  if (close_by && since < pause) Sleep(pause - since);
  if (!MoveTo(point)) return false;
  SendMouse(point, MOUSEEVENTF_LEFTDOWN);
  SendMouse(point, MOUSEEVENTF_LEFTUP);
  last_ = point;
  last_time_ = GetTickCount();
  return true;
}

bool ReachableAt(HWND target, POINT point, HWND* covering) {
  HWND hit = WindowFromPoint(point);
  *covering = hit;
  if (hit == nullptr) return false;
  if (hit == target || IsChild(target, hit)) return true;
  return GetAncestor(hit, GA_ROOT) == GetAncestor(target, GA_ROOT);
}

void TypeInto(HWND edit, const std::string& text) {
  for (const char c : text) {
    // The cast keeps bytes above 0x7f from being sign-extended into a wrong character code.
    PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
}

bool FindCaptionButton(HWND window, LRESULT hit_code, POINT* point) {
  RECT rect = {};
  if (!GetWindowRect(window, &rect)) return false;
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const int frame = GetSystemMetrics(SM_CYFIXEDFRAME);
  const int y = rect.top + frame + caption / 2;
  // Coming from the right in steps of 2, the first hit lies at the button's right edge or one
  // pixel inside it; the inner loop then walks to the left edge.
  for (int x = rect.right - 2; x > rect.left; x -= 2) {
    if (HitTest(window, {x, y}) == hit_code) {
      // Aim at the middle of the button, not at its edge.
      int left = x;
      while (left > rect.left && HitTest(window, {left - 1, y}) == hit_code) --left;
      *point = {(left + x) / 2, y};
      return true;
    }
  }
  return false;
}

}  // namespace driver
