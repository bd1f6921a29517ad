#include "run/dispatch.h"
#include "support/host_win32.h"

namespace quorvik::win32 {

namespace {

// Starts the viewer on the report, no shell in between; a viewer that cannot
// be started is no failure of the run.
class Win32Viewer : public Viewer {
 public:
  void Open(const std::string& report_path) override {
    std::string command = NotepadCommandLine(report_path);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &process)) {
      UniqueHandle thread(process.hThread);
      UniqueHandle started(process.hProcess);
    }
  }
};

}  // namespace

std::unique_ptr<Viewer> MakeViewer() { return std::make_unique<Win32Viewer>(); }

}  // namespace quorvik::win32
