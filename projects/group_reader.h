// The project list of a Visual Basic project group (.vbg).
#pragma once

#include <string>
#include <vector>

#include "projects/reading.h"

namespace quorvik {

// The existing projects the group file names, in file order; the others
// are logged as missing. Every line that holds "=" names a project,
// whatever its key; the first blank line or the end of the file ends the
// list. The reading's entry keeps the line being handled, for the message
// of a failure.
std::vector<std::string> ReadProjectGroup(Reading& reading, const std::string& group_file);

// The path of the project file an entry names, or the empty text. A
// rooted entry is taken as written; any other is looked for in the group
// file's folder.
std::string ResolveProjectPath(Reading& reading, const std::string& entry,
                               const std::string& group_file);

}  // namespace quorvik
