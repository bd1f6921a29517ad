// A list in the order that defeats the plain quick sort of the module
// lists: every partition's pivot is the largest entry of its range, so each
// pass sets aside one entry only and the depth grows with the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace quorvik::testing {

// Module paths "C:\P\M0000000.bas" ... in the crafted order. The pivot of
// the range 0..k is its middle index, a half going to the even neighbour;
// the entry there must be the range's largest, and the pass moves it to k.
inline std::vector<std::string> CraftedSortOrder(std::size_t count) {
  std::vector<std::size_t> at(count);  // which starting position's entry stands where
  for (std::size_t p = 0; p < count; ++p) at[p] = p;
  std::vector<std::size_t> rank(count, 0);  // each starting position's place in the order
  for (std::size_t k = count; k-- > 1;) {
    std::size_t middle = k / 2;
    if (k % 2 != 0 && middle % 2 != 0) ++middle;
    rank[at[middle]] = k;
    std::swap(at[middle], at[k]);
  }
  rank[at[0]] = 0;
  std::vector<std::string> list(count);
  for (std::size_t p = 0; p < count; ++p) {
    char name[32];
    std::snprintf(name, sizeof name, "C:\\P\\M%07zu.bas", rank[p]);
    list[p] = name;
  }
  return list;
}

}  // namespace quorvik::testing
