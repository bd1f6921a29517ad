// The project list of a Visual Basic project group (.vbg).
#pragma once

#include <string>
#include <vector>

#include "projects/reader_control.h"

namespace quorvik {

// Appends the existing projects the group file names, in file order. Every
// line that holds "=" names a project, whatever its key; the first blank
// line or the end of the file ends the list. entry keeps the line being
// handled, for the error path of the caller.
void ReadProjectGroup(ReaderControl& control, const std::string& group_file,
                      std::vector<std::string>& projects, std::string& entry);

// The path of the project file an entry names, or the empty text. A
// rooted entry is taken as written; any other is looked for in the group
// file's folder.
std::string ResolveProjectPath(ReaderControl& control, const std::string& entry,
                               const std::string& group_file);

}  // namespace quorvik
