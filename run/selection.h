// The classification of the file the user chose.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

// Sets the kind flags, full_path and file_name for the chosen file and
// returns its path; shows "Invalid file" and returns the empty text when
// the file cannot be counted in the current mode.
std::string ValidateSelection(RunState& state, Window& window, const std::string& path);

}  // namespace quorvik
