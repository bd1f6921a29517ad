// Commands that act on windows: clicks, typing, closing, minimising.
#include <windows.h>

#include "commands.h"
#include "input.h"
#include "wait.h"
#include "windows_find.h"

namespace driver {
namespace {

// How long ClickCaption keeps looking for a box on the frame.
constexpr int kFrameSettleMs = 2000;

// Fills in the failure when there is no such control. On success the reply keeps its default
// status, which is ok, so callers must test the handle and not the reply.
HWND ControlOrFail(const Args& args, Reply* failure) {
  HWND control = FindControl(ParseHandle(args[0]), ParseInt(args[1]));
  if (!control) *failure = Fail("no control " + args[1]);
  return control;
}

Reply Click(const Args& args, Session& session) {
  Reply failure;
  HWND control = ControlOrFail(args, &failure);
  if (!control) return failure;
  // One point serves both the cover check and the click, so what was checked is what gets clicked.
  const POINT point = CenterOf(control);
  HWND covering = nullptr;
  if (!ReachableAt(control, point, &covering))
    return Fail("control " + args[1] + " is covered by " + ClassOf(covering) + " \"" +
                ReadText(covering) + "\"");
  return session.pointer.ClickAt(point) ? Ok() : Fail("the pointer did not reach the control");
}

// A click without the pointer: the button is told it was clicked.
Reply Press(const Args& args, Session&) {
  Reply failure;
  HWND control = ControlOrFail(args, &failure);
  if (!control) return failure;
  // Posted, not sent: a handler that opens a modal dialog would hold up a sent message until the
  // dialog closed, and the driver could not go on to answer it.
  PostMessageA(control, BM_CLICK, 0, 0);
  return Ok();
}

Reply Hover(const Args& args, Session&) {
  Reply failure;
  HWND control = ControlOrFail(args, &failure);
  if (!control) return failure;
  return MoveTo(CenterOf(control)) ? Ok() : Fail("the pointer did not reach the control");
}

// Waits until a tool tip of the window's process shows a matching text.
Reply Tooltip(const Args& args, Session&) {
  const DWORD pid = ProcessOf(ParseHandle(args[0]));
  // Lives outside the condition so that a failure can report the last tip text read, even one that
  // did not match.
  std::string text;
  const bool shown = WaitFor(ParseInt(args[2]), [&] {
    for (HWND hwnd : TopLevelWindows()) {
      // Tool tips are top-level windows of their own, so they are picked out by class and process,
      // not by searching below the window given.
      if (ClassOf(hwnd) != "tooltips_class32" || ProcessOf(hwnd) != pid) continue;
      text = ReadText(hwnd);
      // An empty tip is passed over even when the pattern is "*".
      if (!text.empty() && TextMatches(args[1], text)) return true;
    }
    return false;
  });
  return shown ? Ok({text}) : Fail("tool tip shown: \"" + text + "\"");
}

Reply Type(const Args& args, Session&) {
  Reply failure;
  HWND control = ControlOrFail(args, &failure);
  if (!control) return failure;
  // The characters are posted, so ok means they are queued; the control may not show them yet.
  // "wait-text" can wait for the result.
  TypeInto(control, args[2]);
  return Ok();
}

Reply Close(const Args& args, Session&) {
  HWND hwnd = ParseHandle(args[0]);
  // The result of the post below is not looked at, so a dead handle has to be reported here. An ok
  // says that the request to close was posted, not that the window is gone.
  if (!IsWindow(hwnd)) return Fail("no window " + args[0]);
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  return Ok();
}

// Names are matched exactly, in lower case; for an unknown one the function returns false and
// leaves the command as it was.
bool SysCommandOf(const std::string& name, WPARAM* command) {
  if (name == "close")
    *command = SC_CLOSE;
  else if (name == "minimize")
    *command = SC_MINIMIZE;
  else if (name == "restore")
    *command = SC_RESTORE;
  else
    return false;
  return true;
}

Reply SysCommand(const Args& args, Session&) {
  WPARAM command = 0;
  if (!SysCommandOf(args[1], &command)) return Error("unknown system command " + args[1]);
  PostMessageA(ParseHandle(args[0]), WM_SYSCOMMAND, command, 0);
  return Ok();
}

// A click on the close box or the minimise box of the window's frame.
Reply ClickCaption(const Args& args, Session& session) {
  // 0 can stand for an unknown name because it is HTNOWHERE, the code of neither button.
  const LRESULT code = args[1] == "close" ? HTCLOSE : args[1] == "minimize" ? HTMINBUTTON : 0;
  if (code == 0) return Error("unknown caption button " + args[1]);
  HWND window = ParseHandle(args[0]);
  POINT point = {};
  // Right after a restore the frame may still be moving: look again.
  if (!WaitFor(kFrameSettleMs, [&] { return FindCaptionButton(window, code, &point); }))
    return Fail("no " + args[1] + " box on the frame");
  HWND covering = nullptr;
  // FindCaptionButton asks the window itself, which answers for its own frame even where another
  // window lies on top. This check finds such a cover.
  if (!ReachableAt(window, point, &covering))
    return Fail("the " + args[1] + " box is covered by " + ClassOf(covering));
  return session.pointer.ClickAt(point) ? Ok() : Fail("the pointer did not reach the box");
}

Reply Placement(const Args& args, Session&) {
  WINDOWPLACEMENT placement = {};
  // GetWindowPlacement needs the length set before the call.
  placement.length = sizeof placement;
  if (!GetWindowPlacement(ParseHandle(args[0]), &placement)) return Fail("no window " + args[0]);
  // The number is an SW_ value: 1 for normal, 2 for minimised, 3 for maximised.
  return Ok({std::to_string(placement.showCmd)});
}

}  // namespace

const Command kInputCommands[] = {
    {"click", 2, "WIN ID  (the mouse, at the control's middle)", Click},
    {"press", 2, "WIN ID  (BM_CLICK, no pointer)", Press},
    {"hover", 2, "WIN ID", Hover},
    {"tooltip", 3, "WIN PATTERN TIMEOUT_MS", Tooltip},
    {"type", 3, "WIN ID TEXT", Type},
    {"close", 1, "WIN  (WM_CLOSE)", Close},
    {"syscommand", 2, "WIN close|minimize|restore", SysCommand},
    {"click-caption", 2, "WIN close|minimize", ClickCaption},
    {"placement", 1, "WIN  (showCmd)", Placement},
    {nullptr, 0, nullptr, nullptr},
};

}  // namespace driver
