// The module lists of a Visual Basic project (.vbp) and make file (.mak).
#pragma once

#include <string>
#include <vector>

#include "projects/reader_control.h"

namespace quorvik {

// The modules a project file lists that exist, in file order. The list ends
// at an empty line, a line without "=" or the end of the file; module
// keeps the last entry taken, for the error path of the caller.
std::vector<std::string> ReadVBProjectModules(ReaderControl& control,
                                              const std::string& project_file, std::string& module);

// The same for a make file, whose list ends only at an empty line or the
// end of the file.
std::vector<std::string> ReadMakeFileModules(ReaderControl& control, const std::string& make_file,
                                             std::string& module);

}  // namespace quorvik
