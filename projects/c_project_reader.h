// The source list of a Developer Studio project (.dsp) or NMAKE make file
// (.mak).
#pragma once

#include <string>
#include <vector>

#include "projects/reading.h"
#include "projects/vs_project.h"

namespace quorvik {

// The C and C++ files that the file's "source" lines name and that exist,
// in file order; the others are logged as missing. Every line is examined,
// the last one included; the reading's entry keeps the last "source" entry
// handled, for the message of a failure. The configurations are those the
// .dsp names ("# Name"), as Visual Studio names them (DspConfigurationName);
// with a configuration in the context, a source that every configuration
// counted leaves out ("# PROP Exclude_From_Build 1" in its "!IF" block) is
// left out, and not looked for. Its facts are what the "#" and "!" lines
// say of the project: its type, the kind its first configuration is based
// on (else its first "# TARGTYPE"), and the .lib and .obj files of its
// "# ADD LINK32" lines, each once, as written, lower case.
ProjectListing ReadDeveloperStudioProject(Reading& reading, const std::string& project_file,
                                          const ProjectContext& context);

// The sources alone, of every configuration, as the window counts them.
std::vector<std::string> ReadCProjectSources(Reading& reading, const std::string& project_file);

}  // namespace quorvik
