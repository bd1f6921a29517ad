// The open-file dialog's filter in the form the system wants it.
#pragma once

#include <string>

namespace quorvik::app {

// "a|b|c|d|" or "a|b|c|d": the parts separated by NUL, two NULs at the end.
std::string DialogFilter(const std::string& filter);

}  // namespace quorvik::app
