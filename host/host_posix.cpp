/*
 * Builds the native host's services around a mapping between Windows and native paths, which one
 * set of services shares.
 */
#include <sched.h>

#include <algorithm>

#include "host/host.h"
#include "host/host_posix.h"
#include "support/path_helpers.h"

namespace quorvik {

HostServices MakeHostServices(const HostOptions& options) {
  auto paths = std::make_shared<posix::NativePaths>(options.drives);
  return {.files = posix::MakeFileSystem(paths),
          .temp = posix::MakeTempFiles(paths),
          .clock = posix::MakeClock(),
          .viewer = posix::MakeViewer(paths)};
}

std::unique_ptr<FileSystem> MakeHostFileSystem(const HostOptions& options) {
  // A mapping of its own, since lookups change its cached folder listings without a lock.
  return posix::MakeFileSystem(std::make_shared<posix::NativePaths>(options.drives));
}

int ProcessorsAvailable() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

std::string HostPathToWindows(const HostOptions& options, const std::string& path) {
  // Checked first: ToWindows would take "C:\A" for a relative native name and put it below the
  // working folder.
  if (HasDriveLetter(path) || path.starts_with("\\\\")) return path;
  return posix::NativePaths(options.drives).ToWindows(path);
}

}  // namespace quorvik
