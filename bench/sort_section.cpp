#include <cstdio>
#include <string>
#include <vector>

#include "bench/format.h"
#include "bench/section_helpers.h"
#include "bench/sections.h"
#include "bench/sort_bench.h"

namespace quorvik::bench {

constexpr std::uint64_t kSortSeed = 0x534F'0006;

bool SortSection(const Options& options) {
  std::vector<std::string> list = MakePathList(options.sizes.sort_entries, kSortSeed);
  SortResult r = MeasureSort(list, options.repetitions);
  double ratio = r.quick_sort.Best() / r.std_sort.Best();
  std::printf(
      "\nSort of %s paths (best of %d)  QuickSortStrings %s s, std::sort %s s, "
      "ratio %sx   within 3x: %s\n",
      Thousands(static_cast<std::int64_t>(list.size())).c_str(), options.repetitions,
      Fixed(r.quick_sort.Best(), 4).c_str(), Fixed(r.std_sort.Best(), 4).c_str(),
      Fixed(ratio, 2).c_str(), Verdict(ratio <= 3.0));
  if (!r.ordered) std::printf("  PROBLEM: a sorted list was out of order\n");
  return r.ordered;
}

}  // namespace quorvik::bench
