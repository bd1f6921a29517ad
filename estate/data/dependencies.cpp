/*
 * Sums what the projects and their modules use into lists for the whole inventory, and finds the
 * projects that depend on each other. SummarizeDependencies walks the projects once, gathering
 * components, declared libraries and controls in the order first seen, and then adds the cycles.
 * Those come from DependencyCycles, which has DependencyTargets turn file names into project
 * indexes and looks for strongly connected sets among them.
 */
#include "estate/data/dependencies.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "support/strong_sets.h"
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
  // Calls make only for a new key. The reference points into a vector that may move as it grows,
  // so it must not be used after the next At.
  Entry& At(const std::string& key, const std::function<Entry()>& make) {
    auto [at, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.push_back(make());
    return entries_[at->second];
  }
  // Leaves the index pointing at entries that are gone, so At must not be called afterwards.
  std::vector<Entry> Take() { return std::move(entries_); }

 private:
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<Entry> entries_;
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
    // When two projects share a key the first keeps it. Modules named on their own have no file,
    // and nothing can depend on them.
    if (!file.empty()) index.try_emplace(ProjectFileKey(file), static_cast<int>(p));
  }
  std::vector<std::vector<int>> targets(inventory.projects.size());
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    for (const InventoryDependency& dependency : inventory.projects[p].depends_on) {
      const auto found = index.find(ProjectFileKey(dependency.project));
      // Each dependency gets exactly one target, so targets[p][d] belongs to depends_on[d].
      targets[p].push_back(found == index.end() ? -1 : found->second);
    }
  }
  return targets;
}

std::vector<std::vector<int>> DependencyCycles(const Inventory& inventory) {
  const std::vector<std::vector<int>> targets = DependencyTargets(inventory);
  std::vector<std::vector<int>> cycles;
  for (std::vector<int>& set : StronglyConnectedSets(targets)) {
    const int first = set.front();
    const bool loop =
        std::find(targets[first].begin(), targets[first].end(), first) != targets[first].end();
    // A project alone in its set counts only when it names itself: with 0 and 1 depending on each
    // other, 2 on itself and 3 on 0, the sets are {0, 1} and {2}.
    if (set.size() > 1 || loop) cycles.push_back(std::move(set));
  }
  std::sort(cycles.begin(), cycles.end());
  return cycles;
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
        // A module with two Declares of one library, listed by two projects, gives 2 declares and
        // 2 projects: later listings add their project but no count.
        if (first) ++use.declares;
      }
      if (!first) continue;
      for (const ControlCount& control : module.controls) {
        ControlUse& use = controls.At(control.control_class, [&] {
          return ControlUse{control.control_class, 0, 0};
        });
        use.uses += control.count;
        // Adds one per entry, so it relies on a module's controls holding each class once.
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
