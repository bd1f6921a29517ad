// Mouse and keyboard input the way a person gives it: the pointer moves to
// a point on the screen and the buttons go down and up there.
#pragma once

#include <windows.h>

#include <string>

namespace driver {

POINT CenterOf(HWND hwnd);

// Moves the pointer to the point; false when it did not get there.
bool MoveTo(POINT point);

// The mouse pointer. Two clicks at one spot within the double-click time
// make a double click, which a caption button ignores; so a click waits
// until the time since the last click at that spot has passed, as a person
// pausing between two single clicks would.
class Pointer {
 public:
  // Clicks at the point with the left button.
  bool ClickAt(POINT point);

 private:
  POINT last_ = {-1000, -1000};
  DWORD last_time_ = 0;
};

// Whether a click at the point would land on `target` or on a window of
// the same top-level window (a disabled control passes clicks to its
// parent); otherwise `covering` names the window in the way.
bool ReachableAt(HWND target, POINT point, HWND* covering);

// Types the text into an edit control, one character message at a time.
void TypeInto(HWND edit, const std::string& text);

// The screen point of a caption button (HTCLOSE, HTMINBUTTON), found by
// asking the window what lies under points of its caption bar.
bool FindCaptionButton(HWND window, LRESULT hit_code, POINT* point);

}  // namespace driver
