// Wildcard patterns over paths, as users write them for files to pass over.
#pragma once

#include <string_view>

namespace quorvik {

// True when the whole text matches the pattern: "?" is one character but a
// separator, "*" any run of characters within one name, "**" any run of
// characters across names ("a/**/b" also matches "a/b"). "/" and "\" are
// both separators and match each other; letters are compared without
// regard to case. Time is bounded by the product of the two lengths.
bool WildcardMatch(std::string_view pattern, std::string_view text);

// True when the pattern holds "*" or "?".
bool HasWildcard(std::string_view pattern);

}  // namespace quorvik
