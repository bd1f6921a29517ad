#include "estate/data/dependencies.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "support/text.h"

namespace quorvik {
namespace {

template <class Item>
void AddOnce(std::vector<Item>& items, const Item& item) {
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

// Entries by a key, in the order first seen.
template <class Entry>
class Keyed {
 public:
  Entry& At(const std::string& key, const std::function<Entry()>& make) {
    auto [at, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.push_back(make());
    return entries_[at->second];
  }
  std::vector<Entry> Take() { return std::move(entries_); }

 private:
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<Entry> entries_;
};

// Tarjan's strongly connected sets, without recursion: a deep chain of
// projects must not overflow the stack.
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
      auto& [node, next] = frames_.back();
      if (next < edges_[node].size()) {
        const int target = edges_[node][next++];
        if (target < 0) continue;
        if (index_[target] < 0) {
          Open(target);
        } else if (on_stack_[target]) {
          low_[node] = std::min(low_[node], index_[target]);
        }
        continue;
      }
      const int done = node;
      frames_.pop_back();
      if (!frames_.empty())
        low_[frames_.back().first] = std::min(low_[frames_.back().first], low_[done]);
      if (low_[done] == index_[done]) Close(done);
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
    const bool loop =
        std::find(edges_[root].begin(), edges_[root].end(), root) != edges_[root].end();
    if (set.size() < 2 && !loop) return;
    std::sort(set.begin(), set.end());
    sets_.push_back(std::move(set));
  }

  const std::vector<std::vector<int>>& edges_;
  std::vector<int> index_;
  std::vector<int> low_;
  std::vector<bool> on_stack_;
  std::vector<int> stack_;
  std::vector<std::pair<int, std::size_t>> frames_;
  std::vector<std::vector<int>> sets_;
  int counter_ = 0;
};

}  // namespace

std::string ProjectFileKey(std::string_view file) {
  std::string key = ToLowerAscii(file);
  std::replace(key.begin(), key.end(), '\\', '/');
  return key;
}

std::vector<std::vector<int>> DependencyTargets(const Inventory& inventory) {
  std::unordered_map<std::string, int> index;
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    const std::string& file = inventory.projects[p].file;
    if (!file.empty()) index.try_emplace(ProjectFileKey(file), static_cast<int>(p));
  }
  std::vector<std::vector<int>> targets(inventory.projects.size());
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    for (const InventoryDependency& dependency : inventory.projects[p].depends_on) {
      const auto found = index.find(ProjectFileKey(dependency.project));
      targets[p].push_back(found == index.end() ? -1 : found->second);
    }
  }
  return targets;
}

std::vector<std::vector<int>> DependencyCycles(const Inventory& inventory) {
  std::vector<std::vector<int>> sets = StrongSets(DependencyTargets(inventory)).Find();
  std::sort(sets.begin(), sets.end());
  return sets;
}

EstateDependencies SummarizeDependencies(const Inventory& inventory) {
  EstateDependencies summary;
  Keyed<ComponentUse> components;
  Keyed<LibraryUse> libraries;
  Keyed<ControlUse> controls;
  std::set<std::string> modules_seen;
  for (const InventoryProject& project : inventory.projects) {
    for (const InventoryComponent& component : project.components) {
      ComponentUse& use = components.At(ToUpperAscii(component.guid), [&] {
        return ComponentUse{component.guid, {}, {}, {}};
      });
      AddOnce(use.files, component.file);
      AddOnce(use.versions, component.version);
      if (!project.file.empty()) AddOnce(use.projects, project.file);
    }
    for (const InventoryModule& module : project.modules) {
      const bool first = modules_seen.insert(module.file).second;
      for (const DeclaredFunction& declared : module.declares) {
        LibraryUse& use = libraries.At(declared.lib, [&] {
          return LibraryUse{declared.lib, {}, 0};
        });
        if (!project.file.empty()) AddOnce(use.projects, project.file);
        if (first) ++use.declares;
      }
      if (!first) continue;
      for (const ControlCount& control : module.controls) {
        ControlUse& use = controls.At(control.control_class, [&] {
          return ControlUse{control.control_class, 0, 0};
        });
        use.uses += control.count;
        ++use.modules;
      }
    }
  }
  summary.components = components.Take();
  summary.libraries = libraries.Take();
  summary.controls = controls.Take();
  for (const std::vector<int>& set : DependencyCycles(inventory)) {
    std::vector<std::string> files;
    for (int p : set) files.push_back(inventory.projects[static_cast<std::size_t>(p)].file);
    summary.cycles.push_back(std::move(files));
  }
  return summary;
}

}  // namespace quorvik
