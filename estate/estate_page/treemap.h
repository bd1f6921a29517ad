// The layout of the estate's map: nested boxes whose areas are their
// weights (lines), squarified so that boxes stay close to squares and their
// names stay readable. Pure geometry, no drawing: the page draws the boxes.
#pragma once

#include <span>
#include <vector>

namespace quorvik {

struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double Area() const { return width * height; }
};

// One box per weight, in the order given, tiling bounds: each box's area is
// its share of the weights' sum. Weights that are zero, negative or not
// finite get an empty box at the corner of bounds, as do all of them when
// nothing weighs anything. The heaviest go first (ties in the order given),
// so the same weights always give the same boxes.
std::vector<Box> Squarify(std::span<const double> weights, const Box& bounds);

// A node of a tree to lay out: a leaf weighs its own weight, any other node
// the sum of its leaves.
struct TreemapNode {
  int parent = -1;  // -1 for a node at the top
  double weight = 0;
};

// The room an inner node keeps for itself: a band across its top for its
// name and a margin all round. A node too small for them keeps none, so
// that its children still fill it.
struct TreemapInsets {
  double header = 0;
  double padding = 0;
};

// The room the children of a node with that box tile: the box less its
// insets, or the whole box when it is too small to keep them.
Box ChildRoom(const Box& box, const TreemapInsets& insets);

// One box per node: the nodes at the top tile bounds; the children of a node
// tile its box less its insets, in the order they come. A parent comes
// before its children.
std::vector<Box> LayoutTreemap(std::span<const TreemapNode> nodes, const Box& bounds,
                               const TreemapInsets& insets);

}  // namespace quorvik
