// The layout of the drawing of what depends on what: edges point down but
// within a cycle, whose nodes share a layer; boxes never overlap; a wide
// layer wraps; the same graph always gives the same layout.
#include "estate/estate_page/layered_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "support/strong_sets.h"

namespace quorvik {
namespace {

using Edges = std::vector<LayeredEdge>;

bool Overlap(const Box& a, const Box& b) {
  return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
         std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

// What every layout holds: each edge of nodes that do not reach each other
// points down, a layer's boxes stand below those of the layers above, no
// two boxes overlap, all stand inside the drawing.
void ExpectSound(std::size_t nodes, const Edges& edges, const LayeredLayout& layout) {
  ASSERT_EQ(layout.boxes.size(), nodes);
  ASSERT_EQ(layout.cycle_edges.size(), edges.size());
  for (std::size_t e = 0; e < edges.size(); ++e) {
    const auto from = static_cast<std::size_t>(edges[e].from);
    const auto to = static_cast<std::size_t>(edges[e].to);
    if (from >= nodes || to >= nodes) continue;
    if (layout.cycle_edges[e]) {
      EXPECT_EQ(layout.layers[from], layout.layers[to]) << e;
      EXPECT_TRUE(layout.in_cycle[from] && layout.in_cycle[to]) << e;
    } else {
      EXPECT_LT(layout.layers[from], layout.layers[to]) << e;
      EXPECT_LT(layout.boxes[from].y, layout.boxes[to].y) << e;
    }
  }
  for (std::size_t a = 0; a < nodes; ++a) {
    const Box& box = layout.boxes[a];
    EXPECT_GE(box.x, -1e-9);
    EXPECT_GE(box.y, -1e-9);
    EXPECT_LE(box.x + box.width, layout.width + 1e-9) << a;
    EXPECT_LE(box.y + box.height, layout.height + 1e-9) << a;
    for (std::size_t b = a + 1; b < nodes; ++b) {
      EXPECT_FALSE(Overlap(box, layout.boxes[b])) << a << " " << b;
      if (layout.layers[a] < layout.layers[b]) {
        EXPECT_LT(box.y, layout.boxes[b].y);
      }
    }
  }
}

TEST(LayeredLayout, SmallGraphsTakeTheirLayers) {
  const struct {
    const char* what;
    std::size_t nodes;
    Edges edges;
    std::vector<int> layers;
    std::vector<bool> in_cycle;
  } cases[] = {
      {"a chain", 3, {{0, 1}, {1, 2}}, {0, 1, 2}, {false, false, false}},
      {"a diamond",
       4,
       {{0, 1}, {0, 2}, {1, 3}, {2, 3}},
       {0, 1, 1, 2},
       {false, false, false, false}},
      {"the longest way decides", 3, {{0, 2}, {0, 1}, {1, 2}}, {0, 1, 2}, {false, false, false}},
      {"a cycle above a node", 3, {{0, 1}, {1, 0}, {1, 2}}, {0, 0, 1}, {true, true, false}},
      {"a node of its own", 2, {{0, 0}}, {0, 0}, {true, false}},
      {"no edges", 3, {}, {0, 0, 0}, {false, false, false}},
      {"edges to nodes there are not", 2, {{0, 5}, {-1, 1}, {1, 0}}, {1, 0}, {false, false}},
  };
  for (const auto& c : cases) {
    const LayeredLayout layout = LayOutInLayers(c.nodes, c.edges);
    EXPECT_EQ(layout.layers, c.layers) << c.what;
    EXPECT_EQ(layout.in_cycle, c.in_cycle) << c.what;
    ExpectSound(c.nodes, c.edges, layout);
  }
}

TEST(LayeredLayout, ChildrenStandUnderTheirParents) {
  // Node 0 depends on 3, node 1 on 2: the lower layer is ordered 3, 2.
  const Edges edges{{0, 3}, {1, 2}};
  const LayeredLayout layout = LayOutInLayers(4, edges);
  EXPECT_LT(layout.boxes[0].x, layout.boxes[1].x);
  EXPECT_LT(layout.boxes[3].x, layout.boxes[2].x);
}

TEST(LayeredLayout, AWideLayerWrapsOntoRowsOfItsOwn) {
  LayeredSizes sizes;
  sizes.per_row = 7;
  Edges edges;
  for (int n = 1; n <= 20; ++n) edges.push_back({0, n});
  const LayeredLayout layout = LayOutInLayers(21, edges, sizes);
  const double step_x = sizes.box_width + sizes.gap_x;
  const double step_y = sizes.box_height + sizes.gap_y;
  EXPECT_DOUBLE_EQ(layout.width, 7 * step_x - sizes.gap_x);
  // The one node of the top layer, then three rows of the layer below.
  EXPECT_DOUBLE_EQ(layout.height, 4 * step_y - sizes.gap_y);
  EXPECT_DOUBLE_EQ(layout.boxes[0].x, 3 * step_x);
  ExpectSound(21, edges, layout);
}

TEST(LayeredLayout, RandomGraphsAreSoundAndTheSameEveryTime) {
  std::mt19937 random(24);
  for (int round = 0; round < 40; ++round) {
    const std::size_t nodes = 1 + random() % 60;
    Edges edges;
    const std::size_t count = random() % (2 * nodes);
    for (std::size_t e = 0; e < count; ++e) {
      edges.push_back({static_cast<int>(random() % nodes), static_cast<int>(random() % nodes)});
    }
    const LayeredLayout layout = LayOutInLayers(nodes, edges);
    ExpectSound(nodes, edges, layout);
    const LayeredLayout again = LayOutInLayers(nodes, edges);
    for (std::size_t n = 0; n < nodes; ++n) {
      EXPECT_EQ(layout.boxes[n].x, again.boxes[n].x);
      EXPECT_EQ(layout.boxes[n].y, again.boxes[n].y);
    }
    // A node is in a cycle exactly when it reaches itself.
    std::vector<std::vector<int>> out(nodes);
    for (const LayeredEdge& edge : edges) out[edge.from].push_back(edge.to);
    std::vector<bool> cyclic(nodes, false);
    for (const std::vector<int>& set : StronglyConnectedSets(out)) {
      for (int n : set) cyclic[n] = set.size() > 1;
    }
    for (const LayeredEdge& edge : edges) {
      if (edge.from == edge.to) cyclic[edge.from] = true;
    }
    EXPECT_EQ(layout.in_cycle, cyclic) << round;
  }
}

// An estate of 1,500 projects in a long chain and a fan: laid out whole,
// however deep the chain.
TEST(LayeredLayout, FifteenHundredNodesInAChainAndAFan) {
  Edges edges;
  for (int n = 0; n + 1 < 1000; ++n) edges.push_back({n, n + 1});
  for (int n = 1000; n < 1500; ++n) edges.push_back({n, 999});
  const LayeredLayout layout = LayOutInLayers(1500, edges);
  EXPECT_EQ(layout.layers[0], 0);
  EXPECT_EQ(layout.layers[999], 999);
  EXPECT_EQ(layout.layers[1200], 0);  // nothing depends on the fan: it stands at the top
  for (std::size_t e = 0; e < edges.size(); ++e) {
    EXPECT_LT(layout.layers[edges[e].from], layout.layers[edges[e].to]);
  }
}

}  // namespace
}  // namespace quorvik
