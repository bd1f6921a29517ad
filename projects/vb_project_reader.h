// The module lists of a Visual Basic project (.vbp) and make file (.mak).
#pragma once

#include <string>
#include <vector>

#include "projects/reading.h"

namespace quorvik {

// The modules a project file lists that exist, in file order; the others
// are logged as missing. The list ends at an empty line, a line without
// "=" or the end of the file; the reading's entry keeps the last entry
// taken, for the message of a failure.
std::vector<std::string> ReadVBProjectModules(Reading& reading, const std::string& project_file);

// The same for a make file, whose list ends only at an empty line or the
// end of the file.
std::vector<std::string> ReadMakeFileModules(Reading& reading, const std::string& make_file);

}  // namespace quorvik
