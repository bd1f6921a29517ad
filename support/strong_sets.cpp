/*
 * Groups the nodes of a graph into strongly connected sets with a depth-first walk. Find starts a
 * walk at each node not yet numbered, Visit follows edges through frames_, and Close takes a
 * finished set off stack_. The graph is held by reference and must outlive the search, and Find
 * moves the result out, so an object serves one call.
 */
#include "support/strong_sets.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quorvik {
namespace {

// Tarjan's algorithm with a stack of frames of its own.
class StrongSets {
 public:
  explicit StrongSets(const std::vector<std::vector<int>>& edges)
      : edges_(edges), index_(edges.size(), -1), low_(edges.size(), 0), on_stack_(edges.size()) {}

  std::vector<std::vector<int>> Find() {
    for (int node = 0; node < static_cast<int>(edges_.size()); ++node) {
      if (index_[node] < 0) Visit(node);
    }
    return std::move(sets_);
  }

 private:
  void Open(int node) {
    index_[node] = low_[node] = counter_++;
    stack_.push_back(node);
    on_stack_[node] = true;
    frames_.push_back({node, 0});
  }

  void Visit(int root) {
    Open(root);
    while (!frames_.empty()) {
      const int node = frames_.back().first;
      std::size_t& next = frames_.back().second;
      if (next < edges_[node].size()) {
        // The edge is stepped past before Open runs, since the push to frames_ there may
        // reallocate and leave next dangling.
        const int target = edges_[node][next++];
        if (target < 0 || target >= static_cast<int>(edges_.size())) continue;
        if (index_[target] < 0) {
          Open(target);
        } else if (on_stack_[target]) {
          low_[node] = std::min(low_[node], index_[target]);
        }
        continue;
      }
      frames_.pop_back();
      if (!frames_.empty()) {
        const int parent = frames_.back().first;
        low_[parent] = std::min(low_[parent], low_[node]);
      }
      // A node that reached nothing older on stack_ heads its set. With edges 0 to 1, 1 to 0 and 1
      // to 2, node 2 closes alone first; node 1 has low 0 against index 1 and waits, then node 0
      // closes {0, 1}.
      if (low_[node] == index_[node]) Close(node);
    }
  }

  void Close(int root) {
    std::vector<int> set;
    int node = -1;
    do {
      node = stack_.back();
      stack_.pop_back();
      on_stack_[node] = false;
      set.push_back(node);
    } while (node != root);
    std::sort(set.begin(), set.end());
    sets_.push_back(std::move(set));
  }

  const std::vector<std::vector<int>>& edges_;
  std::vector<int> index_;
  std::vector<int> low_;
  std::vector<bool> on_stack_;
  std::vector<int> stack_;
  std::vector<std::pair<int, std::size_t>> frames_;  // a node, its next edge
  std::vector<std::vector<int>> sets_;
  int counter_ = 0;
};

}  // namespace

std::vector<std::vector<int>> StronglyConnectedSets(const std::vector<std::vector<int>>& edges) {
  return StrongSets(edges).Find();
}

}  // namespace quorvik
