#include "support/sort.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "support/text.h"

namespace quorvik {

namespace {

// The middle of a range, a half going to the even neighbour: 0 to 3 takes
// 2, 3 to 4 takes 4.
std::int64_t PivotIndex(std::int64_t first, std::int64_t last) {
  std::int64_t sum = first + last;
  std::int64_t low = sum >= 0 ? sum / 2 : -((1 - sum) / 2);  // floor of sum / 2
  if (sum - 2 * low == 0) return low;
  return (low % 2 == 0) ? low : low + 1;
}

// A list whose first entry is blank is not sorted at all; the test is made
// again before every range, as entry 0 may change while the list is sorted.
bool FirstEntryBlank(const std::vector<std::string>& list) {
  return list.empty() || TrimSpaces(list[0]).empty();
}

// One partition pass over first..last; answers the running indices i and j.
std::pair<std::int64_t, std::int64_t> Partition(std::vector<std::string>& list, std::int64_t first,
                                                std::int64_t last) {
  std::int64_t i = first;
  std::int64_t j = last;
  const std::string pivot = list[PivotIndex(first, last)];
  while (j >= i) {
    while (i < last && SortsBefore(list[i], pivot)) ++i;
    while (j > first && SortsBefore(pivot, list[j])) --j;
    if (j >= i) {
      SwapStrings(list[i], list[j]);
      ++i;
      --j;
    }
  }
  return {i, j};
}

// How many levels of partitions a range may go through before heap sort
// finishes it. No order of entries then costs more than n log n
// comparisons, nor more frames of stack than this. The lists of real
// projects stay far within it: an order at random goes about 2 log2 n
// levels deep, a few more at worst, and is sorted exactly as the plain
// quick sort sorts it, texts that differ only in case included.
int DepthLimit(std::int64_t count) {
  constexpr int kMargin = 16;
  return 2 * static_cast<int>(std::bit_width(static_cast<std::uint64_t>(count))) + kMargin;
}

// A range the partitions could not split well. The order it leaves among
// texts that differ only in case is its own, but it is only ever reached
// by an order made to defeat the quick sort.
void HeapSortRange(std::vector<std::string>& list, std::int64_t first, std::int64_t last) {
  const auto begin = list.begin() + first;
  const auto end = list.begin() + last + 1;
  std::make_heap(begin, end, SortsBefore);
  std::sort_heap(begin, end, SortsBefore);
}

// The range left of the pivot is sorted by a recursive call, the range to
// its right by the next turn of the loop, in that order; each costs a level.
void SortRange(std::vector<std::string>& list, std::int64_t first, std::int64_t last,
               int levels_left) {
  while (!FirstEntryBlank(list) && first < last) {
    if (levels_left == 0) {
      HeapSortRange(list, first, last);
      return;
    }
    --levels_left;
    auto [i, j] = Partition(list, first, last);
    if (first < j) SortRange(list, first, j, levels_left);
    if (i >= last) return;
    first = i;
  }
}

}  // namespace

bool SortsBefore(const std::string& a, const std::string& b) {
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t k = 0; k < common; ++k) {
    auto ca = static_cast<unsigned char>(ToUpperAscii(a[k]));
    auto cb = static_cast<unsigned char>(ToUpperAscii(b[k]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

void QuickSortStrings(std::vector<std::string>& list, std::int64_t first, std::int64_t last) {
  if (first >= last) return;
  SortRange(list, first, last, DepthLimit(last - first + 1));
}

void SwapStrings(std::string& first, std::string& second) { std::swap(first, second); }

}  // namespace quorvik
