// The classification of the file the user chose.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

// Who is choosing: the window takes its own kinds only; the command-line
// runner takes the kinds only it knows as well.
enum class SelectionScope { kWindow, kRunner };

// Sets the kind, full_path and file_name for the chosen file and returns
// its path; shows "Invalid file" and returns the empty text when the file
// cannot be counted in the current mode.
std::string ValidateSelection(RunState& state, Window& window, const std::string& path,
                              SelectionScope scope = SelectionScope::kWindow);

}  // namespace quorvik
