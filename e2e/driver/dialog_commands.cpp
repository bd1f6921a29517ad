// Commands for message boxes, the open-file dialog and processes.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdint>
#include <vector>

#include "commands.h"
#include "input.h"
#include "wait.h"
#include "windows_find.h"

namespace driver {
namespace {

constexpr int kFileNameEdit = 0x480;   // edt1 of the open-file dialog
constexpr int kFileNameCombo = 0x47c;  // cmb13, which holds the edit on newer dialogs
constexpr int kAnswerTimeoutMs = 5000;

HWND FindDialog(const std::string& title) { return FindTopLevel("#32770", title); }

HWND DialogOf(const std::string& handle_or_title) {
  if (handle_or_title.rfind("0x", 0) == 0) return ParseHandle(handle_or_title);
  return FindDialog(handle_or_title);
}

bool IsTextStatic(HWND control) {
  if (ClassOf(control) != "Static") return false;
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  return (style & SS_TYPEMASK) != SS_ICON && !ReadText(control).empty();
}

// The text of a message box: its one static control that is not the icon.
std::string MessageText(HWND box) {
  for (HWND child : Descendants(box)) {
    if (IsTextStatic(child)) return ReadText(child);
  }
  return {};
}

Reply WaitMessage(const Args& args, Session&) {
  HWND box = nullptr;
  if (!WaitFor(ParseInt(args[1]), [&] { return (box = FindDialog(args[0])); }))
    return Fail("no message box \"" + args[0] + "\" within " + args[1] + " ms");
  return Ok({FormatHandle(box), MessageText(box)});
}

Reply Answer(const Args& args, Session&) {
  const int id = args[1] == "ok" ? IDOK : args[1] == "cancel" ? IDCANCEL : 0;
  if (id == 0) return Error("answer ok or cancel");
  HWND box = DialogOf(args[0]);
  HWND button = box ? GetDlgItem(box, id) : nullptr;
  if (!button) return Fail("no button " + args[1] + " on \"" + args[0] + "\"");
  PostMessageA(button, BM_CLICK, 0, 0);
  if (!WaitFor(kAnswerTimeoutMs, [&] { return !IsWindow(box) || !IsWindowVisible(box); }))
    return Fail("the dialog stayed open");
  return Ok();
}

HWND FileNameEdit(HWND dialog) {
  if (HWND edit = GetDlgItem(dialog, kFileNameEdit)) return edit;
  if (HWND combo = GetDlgItem(dialog, kFileNameCombo))
    if (HWND edit = FindControlByClass(combo, "Edit", "*")) return edit;
  return FindControlByClass(dialog, "Edit", "*");
}

// Types the path into the dialog's file-name box and presses Open.
Reply OpenFile(const Args& args, Session&) {
  HWND dialog = nullptr;
  if (!WaitFor(ParseInt(args[2]), [&] { return (dialog = FindDialog(args[0])); }))
    return Fail("no dialog \"" + args[0] + "\" within " + args[2] + " ms");
  HWND edit = FileNameEdit(dialog);
  if (!edit) return Fail("the dialog has no file-name box");
  SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""), SMTO_ABORTIFHUNG, 2000,
                      nullptr);
  TypeInto(edit, args[1]);
  if (!WaitFor(kAnswerTimeoutMs, [&] { return ReadText(edit) == args[1]; }))
    return Fail("the file-name box shows \"" + ReadText(edit) + "\"");
  PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  return Ok({FormatHandle(dialog)});
}

std::vector<DWORD> ProcessesNamed(const std::string& name) {
  std::vector<DWORD> pids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return pids;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, name.c_str()) == 0) pids.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return pids;
}

Reply Processes(const Args& args, Session&) {
  Reply reply = Ok();
  for (DWORD pid : ProcessesNamed(args[0])) reply.fields.push_back(std::to_string(pid));
  return reply;
}

Reply WaitNoProcess(const Args& args, Session&) {
  if (WaitFor(ParseInt(args[1]), [&] { return ProcessesNamed(args[0]).empty(); })) return Ok();
  return Fail(args[0] + " still runs after " + args[1] + " ms");
}

std::uint64_t Ticks100ns(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// When the process was created, in 100 ns units; 0 when it cannot be told.
std::uint64_t CreationTime(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return 0;
  FILETIME created, ended, kernel, user;
  const BOOL got = GetProcessTimes(process, &created, &ended, &kernel, &user);
  CloseHandle(process);
  return got ? Ticks100ns(created) : 0;
}

// For the benchmark: clicks a control and tells how long after the click a
// process of the given name was created. The wait polls as every wait does;
// the time comes from the process's own creation time, so the poll adds
// nothing to it.
Reply ClickAndTime(const Args& args, Session& session) {
  HWND control = FindControl(ParseHandle(args[0]), ParseInt(args[1]));
  if (!control) return Fail("no control " + args[1]);
  FILETIME clicked;
  GetSystemTimeAsFileTime(&clicked);
  if (!session.pointer.ClickAt(CenterOf(control))) return Fail("the pointer did not reach it");
  std::vector<DWORD> pids;
  if (!WaitFor(ParseInt(args[3]), [&] { return !(pids = ProcessesNamed(args[2])).empty(); }))
    return Fail("no " + args[2] + " within " + args[3] + " ms");
  const std::uint64_t created = CreationTime(pids.front());
  if (created == 0) return Fail("no creation time for " + args[2]);
  return Ok({std::to_string((created - Ticks100ns(clicked)) / 10000)});
}

}  // namespace

const Command kDialogCommands[] = {
    {"wait-message", 2, "TITLE TIMEOUT_MS  (replies WIN TEXT)", WaitMessage},
    {"answer", 2, "WIN|TITLE ok|cancel", Answer},
    {"open-file", 3, "TITLE PATH TIMEOUT_MS", OpenFile},
    {"processes", 1, "EXE-NAME  (replies the process ids)", Processes},
    {"wait-no-process", 2, "EXE-NAME TIMEOUT_MS", WaitNoProcess},
    {"click-and-time", 4, "WIN ID EXE-NAME TIMEOUT_MS  (replies the ms until EXE-NAME runs)",
     ClickAndTime},
    {nullptr, 0, nullptr, nullptr},
};

}  // namespace driver
