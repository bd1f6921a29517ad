/*
 * Assembles the POSIX services around one shared path mapping, and converts host paths to Windows
 * form with the same drive options.
 */
#include "support/host_posix.h"
#include "support/host.h"

namespace quorvik {

HostServices MakeHostServices(const HostOptions& options) {
  auto paths = std::make_shared<posix::NativePaths>(options.drives);
  return {.files = posix::MakeFileSystem(paths),
          .temp = posix::MakeTempFiles(paths),
          .clock = posix::MakeClock(),
          .viewer = posix::MakeViewer(paths)};
}

std::string HostPathToWindows(const HostOptions& options, const std::string& path) {
  // Paths already in Windows form, such as "c:\src" or one starting with two backslashes, are
  // returned unchanged.
  bool drive_path = path.size() >= 2 && path[1] == ':' &&
                    ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (drive_path || path.compare(0, 2, "\\\\") == 0) return path;
  return posix::NativePaths(options.drives).ToWindows(path);
}

}  // namespace quorvik
