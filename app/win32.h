// The Windows headers for the window's files, and handle owners for them.
#pragma once

#include "host/host_win32.h"

#include <commctrl.h>
#include <commdlg.h>

#include <memory>
#include <type_traits>

namespace quorvik::app {

// A GDI object (font, brush, bitmap) released with DeleteObject.
struct GdiDeleter {
  void operator()(HGDIOBJ object) const {
    if (object != nullptr) DeleteObject(object);
  }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiDeleter>;

struct IconDeleter {
  void operator()(HICON icon) const {
    if (icon != nullptr) DestroyIcon(icon);
  }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// A kernel handle that closes itself.
using win32::UniqueHandle;

// The screen's device context, for reading its resolution.
class ScreenContext {
 public:
  ScreenContext() : dc_(GetDC(nullptr)) {}
  ~ScreenContext() {
    if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
  }
  ScreenContext(const ScreenContext&) = delete;
  ScreenContext& operator=(const ScreenContext&) = delete;
  // Dots per inch across (LOGPIXELSX) or down (LOGPIXELSY).
  int DotsPerInch(int axis) const { return GetDeviceCaps(dc_, axis); }

 private:
  HDC dc_;
};

}  // namespace quorvik::app
