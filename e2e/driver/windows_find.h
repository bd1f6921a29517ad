// Finding windows and reading what they show, in this process or another.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// A pattern for a class or a caption: "*" matches anything, "~TEXT" any
// text that holds TEXT, anything else the exact text.
bool TextMatches(const std::string& pattern, const std::string& text);

std::string ClassOf(HWND hwnd);

// The window's text through WM_GETTEXT, so edit controls of other processes
// are read too; a window that does not answer in time gives its caption.
std::string ReadText(HWND hwnd);

DWORD ProcessOf(HWND hwnd);

// Visible top-level windows in z-order, the topmost first.
std::vector<HWND> TopLevelWindows();

// The first visible top-level window whose class and caption match, or null.
HWND FindTopLevel(const std::string& class_pattern, const std::string& title_pattern);

// Every child window below `parent`, at any depth, in z-order.
std::vector<HWND> Descendants(HWND parent);

// The descendant of `parent` with the control id, or null. Id 0 is `parent`.
HWND FindControl(HWND parent, int id);

// The first descendant of `parent` whose class and text match, or null.
HWND FindControlByClass(HWND parent, const std::string& class_pattern,
                        const std::string& text_pattern);

// Parses a window handle as printed by FormatHandle.
HWND ParseHandle(const std::string& text);
std::string FormatHandle(HWND hwnd);

}  // namespace driver
