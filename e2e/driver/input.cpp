#include "input.h"

namespace driver {
namespace {

void SendMouseButton(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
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
  SetCursorPos(point.x, point.y);
  for (int attempt = 0; attempt < 40; ++attempt) {
    POINT now = {};
    GetCursorPos(&now);
    if (now.x == point.x && now.y == point.y) return true;
    Sleep(5);
  }
  return false;
}

bool ClickAt(POINT point) {
  if (!MoveTo(point)) return false;
  SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  SendMouseButton(MOUSEEVENTF_LEFTUP);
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
    PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
}

bool FindCaptionButton(HWND window, LRESULT hit_code, POINT* point) {
  RECT rect = {};
  if (!GetWindowRect(window, &rect)) return false;
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const int frame = GetSystemMetrics(SM_CYFIXEDFRAME);
  const int y = rect.top + frame + caption / 2;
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
