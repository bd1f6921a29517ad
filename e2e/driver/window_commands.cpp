// Commands that find windows and read what they show.
#include <windows.h>

#include "commands.h"
#include "wait.h"
#include "windows_find.h"

namespace driver {
namespace {

// Tabs already separate the fields of a reply, so the parts within one field need another mark.
// Escape passes this character through unchanged.
constexpr char kUnit = '\x1f';  // separates the parts of one listed item

std::string Flag(bool value) { return value ? "1" : "0"; }

std::string Hex(unsigned long value) {
  // Room enough: "0x", at most eight digits for a 32-bit value and the closing null take 11
  // characters.
  char text[16];
  wsprintfA(text, "0x%lx", value);
  return text;
}

bool IsButton(HWND control) { return ClassOf(control) == "Button"; }

// BM_GETCHECK is a button message, so a control of another class is answered "0" without being
// asked. A check box in the third, indeterminate state also gives "0".
std::string CheckedState(HWND control) {
  if (!IsButton(control)) return "0";
  // Stays 0 when a hung window does not answer, so the reply is then "0".
  DWORD_PTR checked = 0;
  SendMessageTimeoutA(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &checked);
  return Flag(checked == BST_CHECKED);
}

// The value of one state key of a control, as "0"/"1" or a number.
std::string StateValue(HWND control, const std::string& key) {
  if (key == "enabled") return Flag(IsWindowEnabled(control));
  if (key == "visible") return Flag(IsWindowVisible(control));
  if (key == "checked") return CheckedState(control);
  if (key == "iconic") return Flag(IsIconic(control));
  if (key == "foreground") return Flag(GetForegroundWindow() == control);
  if (key == "style") return Hex(static_cast<unsigned long>(GetWindowLongA(control, GWL_STYLE)));
  if (key == "exstyle")
    return Hex(static_cast<unsigned long>(GetWindowLongA(control, GWL_EXSTYLE)));
  // An unknown key is no error here: "wait-state" with a misspelt key polls until its time-out and
  // then reports that the value is "?".
  return "?";
}

// One field per top-level window, its parts being handle, class, text and process id.
Reply ListWindows(const Args&, Session&) {
  Reply reply = Ok();
  for (HWND hwnd : TopLevelWindows()) {
    reply.fields.push_back(FormatHandle(hwnd) + kUnit + ClassOf(hwnd) + kUnit + ReadText(hwnd) +
                           kUnit + std::to_string(ProcessOf(hwnd)));
  }
  return reply;
}

// Looks once and does not wait, unlike "wait-window".
Reply FindWindowCommand(const Args& args, Session&) {
  HWND hwnd = FindTopLevel(args[0], args[1]);
  return hwnd ? Ok({FormatHandle(hwnd)}) : Fail("no window " + args[0] + " " + args[1]);
}

Reply WaitWindow(const Args& args, Session&) {
  HWND hwnd = nullptr;
  // The assignment inside the condition carries the handle out to the reply. WaitFor tests before
  // it looks at the clock, so a time-out of 0 still gives one try.
  if (WaitFor(ParseInt(args[2]), [&] { return (hwnd = FindTopLevel(args[0], args[1])); }))
    return Ok({FormatHandle(hwnd)});
  return Fail("no window " + args[0] + " " + args[1] + " within " + args[2] + " ms");
}

// Waits until no window matches the class and title, whichever window that may be; WaitGone below
// follows one particular handle instead.
Reply WaitNoWindow(const Args& args, Session&) {
  if (WaitFor(ParseInt(args[2]), [&] { return !FindTopLevel(args[0], args[1]); })) return Ok();
  return Fail("window " + args[0] + " " + args[1] + " still there after " + args[2] + " ms");
}

// A hidden window still exists and keeps this waiting. A handle that is already dead succeeds at
// once.
Reply WaitGone(const Args& args, Session&) {
  HWND hwnd = ParseHandle(args[0]);
  if (WaitFor(ParseInt(args[1]), [&] { return !IsWindow(hwnd); })) return Ok();
  return Fail("window " + args[0] + " still there after " + args[1] + " ms");
}

Reply Text(const Args& args, Session&) {
  HWND control = FindControl(ParseHandle(args[0]), ParseInt(args[1]));
  // A control with no text is a success with an empty field; the failure is kept for a missing
  // control.
  return control ? Ok({ReadText(control)}) : Fail("no control " + args[1]);
}

Reply WaitText(const Args& args, Session&) {
  HWND parent = ParseHandle(args[0]);
  std::string text;
  const bool met = WaitFor(ParseInt(args[3]), [&] {
    // Looked up afresh in every round, so a control that is created, or replaced by another with
    // the same id, during the wait is found.
    HWND control = FindControl(parent, ParseInt(args[1]));
    // Kept for the failure message, which shows the text of the last round, or an empty one if the
    // control was missing.
    text = control ? ReadText(control) : std::string();
    return control && TextMatches(args[2], text);
  });
  return met ? Ok({text}) : Fail("text of " + args[1] + " is \"" + text + "\"");
}

Reply State(const Args& args, Session&) {
  HWND control = FindControl(ParseHandle(args[0]), ParseInt(args[1]));
  if (!control) return Fail("no control " + args[1]);
  Reply reply = Ok();
  for (const char* key :
       {"enabled", "visible", "checked", "iconic", "foreground", "style", "exstyle"}) {
    // Every field is written as key=value, such as enabled=1, so a reader can go by the key and
    // need not count positions.
    reply.fields.push_back(std::string(key) + "=" + StateValue(control, key));
  }
  return reply;
}

// Compares strings, not numbers: a flag must be given as 0 or 1, and a style exactly as Hex writes
// it, in lower case with 0x and no leading zeros.
Reply WaitState(const Args& args, Session&) {
  HWND parent = ParseHandle(args[0]);
  std::string value;
  const bool met = WaitFor(ParseInt(args[4]), [&] {
    HWND control = FindControl(parent, ParseInt(args[1]));
    // A missing control does not end the wait, since it may still appear; if it does not, the
    // failure says "no control".
    value = control ? StateValue(control, args[2]) : "no control";
    return value == args[3];
  });
  return met ? Ok() : Fail(args[2] + " of " + args[1] + " is " + value);
}

// Each descendant: id, class, parent's id, left, top, width, height within
// the client area of the window WIN, text.
Reply Controls(const Args& args, Session&) {
  Reply reply = Ok();
  HWND window = ParseHandle(args[0]);
  for (HWND child : Descendants(window)) {
    HWND parent = GetParent(child);
    RECT rect = {};
    GetWindowRect(child, &rect);
    // Treats the rectangle as two points and moves both from screen to client coordinates. With
    // the client area starting at (103, 129), a child at (123, 149) on the screen is listed at
    // (20, 20); width and height come from the difference of the corners.
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
    reply.fields.push_back(std::to_string(GetDlgCtrlID(child)) + kUnit + ClassOf(child) + kUnit +
                           std::to_string(GetDlgCtrlID(parent)) + kUnit +
                           std::to_string(rect.left) + kUnit + std::to_string(rect.top) + kUnit +
                           std::to_string(rect.right - rect.left) + kUnit +
                           std::to_string(rect.bottom - rect.top) + kUnit + ReadText(child));
  }
  return reply;
}

Reply FindControlCommand(const Args& args, Session&) {
  HWND control = FindControlByClass(ParseHandle(args[0]), args[1], args[2]);
  // The id comes along with the handle because commands such as "text" and "click" name a control
  // by its parent window and id.
  return control ? Ok({FormatHandle(control), std::to_string(GetDlgCtrlID(control))})
                 : Fail("no control " + args[1] + " " + args[2]);
}

Reply Foreground(const Args&, Session&) {
  HWND hwnd = GetForegroundWindow();
  return Ok({FormatHandle(hwnd), ClassOf(hwnd), ReadText(hwnd)});
}

Reply WaitForeground(const Args& args, Session&) {
  HWND hwnd = ParseHandle(args[0]);
  // The handles must be equal, so WIN has to be the top-level window itself; the handle of a
  // control inside it would not match.
  if (WaitFor(ParseInt(args[1]), [&] { return GetForegroundWindow() == hwnd; })) return Ok();
  // Asked again after the time-out, so the message names the window in front now, which need not
  // be the one seen by the last test.
  HWND front = GetForegroundWindow();
  return Fail("in front: " + ClassOf(front) + " " + ReadText(front));
}

Reply ClientSize(const Args& args, Session&) {
  RECT rect = {};
  if (!GetClientRect(ParseHandle(args[0]), &rect)) return Fail("no window " + args[0]);
  RECT outer = {};
  GetWindowRect(ParseHandle(args[0]), &outer);
  // A client rectangle starts at (0, 0), so its right and bottom are already the width and height.
  // The outer one is in screen coordinates and needs subtracting: from 100 to 420 gives a width of
  // 320.
  return Ok({std::to_string(rect.right), std::to_string(rect.bottom), std::to_string(outer.left),
             std::to_string(outer.top), std::to_string(outer.right - outer.left),
             std::to_string(outer.bottom - outer.top)});
}

Reply Pid(const Args& args, Session&) {
  return Ok({std::to_string(ProcessOf(ParseHandle(args[0])))});
}

}  // namespace

// Each count must cover the highest argument its function reads, as Dispatch checks nothing else
// before the call. The entry with the null name must stay last, because the loops over the table
// stop there.
const Command kWindowCommands[] = {
    {"list-windows", 0, "", ListWindows},
    {"find-window", 2, "CLASS TITLE", FindWindowCommand},
    {"wait-window", 3, "CLASS TITLE TIMEOUT_MS", WaitWindow},
    {"wait-no-window", 3, "CLASS TITLE TIMEOUT_MS", WaitNoWindow},
    {"wait-gone", 2, "WIN TIMEOUT_MS", WaitGone},
    {"text", 2, "WIN ID", Text},
    {"wait-text", 4, "WIN ID PATTERN TIMEOUT_MS", WaitText},
    {"state", 2, "WIN ID", State},
    {"wait-state", 5, "WIN ID enabled|visible|checked|iconic|foreground VALUE TIMEOUT_MS",
     WaitState},
    {"controls", 1, "WIN", Controls},
    {"find-control", 3, "WIN CLASS TEXT", FindControlCommand},
    {"foreground", 0, "", Foreground},
    {"wait-foreground", 2, "WIN TIMEOUT_MS", WaitForeground},
    {"geometry", 1, "WIN  (client width, height; outer left, top, width, height)", ClientSize},
    {"pid", 1, "WIN", Pid},
    {nullptr, 0, nullptr, nullptr},
};

}  // namespace driver
