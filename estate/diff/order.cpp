#include "estate/diff/order.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace quorvik {
namespace {

constexpr std::size_t kTotal = 0;  // the total's column among the categories

int ContainerRank(ContainerChange change) {
  return change == ContainerChange::kAdded ? 0 : change == ContainerChange::kRemoved ? 1 : 2;
}

int ModuleRank(ModuleChange change) {
  switch (change) {
    case ModuleChange::kAdded:
      return 0;
    case ModuleChange::kRemoved:
      return 1;
    case ModuleChange::kRenamed:
      return 2;
    case ModuleChange::kMoved:
      return 3;
    case ModuleChange::kModified:
      return 4;
    case ModuleChange::kSame:
      return 5;
  }
  return 5;
}

}  // namespace

std::vector<const ContainerDiff*> ChangedInOrder(const std::vector<ContainerDiff>& list) {
  std::vector<const ContainerDiff*> changed;
  for (const ContainerDiff& container : list) {
    if (container.change != ContainerChange::kSame) changed.push_back(&container);
  }
  auto order = [](const ContainerDiff* container) {
    return std::make_tuple(ContainerRank(container->change),
                           -std::llabs(container->delta.counts[kTotal]),
                           -container->modules.Changed());
  };
  std::stable_sort(
      changed.begin(), changed.end(),
      [&](const ContainerDiff* a, const ContainerDiff* b) { return order(a) < order(b); });
  return changed;
}

std::vector<ContainerDiff::Entry> ChangedModulesInOrder(const InventoryDiff& diff,
                                                        const ContainerDiff& container) {
  std::vector<ContainerDiff::Entry> rows;
  for (const ContainerDiff::Entry& entry : container.entries) {
    const ModuleDiff& module = diff.modules[entry.module];
    if (module.change != ModuleChange::kSame || module.membership.Any()) rows.push_back(entry);
  }
  auto order = [&diff](const ContainerDiff::Entry& entry) {
    const ModuleDiff& module = diff.modules[entry.module];
    return std::make_tuple(ModuleRank(module.change), -std::llabs(module.delta.counts[kTotal]),
                           entry.module);
  };
  std::sort(rows.begin(), rows.end(),
            [&](const auto& a, const auto& b) { return order(a) < order(b); });
  return rows;
}

}  // namespace quorvik
