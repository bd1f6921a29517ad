#include "host/host_win32.h"
#include "host/host.h"

namespace quorvik {

// Windows names its drives itself: the drive map serves native builds only.
HostServices MakeHostServices(const HostOptions& /*options*/) {
  return {.files = win32::MakeFileSystem(),
          .temp = win32::MakeTempFiles(),
          .clock = win32::MakeClock(),
          .viewer = win32::MakeViewer()};
}

std::string HostPathToWindows(const HostOptions& /*options*/, const std::string& path) {
  return path;
}

}  // namespace quorvik
