#include "host/host_win32.h"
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
};

}  // namespace

std::unique_ptr<Viewer> MakeViewer() { return std::make_unique<Win32Viewer>(); }

}  // namespace quorvik::win32
