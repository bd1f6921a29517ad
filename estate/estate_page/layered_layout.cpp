#include "estate/estate_page/layered_layout.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

#include "support/strong_sets.h"

namespace quorvik {
namespace {

// The strongly connected sets as blocks, each a node of the graph of
// blocks, which has no cycle.
struct Blocks {
  std::vector<std::vector<int>> members;  // each block's nodes, increasing
  std::vector<int> of;                    // each node's block
  std::vector<std::vector<int>> down;     // each block's distinct blocks below it
};

Blocks MakeBlocks(std::size_t nodes, std::span<const LayeredEdge> edges) {
  std::vector<std::vector<int>> out(nodes);
  for (const LayeredEdge& edge : edges) out[static_cast<std::size_t>(edge.from)].push_back(edge.to);
  Blocks blocks;
  blocks.members = StronglyConnectedSets(out);
  // In the order of their first node, so that the same graph is laid out
  // the same way whatever order the sets were found in.
  std::sort(blocks.members.begin(), blocks.members.end());
  blocks.of.assign(nodes, 0);
  for (std::size_t b = 0; b < blocks.members.size(); ++b) {
    for (int node : blocks.members[b])
      blocks.of[static_cast<std::size_t>(node)] = static_cast<int>(b);
  }
  blocks.down.resize(blocks.members.size());
  for (const LayeredEdge& edge : edges) {
    const int from = blocks.of[static_cast<std::size_t>(edge.from)];
    const int to = blocks.of[static_cast<std::size_t>(edge.to)];
    if (from != to) blocks.down[static_cast<std::size_t>(from)].push_back(to);
  }
  for (std::vector<int>& down : blocks.down) {
    std::sort(down.begin(), down.end());
    down.erase(std::unique(down.begin(), down.end()), down.end());
  }
  return blocks;
}

// Each block's depth below the top: 0 for one that nothing depends on,
// else one more than the deepest that depends on it.
std::vector<int> Depths(const Blocks& blocks) {
  const std::size_t count = blocks.members.size();
  std::vector<int> above(count, 0);  // blocks that depend on each, not yet placed
  for (const std::vector<int>& down : blocks.down) {
    for (int to : down) ++above[static_cast<std::size_t>(to)];
  }
  // Kahn's order from the top: a block comes after all that depend on it.
  std::vector<int> order;
  for (std::size_t b = 0; b < count; ++b) {
    if (above[b] == 0) order.push_back(static_cast<int>(b));
  }
  std::vector<int> depths(count, 0);
  for (std::size_t at = 0; at < order.size(); ++at) {
    const auto b = static_cast<std::size_t>(order[at]);
    for (int to : blocks.down[b]) {
      const auto t = static_cast<std::size_t>(to);
      depths[t] = std::max(depths[t], depths[b] + 1);
      if (--above[t] == 0) order.push_back(to);
    }
  }
  return depths;
}

// Orders the blocks of each layer by the mean place of their neighbours in
// the layers already ordered, a sweep down then a sweep up, a few times.
void OrderLayers(const Blocks& blocks, std::vector<std::vector<int>>& layers) {
  const std::size_t count = blocks.members.size();
  std::vector<std::vector<int>> up(count);
  for (std::size_t b = 0; b < count; ++b) {
    for (int to : blocks.down[b]) up[static_cast<std::size_t>(to)].push_back(static_cast<int>(b));
  }
  std::vector<double> place(count, 0);
  auto note = [&](const std::vector<int>& layer) {
    for (std::size_t i = 0; i < layer.size(); ++i) {
      place[static_cast<std::size_t>(layer[i])] =
          layer.size() > 1 ? static_cast<double>(i) / static_cast<double>(layer.size() - 1) : 0.5;
    }
  };
  for (const std::vector<int>& layer : layers) note(layer);
  auto sort_by = [&](std::vector<int>& layer, const std::vector<std::vector<int>>& neighbours) {
    std::vector<std::pair<double, int>> keyed;
    for (int b : layer) {
      const std::vector<int>& around = neighbours[static_cast<std::size_t>(b)];
      double key = place[static_cast<std::size_t>(b)];
      if (!around.empty()) {
        key = 0;
        for (int n : around) key += place[static_cast<std::size_t>(n)];
        key /= static_cast<double>(around.size());
      }
      keyed.push_back({key, b});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < layer.size(); ++i) layer[i] = keyed[i].second;
    note(layer);
  };
  for (int sweep = 0; sweep < 4; ++sweep) {
    for (std::size_t l = 1; l < layers.size(); ++l) sort_by(layers[l], up);
    for (std::size_t l = layers.size() - 1; l-- > 0;) sort_by(layers[l], blocks.down);
  }
}

}  // namespace

LayeredLayout LayOutInLayers(std::size_t nodes, std::span<const LayeredEdge> given,
                             const LayeredSizes& sizes) {
  LayeredLayout layout;
  layout.boxes.resize(nodes);
  layout.layers.assign(nodes, 0);
  layout.in_cycle.assign(nodes, false);
  std::vector<LayeredEdge> edges;
  for (const LayeredEdge& edge : given) {
    const bool known = edge.from >= 0 && edge.to >= 0 &&
                       static_cast<std::size_t>(edge.from) < nodes &&
                       static_cast<std::size_t>(edge.to) < nodes;
    if (known) edges.push_back(edge);
  }
  if (nodes == 0) {
    layout.cycle_edges.assign(given.size(), false);
    return layout;
  }
  const Blocks blocks = MakeBlocks(nodes, edges);
  const std::vector<int> depths = Depths(blocks);
  const int deepest = *std::max_element(depths.begin(), depths.end());
  std::vector<std::vector<int>> layers(static_cast<std::size_t>(deepest) + 1);
  for (std::size_t b = 0; b < blocks.members.size(); ++b) {
    layers[static_cast<std::size_t>(depths[b])].push_back(static_cast<int>(b));
  }
  OrderLayers(blocks, layers);
  for (std::size_t b = 0; b < blocks.members.size(); ++b) {
    if (blocks.members[b].size() > 1) {
      for (int node : blocks.members[b]) layout.in_cycle[static_cast<std::size_t>(node)] = true;
    }
  }
  for (const LayeredEdge& edge : edges) {
    if (edge.from == edge.to) layout.in_cycle[static_cast<std::size_t>(edge.from)] = true;
  }
  // Rows of at most per_row boxes, each centred, a layer's rows together.
  const std::size_t per_row = std::max<std::size_t>(1, sizes.per_row);
  const double step_x = sizes.box_width + sizes.gap_x;
  double y = 0;
  double widest = 0;
  for (std::size_t l = 0; l < layers.size(); ++l) {
    std::vector<int> row_nodes;
    for (int b : layers[l]) {
      for (int node : blocks.members[static_cast<std::size_t>(b)]) row_nodes.push_back(node);
    }
    widest = std::max(widest, static_cast<double>(std::min(per_row, row_nodes.size())));
    for (std::size_t start = 0; start < row_nodes.size(); start += per_row) {
      const std::size_t in_row = std::min(per_row, row_nodes.size() - start);
      const double left = (static_cast<double>(per_row - in_row) * step_x) / 2;
      for (std::size_t i = 0; i < in_row; ++i) {
        const auto node = static_cast<std::size_t>(row_nodes[start + i]);
        layout.boxes[node] = {left + static_cast<double>(i) * step_x, y, sizes.box_width,
                              sizes.box_height};
        layout.layers[node] = static_cast<int>(l);
      }
      y += sizes.box_height + sizes.gap_y;
    }
  }
  // Centred on the widest row.
  const double shift = (static_cast<double>(per_row) - widest) * step_x / 2;
  for (Box& box : layout.boxes) box.x -= shift;
  layout.width = widest * step_x - sizes.gap_x;
  layout.height = y - sizes.gap_y;
  for (const LayeredEdge& edge : given) {
    const bool known = edge.from >= 0 && edge.to >= 0 &&
                       static_cast<std::size_t>(edge.from) < nodes &&
                       static_cast<std::size_t>(edge.to) < nodes;
    layout.cycle_edges.push_back(known && blocks.of[static_cast<std::size_t>(edge.from)] ==
                                              blocks.of[static_cast<std::size_t>(edge.to)]);
  }
  return layout;
}

}  // namespace quorvik
