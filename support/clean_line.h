// Every line read from a project, make or source file is cleaned before it
// is examined: characters 0 to 31 and double quotes go, then the spaces at
// both ends.
#pragma once

#include <string>
#include <string_view>

namespace quorvik {

// Returns the cleaned line: a view into raw when nothing inside it had to
// go, else a view into scratch.
std::string_view CleanLine(std::string_view raw, std::string& scratch);

std::string CleanLine(std::string_view raw);

}  // namespace quorvik
