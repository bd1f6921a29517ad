// The layout of a drawing of what depends on what, in layers: every edge
// between two nodes that do not reach each other points down, from the
// node that depends to the one it depends on, which stands in a lower
// layer; the nodes that reach each other (a cycle) share a layer, side by
// side, and their edges are the only ones that do not point down. Pure
// geometry, no drawing: the page draws the boxes and the edges.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "estate/estate_page/treemap.h"

namespace quorvik {

struct LayeredEdge {
  int from = 0;  // the node that depends
  int to = 0;    // the node it depends on
};

struct LayeredSizes {
  double box_width = 150;
  double box_height = 26;
  double gap_x = 16;
  double gap_y = 46;        // between rows: room for the edges
  std::size_t per_row = 7;  // a layer of more boxes wraps onto further rows
};

struct LayeredLayout {
  std::vector<Box> boxes;         // one per node
  std::vector<int> layers;        // one per node: 0 at the top
  std::vector<bool> in_cycle;     // one per node: it reaches itself through another, or itself
  std::vector<bool> cycle_edges;  // one per edge: its ends reach each other
  double width = 0;
  double height = 0;
};

// The nodes are 0 to nodes - 1; edges naming others, and an edge of a node
// to itself, mark it but place nothing. The same graph always gives the
// same layout: within a layer the nodes go by where their neighbours
// stand, ties in the order of the nodes.
LayeredLayout LayOutInLayers(std::size_t nodes, std::span<const LayeredEdge> edges,
                             const LayeredSizes& sizes = {});

}  // namespace quorvik
