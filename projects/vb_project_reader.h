// The module lists of a Visual Basic project (.vbp) and make file (.mak).
#pragma once

#include <string>
#include <vector>

#include "projects/reading.h"
#include "projects/vs_project.h"

namespace quorvik {

// The modules a project file lists that exist, in file order; the others
// are logged as missing. The list ends at an empty line, a line without
// "=" or the end of the file; the reading's entry keeps the last entry
// taken, for the message of a failure.
std::vector<std::string> ReadVBProjectModules(Reading& reading, const std::string& project_file);

// The same modules, with what the project's own lines up to the list's
// end say of it: its Type, the type libraries of its Reference lines, the
// components of its Object lines, and the project files that a
// "*\A<path>" Reference or Object names (found as module paths are), each
// in the order of the file.
ProjectListing ReadVBProject(Reading& reading, const std::string& project_file);

// The same for a make file, whose list ends only at an empty line or the
// end of the file.
std::vector<std::string> ReadMakeFileModules(Reading& reading, const std::string& make_file);

}  // namespace quorvik
