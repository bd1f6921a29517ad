// The project list of a Developer Studio workspace (.dsw).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "projects/reader_control.h"

namespace quorvik {

// The project path of a line such as
//   Project: "zlib"=".\zlib.dsp" - Package Owner=<4>
// as written after the "=" (quoted or not, relative to the workspace's
// folder); the empty text when the line names no project.
std::string WorkspaceProjectEntry(std::string_view line);

// Appends the existing projects the workspace names, in file order. Every
// line of the file is read; a relative entry is looked for in the
// workspace's folder, as a group's entries are. entry keeps the line being
// handled, for the error path of the caller.
void ReadWorkspaceProjects(ReaderControl& control, const std::string& workspace_file,
                           std::vector<std::string>& projects, std::string& entry);

}  // namespace quorvik
