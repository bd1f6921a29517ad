// The source list of a Visual C++ project of Visual Studio 2002 to 2008
// (.vcproj).
#pragma once

#include <string>

#include "projects/reading.h"
#include "projects/vs_project.h"

namespace quorvik {

// The C and C++ files that the project's Files section lists, through
// filters nested to any depth and files inside files, that exist, each
// once (as its first entry places it), in file order, with the
// configurations the project declares. With a
// configuration in the context, a file excluded from its build is left
// out. An entry holding a macro is logged as unresolved, a file not there
// as missing. The reading's entry keeps the last entry handled, for the
// message of a failure. Throws FileError when the file cannot be read or
// is not well-formed XML.
ProjectListing ReadVcprojSources(Reading& reading, const std::string& project_file,
                                 const ProjectContext& context);

}  // namespace quorvik
