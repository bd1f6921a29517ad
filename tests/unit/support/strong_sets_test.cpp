// The strongly connected sets of a graph, which the cycles of projects and
// the drawing of what depends on what are made of.
#include "support/strong_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quorvik {
namespace {

TEST(StronglyConnectedSets, CyclesChainsAndLoops) {
  const std::vector<std::vector<int>> out{{1}, {2}, {0, 3}, {}, {4}, {-1, 9}};
  std::vector<std::vector<int>> sets = StronglyConnectedSets(out);
  std::sort(sets.begin(), sets.end());
  EXPECT_EQ(sets, (std::vector<std::vector<int>>{{0, 1, 2}, {3}, {4}, {5}}));
  // Without recursion: a chain of a million nodes.
  std::vector<std::vector<int>> chain(1'000'000);
  for (int n = 0; n + 1 < 1'000'000; ++n) chain[n] = {n + 1};
  EXPECT_EQ(StronglyConnectedSets(chain).size(), 1'000'000u);
}

}  // namespace
}  // namespace quorvik
