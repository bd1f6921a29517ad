// The platform's own implementations of the engine's interfaces: Win32 in
// the Windows build, POSIX (with Windows paths the way Wine shows them) in
// the native build. The build picks one set.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "run/platform.h"

namespace quorvik {

// The description of the failure to open what is no file to count: a
// device, a pipe or a socket would block the run or never end.
inline constexpr char kNotAFileText[] = "Not a file that can be counted (a device or a pipe)";

struct HostOptions {
  // Native builds only: further drive letters mapped to native folders, so
  // that "C:\Work\App.vbp" can name a file below a test's folder. Drive Z:
  // is always the root.
  std::map<char, std::string> drives;
};

struct HostServices {
  std::unique_ptr<FileSystem> files;
  std::unique_ptr<TempFiles> temp;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Viewer> viewer;
};

HostServices MakeHostServices(const HostOptions& options = {});

// A file system of its own, for a thread that reads on its own.
std::unique_ptr<FileSystem> MakeHostFileSystem(const HostOptions& options = {});

// The processors this process may run on.
int ProcessorsAvailable();

// The full Windows path of a path named on this machine's command line: on
// Windows its full form against the working folder; natively the Z: path
// of its absolute form, or the path unchanged when it already is a Windows
// path ("C:\..." or "\\...").
std::string HostPathToWindows(const HostOptions& options, const std::string& path);

}  // namespace quorvik
