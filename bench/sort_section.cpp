/*
 * Times QuickSortStrings against std::sort, first on a generated list of paths and then on the
 * crafted order at several sizes, and prints the best times with their ratios. Both halves go
 * through MeasureSort with the same number of repetitions, and their ordered flags are joined into
 * the one answer the section returns. The 3x verdict is printed only and leaves that answer alone.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/format.h"
#include "bench/section_helpers.h"
#include "bench/sections.h"
#include "bench/sort_bench.h"
#include "tests/common/crafted_sort_order.h"

namespace quorvik::bench {

constexpr std::uint64_t kSortSeed = 0x534F'0006;

bool SortSection(const Options& options) {
  std::vector<std::string> list = MakePathList(options.sizes.sort_entries, kSortSeed);
  SortResult r = MeasureSort(list, options.repetitions);
  // Above 1 means QuickSortStrings was the slower: 0.030 s against 0.012 s gives 2.5, which is
  // within 3x.
  double ratio = r.quick_sort.Best() / r.std_sort.Best();
  std::printf(
      "\nSort of %s paths (best of %d)  QuickSortStrings %s s, std::sort %s s, "
      "ratio %sx   within 3x: %s\n",
      Thousands(static_cast<std::int64_t>(list.size())).c_str(), options.repetitions,
      Fixed(r.quick_sort.Best(), 4).c_str(), Fixed(r.std_sort.Best(), 4).c_str(),
      Fixed(ratio, 2).c_str(), Verdict(ratio <= 3.0));
  bool ordered = r.ordered;
  // The order that sets aside one entry a pass: n log n like any other, so
  // the time per n log2 n stays level from the smaller list to the larger.
  std::printf("Sort of the crafted order (best of %d)\n", options.repetitions);
  for (std::size_t count : options.sizes.crafted_entries) {
    const std::vector<std::string> crafted = testing::CraftedSortOrder(count);
    const SortResult c = MeasureSort(crafted, options.repetitions);
    // Needs a count of at least 2, since log2(1) is 0 and would become the divisor below. For 1024
    // entries this is 1024 * 10 = 10240, so a best time of 1.024 ms prints as 100 ns.
    const double n_log_n = static_cast<double>(count) * std::log2(static_cast<double>(count));
    std::printf(
        "  %9s entries  QuickSortStrings %s s (%s ns per n log2 n), std::sort %s s, "
        "ratio %sx\n",
        Thousands(static_cast<std::int64_t>(count)).c_str(), Fixed(c.quick_sort.Best(), 4).c_str(),
        Fixed(c.quick_sort.Best() / n_log_n * 1e9, 2).c_str(), Fixed(c.std_sort.Best(), 4).c_str(),
        Fixed(c.quick_sort.Best() / c.std_sort.Best(), 2).c_str());
    // One unordered result keeps this false to the end, while the remaining sizes are still
    // measured and printed.
    ordered = ordered && c.ordered;
  }
  if (!ordered) std::printf("  PROBLEM: a sorted list was out of order\n");
  return ordered;
}

}  // namespace quorvik::bench
