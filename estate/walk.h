// Walking folders for the files of an estate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "estate/folders.h"
#include "support/byte_source.h"

namespace quorvik {

// What a walk makes of a file, by the table of file kinds: a file that
// lists projects or modules, a module or source file, or nothing.
enum class WalkRole { kNone, kProjectFile, kModuleFile };

WalkRole WalkRoleOf(const std::string& path);

struct WalkResult {
  std::vector<std::string> project_files;  // lists, projects and make files
  std::vector<std::string> module_files;   // modules and source files
};

// Adds every project file and module file below folder, in the system's
// case-blind order of their paths. Symbolic links are neither followed nor
// listed; a name holding a backslash cannot be named by a Windows path and
// is passed over. A folder that cannot be read is told to failed, and the
// walk goes on.
void WalkFolder(Folders& folders, const std::string& folder, WalkResult& result,
                const std::function<void(const std::string&, const FileError&)>& failed);

}  // namespace quorvik
