// The string list sort against std::sort with the same comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/timing.h"

namespace quorvik::bench {

// Path-like entries with shared folder prefixes and mixed case.
std::vector<std::string> MakePathList(std::size_t count, std::uint64_t seed);

struct SortResult {
  Samples quick_sort;   // QuickSortStrings over the whole list
  Samples std_sort;     // std::sort with SortsBefore
  bool ordered = true;  // every result was in order
};

SortResult MeasureSort(const std::vector<std::string>& list, int repetitions);

}  // namespace quorvik::bench
