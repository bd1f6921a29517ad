// Start-up: the program's folder becomes the working folder, a second
// instance ends at once, and the main window then holds the system's life.
#include <array>
#include <string>

#include "app/main_window_logic.h"
#include "app/main_window_win32.h"
#include "app/message_pump_win32.h"
#include "app/misc_form.h"
#include "app/misc_form_win32.h"
#include "app/version.h"
#include "app/win32.h"
#include "host/host.h"

namespace quorvik::app {
namespace {

// Makes the drive of the program's folder the working drive, then the
// folder itself the working folder.
void MakeProgramFolderWorking() {
  std::array<char, MAX_PATH> program{};
  const DWORD length = GetModuleFileNameA(nullptr, program.data(), program.size());
  std::string folder(program.data(), length);
  folder.resize(folder.find_last_of('\\') == std::string::npos ? 0 : folder.find_last_of('\\'));
  if (folder.size() >= 2 && folder[1] == ':') SetCurrentDirectoryA(folder.substr(0, 2).c_str());
  if (folder.size() == 2) folder += '\\';
  SetCurrentDirectoryA(folder.c_str());
}

void InitialiseCommonControls() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
}

int Main(HINSTANCE instance) {
  MakeProgramFolderWorking();
  // The application title is the main window's caption, so that a second
  // start finds the earlier window by it.
  Win32MiscFormHost host(MainWindowCaption(QUORVIK_VERSION_MAJOR, QUORVIK_VERSION_MINOR));
  {
    // A second instance takes this title before it looks for the earlier
    // window, so that the search by the caption cannot find the second
    // instance itself. The name means nothing; it only differs from every
    // caption the program shows.
    const std::string app_name = "tavlen";
    clsMiscForm misc(host);
    if (misc.IsAnotherInstance(app_name)) return 0;
  }
  InitialiseCommonControls();
  HostServices services = MakeHostServices();
  MainWindow window(
      instance, RunServices{*services.files, *services.temp, *services.clock, *services.viewer});
  return RunMessageLoop(window.handle());
}

}  // namespace
}  // namespace quorvik::app

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return quorvik::app::Main(instance);
}
