// The wildcards of an MSBuild item: "*" any run of characters within a
// name, "?" one character, "**" any number of folders. Patterns are full
// Windows paths whose "%XX" escapes are still in them: an escaped "*" is no
// wildcard. Names compare case-blind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "projects/reading.h"

namespace quorvik {

// The files the pattern matches on the disk, listed through the reading's input:
// each folder in the order of its names, links not followed, a folder
// that cannot be listed giving no files. A pattern that ends in "**"
// matches every file below.
std::vector<std::string> ExpandWildcard(Reading& reading, std::string_view pattern);

// True when the full path matches the pattern, by the same rules.
bool MatchesPattern(std::string_view pattern, std::string_view path);

}  // namespace quorvik
