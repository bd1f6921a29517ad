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
// configurations the project declares. With a configuration in the
// context, a file excluded from its build is left out. $(SolutionDir) is
// the context's solution folder (the project's own without one); an entry
// holding another macro is logged as unresolved, unless the build makes it
// (below $(IntDir), $(OutDir) or $(GeneratedFilesDir)); a file not there is
// logged as missing, unless MIDL makes it of an .idl the project lists. The
// reading's entry keeps the last entry handled, for the message of a
// failure. Throws FileError when the file cannot be read or is not
// well-formed XML. Its facts: the ConfigurationType of the first
// configuration (or of the first one counted), by its name (1 is
// Application, 2 DynamicLibrary, 4 StaticLibrary, 10 Utility, 0 Makefile);
// the AdditionalDependencies of the VCLinkerTool of every configuration
// counted, "$(NoInherit)" left out; and the project each
// References/ProjectReference names by its RelativePathToProject, from the
// project's folder, else from its solution's when it is there.
ProjectListing ReadVcprojSources(Reading& reading, const std::string& project_file,
                                 const ProjectContext& context);

}  // namespace quorvik
