// The POSIX host's services, each built on the shared Windows-path mapping.
#pragma once

#include <memory>
#include <optional>

#include "host/native_paths_posix.h"
#include "run/platform.h"

namespace quorvik::posix {

std::unique_ptr<FileSystem> MakeFileSystem(std::shared_ptr<NativePaths> paths);

// The numbers that temporary file names are tried with: from the first,
// counting up and from the last back to 1, each once. By default the first
// comes from the time and the process and the last is 0xFFFF. A test may
// choose the first (1 to last), and may end the range earlier, with a first
// inside it, so that a few files take every name.
struct TempFileNumbers {
  std::optional<unsigned> first;
  unsigned last = 0xFFFF;
};
std::unique_ptr<TempFiles> MakeTempFiles(std::shared_ptr<NativePaths> paths,
                                         TempFileNumbers numbers = {});
std::unique_ptr<Clock> MakeClock();
std::unique_ptr<Viewer> MakeViewer(std::shared_ptr<NativePaths> paths);

}  // namespace quorvik::posix
