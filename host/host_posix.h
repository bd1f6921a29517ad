// The POSIX host's services, each built on the shared Windows-path mapping.
#pragma once

#include <memory>

#include "host/native_paths_posix.h"
#include "run/platform.h"

namespace quorvik::posix {

std::unique_ptr<FileSystem> MakeFileSystem(std::shared_ptr<NativePaths> paths);
std::unique_ptr<TempFiles> MakeTempFiles(std::shared_ptr<NativePaths> paths);
std::unique_ptr<Clock> MakeClock();
std::unique_ptr<Viewer> MakeViewer(std::shared_ptr<NativePaths> paths);

}  // namespace quorvik::posix
