// The tool tips of the main window's controls, one tool tip window for all.
#pragma once

#include <set>
#include <string>

#include "app/win32.h"

namespace quorvik::app {

class ToolTips {
 public:
  ToolTips(HWND owner, HINSTANCE instance);
  ~ToolTips();
  ToolTips(const ToolTips&) = delete;
  ToolTips& operator=(const ToolTips&) = delete;

  // Gives the control this tip, or changes the tip it has.
  void Set(HWND control, const std::string& text);
  // The tip the control has now; empty when it has none.
  std::string Text(HWND control) const;

 private:
  TTTOOLINFOA ToolFor(HWND control, const std::string& text) const;

  HWND owner_;
  HWND tips_;
  std::set<HWND> tools_;
};

}  // namespace quorvik::app
