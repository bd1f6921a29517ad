#include "host/host_win32.h"

#include <shellapi.h>

#include "host/process_win32.h"
#include "run/dispatch.h"

namespace quorvik::win32 {

namespace {

// A viewer that cannot be started is no failure of the run.
class Win32Viewer : public Viewer {
 public:
  bool Open(const std::string& report_path) override {
    return StartProgram(NotepadCommandLine(report_path));
  }
  // The shell answers a number above 32 when it started something.
  bool OpenByType(const std::string& path) override {
    const HINSTANCE started =
        ::ShellExecuteA(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(started) > 32;
  }
};

}  // namespace

std::unique_ptr<Viewer> MakeViewer() { return std::make_unique<Win32Viewer>(); }

}  // namespace quorvik::win32
