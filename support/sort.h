// Sorts lists of paths in the system's case-blind order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvik {

// True when a sorts before b: both upper-cased, then compared by code.
bool SortsBefore(const std::string& a, const std::string& b);

// Sorts list[first..last] in place, ignoring case. A list whose
// element 0 is blank is left as it is.
void QuickSortStrings(std::vector<std::string>& list, std::int64_t first, std::int64_t last);

void SwapStrings(std::string& first, std::string& second);

}  // namespace quorvik
