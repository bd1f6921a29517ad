// Walking folders for the files of an estate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "estate/folders.h"
#include "support/byte_source.h"

namespace quorvik {

// The kinds of file an estate holds, by extension.
enum class FileKind {
  kNone,
  kGroup,      // .vbg
  kWorkspace,  // .dsw
  kProject,    // .vbp, .dsp
  kMake,       // .mak, either kind
  kVbModule,   // .frm .bas .cls .ctl .dsr
  kCSource,    // .c .cpp .h .hpp
};

FileKind KindOfFile(const std::string& path);

struct WalkResult {
  std::vector<std::string> project_files;  // groups, workspaces, projects, make files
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
