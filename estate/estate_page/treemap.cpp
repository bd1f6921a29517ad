#include "estate/estate_page/treemap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quorvik {
namespace {

bool Weighs(double weight) { return std::isfinite(weight) && weight > 0; }

// How far from square the worst box of a row is when the row's areas
// (their sum, largest and smallest) lie along a side of that length.
double WorstRatio(double sum, double largest, double smallest, double side) {
  const double side_squared = side * side;
  const double sum_squared = sum * sum;
  return std::max(side_squared * largest / sum_squared, sum_squared / (side_squared * smallest));
}

class Tiler {
 public:
  Tiler(std::span<const double> weights, const Box& bounds, std::vector<Box>& boxes)
      : boxes_(boxes), free_(bounds) {
    double largest = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (!Weighs(weights[i])) continue;
      order_.push_back(i);
      largest = std::max(largest, weights[i]);
    }
    // Weights are taken relative to the largest, so that no sum overflows.
    double sum = 0;
    for (std::size_t i : order_) sum += weights[i] / largest;
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
    areas_.reserve(order_.size());
    for (std::size_t i : order_) areas_.push_back(weights[i] / largest / sum * bounds.Area());
  }

  void Tile() {
    std::size_t start = 0;
    while (start < order_.size()) {
      const double side = std::min(free_.width, free_.height);
      if (!(side > 0)) return;  // rounding left no room: the rest stay empty
      double sum = areas_[start];
      std::size_t end = start + 1;
      while (end < order_.size() &&
             WorstRatio(sum + areas_[end], areas_[start], areas_[end], side) <=
                 WorstRatio(sum, areas_[start], areas_[end - 1], side)) {
        sum += areas_[end++];
      }
      PlaceRow(start, end, sum);
      start = end;
    }
  }

 private:
  // Lays the row along the free room's shorter side and takes it off the
  // room; the last row takes all that is left, so no sliver stays empty.
  void PlaceRow(std::size_t start, std::size_t end, double sum) {
    const bool last = end == order_.size();
    const bool column = free_.width >= free_.height;
    const double length = column ? free_.height : free_.width;
    const double room = column ? free_.width : free_.height;
    const double thickness = last ? room : std::min(room, sum / length);
    double before = 0;
    for (std::size_t k = start; k < end; ++k) {
      const double from = length * before / sum;
      before += areas_[k];
      const double to = k + 1 == end ? length : length * before / sum;
      Box& box = boxes_[order_[k]];
      box = column ? Box{free_.x, free_.y + from, thickness, to - from}
                   : Box{free_.x + from, free_.y, to - from, thickness};
    }
    if (column) {
      free_.x += thickness;
      free_.width -= thickness;
    } else {
      free_.y += thickness;
      free_.height -= thickness;
    }
  }

  std::vector<Box>& boxes_;
  Box free_;
  std::vector<std::size_t> order_;  // the boxes that weigh anything, heaviest first
  std::vector<double> areas_;       // their areas, in that order
};

}  // namespace

Box ChildRoom(const Box& box, const TreemapInsets& insets) {
  const Box inner{box.x + insets.padding, box.y + insets.header + insets.padding,
                  box.width - 2 * insets.padding, box.height - insets.header - 2 * insets.padding};
  if (inner.width > 0 && inner.height >= insets.header) return inner;
  return box;
}

std::vector<Box> Squarify(std::span<const double> weights, const Box& bounds) {
  std::vector<Box> boxes(weights.size(), Box{bounds.x, bounds.y, 0, 0});
  if (!(bounds.width > 0) || !(bounds.height > 0)) return boxes;
  Tiler(weights, bounds, boxes).Tile();
  return boxes;
}

std::vector<Box> LayoutTreemap(std::span<const TreemapNode> nodes, const Box& bounds,
                               const TreemapInsets& insets) {
  const std::size_t n = nodes.size();
  // A parent that does not come before its child puts the child at the top.
  std::vector<int> parents(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int parent = nodes[i].parent;
    parents[i] = parent >= 0 && static_cast<std::size_t>(parent) < i ? parent : -1;
  }
  // The children of each node, in their order: children[first[i]] onwards.
  std::vector<std::size_t> first(n + 2, 0);
  for (int parent : parents) ++first[parent + 2];
  for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
  std::vector<std::size_t> children(n);
  std::vector<std::size_t> filled(first.begin(), first.end() - 1);
  for (std::size_t i = 0; i < n; ++i) children[filled[parents[i] + 1]++] = i;
  auto kids = [&](int node) {
    const std::size_t from = first[node + 1];
    return std::span<const std::size_t>(children.data() + from, first[node + 2] - from);
  };

  std::vector<double> weights(n, 0);
  for (std::size_t i = n; i-- > 0;) {
    if (kids(static_cast<int>(i)).empty() && Weighs(nodes[i].weight)) weights[i] = nodes[i].weight;
    if (parents[i] >= 0) weights[parents[i]] += weights[i];
  }
  std::vector<Box> boxes(n, Box{bounds.x, bounds.y, 0, 0});
  std::vector<double> row;
  auto tile = [&](int parent, const Box& room) {
    const std::span<const std::size_t> members = kids(parent);
    row.clear();
    for (std::size_t child : members) row.push_back(weights[child]);
    const std::vector<Box> tiled = Squarify(row, room);
    for (std::size_t k = 0; k < members.size(); ++k) boxes[members[k]] = tiled[k];
  };
  tile(-1, bounds);
  for (std::size_t i = 0; i < n; ++i) {
    if (!kids(static_cast<int>(i)).empty()) tile(static_cast<int>(i), ChildRoom(boxes[i], insets));
  }
  return boxes;
}

}  // namespace quorvik
