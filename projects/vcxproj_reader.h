// The source list of a Visual C++ project of Visual Studio 2010 and later
// (.vcxproj), evaluated as the build evaluates it.
#pragma once

#include <string>

#include "projects/reading.h"
#include "projects/vs_project.h"

namespace quorvik {

// The C and C++ files of the project's ClCompile and ClInclude items that
// exist, each once, in the order listed, with the configurations the
// project declares (its ProjectConfiguration items).
//
// Properties and imports are evaluated first, in document order (the
// nearest Directory.Build.props up the folders before the project, then
// every .props or .targets imported that exists, each once), then the
// items, so that an item may use a property defined below it. Without a
// configuration in the context the project is evaluated once for each
// configuration it declares and an item counts when one of them has it;
// with one, it is evaluated with that Configuration and Platform, and an
// item excluded from that build is left out; with a name alone, or
// several, once for each configuration of the project they name, an item
// counting when one of those builds it. An item that still holds a
// macro is logged as unresolved, a file not there as missing. The
// reading's entry keeps the last entry or import handled, for the message
// of a failure. Throws FileError when the project or an import cannot be
// read or is not well-formed.
//
// Its facts, from the same evaluations: the ConfigurationType of the first
// configuration (or of the one chosen); the AdditionalDependencies of the
// Link item definitions of the project and its imports, under their
// conditions, of every configuration (or of the one chosen), each once,
// lower case; and the project files of its ProjectReference items.
ProjectListing ReadVcxprojSources(Reading& reading, const std::string& project_file,
                                  const ProjectContext& context);

}  // namespace quorvik
