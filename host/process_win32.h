// Starting another program, as the viewer and the review button do.
#pragma once

#include <string>

namespace quorvik::win32 {

// Starts the command line's program, its window shown normally and given
// the focus, with no shell in between; false when it cannot be started.
bool StartProgram(const std::string& command_line);

}  // namespace quorvik::win32
