// quorvik-e2e-probe: a small Windows program with known windows, against
// which the end-to-end harness checks the driver itself.
//   probe message TITLE TEXT   an OK/Cancel message box; prints ok|cancel
//   probe open TITLE           an open-file dialog; prints the path or cancel
//   probe temp                 prints the temporary folder
//   probe window               a window "Probe" with a button (id 100) and a
//                              check box (id 101); prints each click
#include <windows.h>

#include <commdlg.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kButtonId = 100;
constexpr int kCheckId = 101;

int ShowMessage(const char* title, const char* text) {
  const int answer = MessageBoxA(nullptr, text, title, MB_OKCANCEL | MB_ICONINFORMATION);
  std::printf("%s\n", answer == IDOK ? "ok" : "cancel");
  return 0;
}

int ShowOpen(const char* title) {
  char file[MAX_PATH] = {};
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFilter = "All files (*.*)\0*.*\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrTitle = title;
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_LONGNAMES;
  std::printf("%s\n", GetOpenFileNameA(&dialog) ? file : "cancel");
  return 0;
}

int PrintTemp() {
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  std::printf("%s\n", folder);
  return 0;
}

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    std::printf("clicked %d\n", LOWORD(wparam));
    std::fflush(stdout);
  } else if (message == WM_DESTROY) {
    std::printf("closed\n");
    PostQuitMessage(0);
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

int ShowWindowProbe() {
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = ProbeProc;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = "QuorvikProbe";
  RegisterClassA(&window_class);
  HWND window = CreateWindowA("QuorvikProbe", "Probe",
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 100,
                              320, 200, nullptr, nullptr, window_class.hInstance, nullptr);
  auto id = [](int value) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(value)); };
  CreateWindowA("Button", "Press me", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 120, 30,
                window, id(kButtonId), nullptr, nullptr);
  CreateWindowA("Button", "Option", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 20, 70, 120, 24,
                window, id(kCheckId), nullptr, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "message" && argc == 4) return ShowMessage(argv[2], argv[3]);
  if (mode == "open" && argc == 3) return ShowOpen(argv[2]);
  if (mode == "temp") return PrintTemp();
  if (mode == "window") return ShowWindowProbe();
  std::fputs("usage: quorvik-e2e-probe message TITLE TEXT | open TITLE | temp | window\n", stderr);
  return 2;
}
