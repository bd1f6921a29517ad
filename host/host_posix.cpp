#include "host/host_posix.h"
#include "host/host.h"
#include "support/path_helpers.h"

namespace quorvik {

HostServices MakeHostServices(const HostOptions& options) {
  auto paths = std::make_shared<posix::NativePaths>(options.drives);
  return {.files = posix::MakeFileSystem(paths),
          .temp = posix::MakeTempFiles(paths),
          .clock = posix::MakeClock(),
          .viewer = posix::MakeViewer(paths)};
}

std::string HostPathToWindows(const HostOptions& options, const std::string& path) {
  if (HasDriveLetter(path) || path.starts_with("\\\\")) return path;
  return posix::NativePaths(options.drives).ToWindows(path);
}

}  // namespace quorvik
