// The source list of a Visual C++ project of Visual Studio 2002 to 2008
// (.vcproj).
#pragma once

#include <string>

#include "projects/reading.h"
#include "projects/vs_project.h"

namespace quorvik {

// The C and C++ files that the project's Files section lists, through
// filters nested to any depth and files inside files, that exist, in file
// order, with the configurations the project declares. With a
// configuration in the context, a file excluded from its build is left
// out. An entry holding a macro is logged as unresolved, a file not there
// as missing. The reading's entry keeps the last entry handled, for the
// message of a failure. Throws FileError when the file cannot be read or
// is not well-formed XML. Its facts: the ConfigurationType of the first
// configuration (or of the one chosen), by its name (1 is Application, 2
// DynamicLibrary, 4 StaticLibrary, 10 Utility, 0 Makefile); the
// AdditionalDependencies of the VCLinkerTool of every configuration (or of
// the one chosen), "$(NoInherit)" left out; and the project each
// References/ProjectReference names by its RelativePathToProject, from the
// project's folder, else from its solution's when it is there.
ProjectListing ReadVcprojSources(Reading& reading, const std::string& project_file,
                                 const ProjectContext& context);

}  // namespace quorvik
