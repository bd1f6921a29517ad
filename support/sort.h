// Sorts lists of paths in the system's case-blind order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvik {

// True when a sorts before b: both upper-cased, then compared by code.
bool SortsBefore(const std::string& a, const std::string& b);

// Sorts strList[lngFirst..lngLast] in place, ignoring case. A list whose
// element 0 is blank is left as it is.
void QuickSortStrings(std::vector<std::string>& strList, std::int64_t lngFirst,
                      std::int64_t lngLast);

void SwapStrings(std::string& strFirst, std::string& strSecond);

}  // namespace quorvik
