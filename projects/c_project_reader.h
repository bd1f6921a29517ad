// The source list of a Developer Studio project (.dsp) or NMAKE make file
// (.mak).
#pragma once

#include <string>
#include <vector>

#include "projects/reader_control.h"

namespace quorvik {

// The C and C++ files that the file's "source" lines name and that exist,
// in file order. Every line is examined, the last one included; module
// keeps the last "source" entry handled, for the error path of the caller.
std::vector<std::string> ReadCProjectSources(ReaderControl& control,
                                             const std::string& project_file, std::string& module);

}  // namespace quorvik
