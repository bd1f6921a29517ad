// The source list of a Developer Studio project (.dsp) or NMAKE make file
// (.mak).
#pragma once

#include <string>
#include <vector>

#include "projects/reading.h"

namespace quorvik {

// The C and C++ files that the file's "source" lines name and that exist,
// in file order; the others are logged as missing. Every line is examined,
// the last one included; the reading's entry keeps the last "source" entry
// handled, for the message of a failure.
std::vector<std::string> ReadCProjectSources(Reading& reading, const std::string& project_file);

}  // namespace quorvik
