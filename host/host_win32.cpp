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

std::unique_ptr<FileSystem> MakeHostFileSystem(const HostOptions& /*options*/) {
  return win32::MakeFileSystem();
}

int ProcessorsAvailable() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system)) return 1;
  int count = 0;
  for (; process != 0; process &= process - 1) ++count;
  return count > 0 ? count : 1;
}

// A relative path is made full against the working folder, as the window's
// open-file dialog makes every path it answers.
std::string HostPathToWindows(const HostOptions& /*options*/, const std::string& path) {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) return path;
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(length + 1);
  }
}

}  // namespace quorvik
