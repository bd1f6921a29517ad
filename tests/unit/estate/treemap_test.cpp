// The map's layout: squarified boxes whose areas are their weights, nested
// inside their parents, with no overlap and no gap.
#include "estate/estate_page/treemap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace quorvik {
namespace {

// Relative to the size of the outer box, but never below this much in itself: a box 1200 wide
// allows 1.2e-6, one 0.5 wide still 1e-9.
constexpr double kTolerance = 1e-9;

bool Inside(const Box& inner, const Box& outer) {
  const double slack = kTolerance * std::max(1.0, std::max(outer.width, outer.height));
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// Gives the shared area, not a yes or no, so that callers can forgive a sliver left by rounding.
// Boxes that only share an edge give a width or height of 0, and so 0.
double Overlap(const Box& a, const Box& b) {
  const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Every box inside bounds, no two overlapping, each area its share.
void ExpectTiles(const std::vector<double>& weights, const std::vector<Box>& boxes,
                 const Box& bounds) {
  ASSERT_EQ(boxes.size(), weights.size());
  // A NaN fails the comparison with 0, and infinity fails isfinite: both weigh nothing, as zero
  // and negative weights do.
  auto weighs = [](double w) { return w > 0 && std::isfinite(w); };
  // Weights are scaled by the largest before they are added. For 1e308, 1e308 and 5e307 a plain
  // sum passes the largest double, while the scaled one is 1 + 1 + 0.5 = 2.5. When nothing weighs
  // anything this stays 0, but then no division by it is made.
  double largest = 0;
  for (double w : weights) largest = weighs(w) ? std::max(largest, w) : largest;
  double sum = 0;  // of the weights relative to the largest, which cannot overflow
  for (double w : weights) sum += weighs(w) ? w / largest : 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_TRUE(Inside(boxes[i], bounds)) << "box " << i;
    EXPECT_GE(boxes[i].width, 0);
    EXPECT_GE(boxes[i].height, 0);
    const double share = weighs(weights[i]) ? weights[i] / largest / sum : 0;
    // Shares add up to the whole, so boxes of the right area that stay inside and do not overlap
    // leave no gap either; no separate check for gaps is needed.
    EXPECT_NEAR(boxes[i].Area(), share * bounds.Area(), 1e-7 * bounds.Area()) << "box " << i;
    // Each pair is compared once, which grows with the square of the count: 400 boxes make 79,800
    // pairs.
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_LT(Overlap(boxes[i], boxes[j]), 1e-7 * bounds.Area()) << i << " and " << j;
    }
  }
}

TEST(Squarify, LaysOutTheWorkedExampleAsItsRowsWouldBeChosenByHand) {
  // Areas 6, 6, 4, 3, 2, 2, 1 in a 6 by 4 box: a column of the two sixes,
  // a row of 4 and 3 across the top of the rest, then 2, 2 and 1 in columns.
  const std::vector<double> weights{6, 6, 4, 3, 2, 2, 1};
  // The weights add up to 24, the area of the box, so each weight is its own area. The sixes fill
  // a column 12 / 4 = 3 wide. In the 3 by 4 left, 4 and 3 take a row 7 / 3 high, the first 4 / (7
  // / 3) = 12 / 7 wide. The last row is 5 / 3 high, which gives widths of 1.2, 1.2 and 0.6.
  const std::vector<Box> boxes = Squarify(weights, {0, 0, 6, 4});
  const Box expected[] = {{0, 0, 3, 2},
                          {0, 2, 3, 2},
                          {3, 0, 12.0 / 7, 7.0 / 3},
                          {3 + 12.0 / 7, 0, 9.0 / 7, 7.0 / 3},
                          {3, 7.0 / 3, 1.2, 5.0 / 3},
                          {4.2, 7.0 / 3, 1.2, 5.0 / 3},
                          {5.4, 7.0 / 3, 0.6, 5.0 / 3}};
  ASSERT_EQ(boxes.size(), std::size(expected));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_NEAR(boxes[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(boxes[i].y, expected[i].y, 1e-12) << i;
    EXPECT_NEAR(boxes[i].width, expected[i].width, 1e-12) << i;
    EXPECT_NEAR(boxes[i].height, expected[i].height, 1e-12) << i;
  }
}

TEST(Squarify, TilesItsBoundsInProportionWhateverTheWeights) {
  std::vector<double> random;
  std::uint64_t seed = 12345;
  for (int i = 0; i < 400; ++i) {
    // A fixed seed and unsigned arithmetic that wraps at 64 bits give the same weights on every
    // run. The top 24 bits are kept and 1 is added, so each weight lies from 1 to 16,777,216.
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    random.push_back(static_cast<double>(seed >> 40) + 1);
  }
  struct Case {
    const char* what;
    std::vector<double> weights;
    Box bounds;
  } cases[] = {
      {"one box", {42}, {10, 20, 300, 100}},
      {"equal weights", std::vector<double>(17, 5), {0, 0, 1200, 640}},
      {"ascending", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 50, 900}},
      {"huge beside tiny", {1e15, 1, 3e14, 2}, {0, 0, 1200, 640}},
      {"beyond what a sum of doubles holds", {1e308, 1e308, 5e307}, {0, 0, 100, 100}},
      {"random", random, {5, 5, 1000, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectTiles(c.weights, Squarify(c.weights, c.bounds), c.bounds);
  }
}

TEST(Squarify, KeepsBoxesCloseToSquares) {
  std::vector<double> weights;
  for (int i = 1; i <= 300; ++i) weights.push_back(1000.0 / i);
  double worst = 0;
  for (const Box& box : Squarify(weights, {0, 0, 1200, 640})) {
    // The longer side over the shorter, whichever that is: 1 is a square, and a tall box counts as
    // badly as a wide one.
    worst = std::max(worst, std::max(box.width / box.height, box.height / box.width));
  }
  // Slicing the same weights into strips would give ratios in the hundreds.
  EXPECT_LT(worst, 4.0);
}

TEST(Squarify, NothingThatWeighsNothingTakesRoom) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> none{0, 0, 0};
  // With nothing to share out, each box is empty and sits at the corner of the bounds, not at the
  // origin.
  for (const Box& box : Squarify(none, {3, 4, 100, 50})) {
    EXPECT_EQ(box.Area(), 0);
    EXPECT_EQ(box.x, 3);
    EXPECT_EQ(box.y, 4);
  }
  EXPECT_TRUE(Squarify({}, {0, 0, 10, 10}).empty());
  // Only the 7 and the 3 weigh anything. Of the 4800 of area they take 3360 and 1440, and the
  // other four get empty boxes without moving the rest.
  const std::vector<double> mixed{0, 7, -3, nan, 3, inf};
  const Box bounds{0, 0, 80, 60};
  const std::vector<Box> boxes = Squarify(mixed, bounds);
  ExpectTiles(mixed, boxes, bounds);
  EXPECT_NEAR(boxes[1].Area() + boxes[4].Area(), bounds.Area(), 1e-9);
  // A box with no room gives every weight an empty box.
  for (const Box& box : Squarify(std::vector<double>{1, 2}, {0, 0, 0, 40})) {
    EXPECT_EQ(box.Area(), 0);
  }
}

TEST(Squarify, TheSameWeightsGiveTheSameBoxesAndTiesKeepTheirOrder) {
  const std::vector<double> weights{3, 5, 3, 3, 1, 5};
  const std::vector<Box> a = Squarify(weights, {0, 0, 640, 480});
  const std::vector<Box> b = Squarify(weights, {0, 0, 640, 480});
  // Compared exactly, not within a tolerance: a repeated layout must give the very same numbers.
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
    EXPECT_EQ(a[i].width, b[i].width);
    EXPECT_EQ(a[i].height, b[i].height);
  }
  // Of two equal weights the first is placed first: nearer the corner.
  EXPECT_LE(a[1].x + a[1].y, a[5].x + a[5].y);
  EXPECT_LE(a[0].x + a[0].y, a[2].x + a[2].y);
}

// Two groups of projects, a project on its own and a lone module:
//   0 group  1 project  2 3 modules
//            4 project  5 module
//   6 project  7 8 modules (8 weighs nothing)
//   9 module
std::vector<TreemapNode> SmallEstate() {
  // Each node is its parent's index and its own weight. Groups and projects carry 0 and take the
  // sum of what stands below them, so node 0 counts for 30 + 10 + 20 = 60.
  return {{-1, 0}, {0, 0}, {1, 30}, {1, 10}, {0, 0}, {4, 20}, {-1, 0}, {6, 25}, {6, 0}, {-1, 15}};
}

TEST(LayoutTreemap, NestsChildrenInsideTheirParentLessItsInsets) {
  const std::vector<TreemapNode> nodes = SmallEstate();
  const Box bounds{0, 0, 1000, 600};
  const TreemapInsets insets{16, 2};
  const std::vector<Box> boxes = LayoutTreemap(nodes, bounds, insets);
  ASSERT_EQ(boxes.size(), nodes.size());
  // The top tiles the bounds by the leaves' sums: 60, 25 and 15 of 100.
  ExpectTiles({60, 25, 15}, {boxes[0], boxes[6], boxes[9]}, bounds);
  for (int parent : {0, 1, 4, 6}) {
    const Box& box = boxes[parent];
    // The room left for children: a margin of 2 on every side and a header of 16 at the top. They
    // start 2 + 16 = 18 down, and the height loses 18 + 2 = 20.
    const Box room{box.x + 2, box.y + 18, box.width - 4, box.height - 20};
    std::vector<double> weights;
    std::vector<Box> children;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].parent != parent) continue;
      // The children of node 0 are projects with no weight of their own, so their modules' sums
      // stand in: 30 + 10 = 40 for node 1 and 20 for node 4.
      weights.push_back(parent == 0 ? (i == 1 ? 40 : 20) : nodes[i].weight);
      children.push_back(boxes[i]);
    }
    SCOPED_TRACE(parent);
    ExpectTiles(weights, children, room);
  }
  EXPECT_EQ(boxes[8].Area(), 0);
}

TEST(LayoutTreemap, ABoxTooSmallForItsInsetsGivesAllOfItselfToItsChildren) {
  const std::vector<TreemapNode> nodes{{-1, 0}, {0, 1}, {0, 1}};
  const Box bounds{0, 0, 40, 20};
  // A header of 16 and two margins of 3 need 22 of a height of 20. The insets are dropped
  // altogether, and the two children share the full 40 by 20.
  const std::vector<Box> boxes = LayoutTreemap(nodes, bounds, {16, 3});
  ExpectTiles({1, 1}, {boxes[1], boxes[2]}, bounds);
}

TEST(LayoutTreemap, AChildNamingALaterParentStandsAtTheTop) {
  // Node 0 names node 2, which comes after it, so it counts as a top node. Node 3 names the same
  // parent from behind and stays its child. Were node 0 placed under node 2, that node would weigh
  // 5 instead of 0.
  const std::vector<TreemapNode> nodes{{2, 5}, {-1, 5}, {-1, 0}, {2, 0}};
  const Box bounds{0, 0, 100, 100};
  const std::vector<Box> boxes = LayoutTreemap(nodes, bounds, {});
  ExpectTiles({5, 5, 0}, {boxes[0], boxes[1], boxes[2]}, bounds);
  EXPECT_EQ(boxes[3].Area(), 0);
}

TEST(LayoutTreemap, TwoHundredThousandModulesInTwoThousandProjectsTileInTime) {
  std::vector<TreemapNode> nodes;
  std::uint64_t seed = 99;
  for (int group = 0; group < 20; ++group) {
    // The size before the push is the index the new node will get. Taking it first puts each
    // parent ahead of its children, without which they would be laid out at the top.
    const int g = static_cast<int>(nodes.size());
    nodes.push_back({-1, 0});
    for (int project = 0; project < 100; ++project) {
      const int p = static_cast<int>(nodes.size());
      nodes.push_back({g, 0});
      for (int module = 0; module < 100; ++module) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        nodes.push_back({p, static_cast<double>(seed >> 52)});  // 0 to 4095 lines
      }
    }
  }
  const Box bounds{0, 0, 1200, 640};
  // The clock covers the layout alone, not the building of the 202,020 nodes.
  const auto start = std::chrono::steady_clock::now();
  const std::vector<Box> boxes = LayoutTreemap(nodes, bounds, {14, 1});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0);
  double leaves = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Box& parent = nodes[i].parent >= 0 ? boxes[nodes[i].parent] : bounds;
    // An assertion that stops at the first failure, since a broken layout could otherwise report
    // each of the 200,000 boxes.
    ASSERT_TRUE(Inside(boxes[i], parent)) << i;
    // Only modules carry a weight of their own, so no area is added twice through a project or a
    // group.
    if (nodes[i].weight > 0) leaves += boxes[i].Area();
  }
  // Less the headers and margins, the leaves cover most of the map.
  EXPECT_GT(leaves, 0.5 * bounds.Area());
  EXPECT_LT(leaves, bounds.Area() * (1 + 1e-9));
}

}  // namespace
}  // namespace quorvik
