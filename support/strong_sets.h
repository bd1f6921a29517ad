// The strongly connected sets of a directed graph: the nodes that reach
// each other. Found without recursion, so that a long chain of nodes does
// not overflow the stack.
#pragma once

#include <vector>

namespace quorvik {

// edges[n] lists the nodes that n leads to; a negative one leads nowhere
// and is passed over. Every node is in exactly one set, each set's nodes
// in increasing order; the sets come in reverse topological order (a set
// comes before every set that leads to it).
std::vector<std::vector<int>> StronglyConnectedSets(const std::vector<std::vector<int>>& edges);

}  // namespace quorvik
