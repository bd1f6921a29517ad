/*
 * Serves many controls from one tool tip window and remembers in a set which controls have been
 * registered. Set uses that record to choose between adding a tool and changing its text, and Text
 * uses it to answer empty without asking the window. Both describe the control through ToolFor, so
 * owner and control handle identify the same tool each time.
 */
#include "app/tool_tips_win32.h"

#include <array>

namespace quorvik::app {

ToolTips::ToolTips(HWND owner, HINSTANCE instance)
    : owner_(owner),
      tips_(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr)) {}

ToolTips::~ToolTips() {
  // Windows destroys an owned popup together with its owner, so the handle may already be dead
  // here.
  if (tips_ != nullptr && IsWindow(tips_)) DestroyWindow(tips_);
}

TTTOOLINFOA ToolTips::ToolFor(HWND control, const std::string& text) const {
  TTTOOLINFOA tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<char*>(text.c_str());
  return tool;
}

void ToolTips::Set(HWND control, const std::string& text) {
  if (tips_ == nullptr || control == nullptr) return;
  TTTOOLINFOA tool = ToolFor(control, text);
  if (tools_.insert(control).second) {
    SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageA(tips_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

std::string ToolTips::Text(HWND control) const {
  if (tips_ == nullptr || tools_.count(control) == 0) return {};
  std::array<char, 256> buffer{};
  std::string none;
  TTTOOLINFOA tool = ToolFor(control, none);
  tool.lpszText = buffer.data();
  SendMessageA(tips_, TTM_GETTEXTA, buffer.size(), reinterpret_cast<LPARAM>(&tool));
  return buffer.data();
}

}  // namespace quorvik::app
