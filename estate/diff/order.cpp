/*
 * Filters what a diff changed and sorts it by tuples that begin with a rank looked up from the
 * change, with sizes negated so that larger ones come first. Containers come back as pointers into
 * the caller's list, which must outlive the result; module rows come back as copies.
 */
#include "estate/diff/order.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

namespace quorvik {
namespace {

// Where each change comes in the order, by the change: added first.
constexpr std::array<int, kContainerChanges.size()> kContainerRanks{
    2,  // same
    2,  // changed
    0,  // added
    1,  // removed
};
// Indexed by the numeric value of the change, so a row must move whenever its enumerator does.
constexpr std::array<int, kModuleChanges.size()> kModuleRanks{
    5,  // same
    4,  // modified
    0,  // added
    1,  // removed
    2,  // renamed
    3,  // moved
};

int ContainerRank(ContainerChange change) { return kContainerRanks[static_cast<int>(change)]; }
int ModuleRank(ModuleChange change) { return kModuleRanks[static_cast<int>(change)]; }

}  // namespace

std::vector<const ContainerDiff*> ChangedInOrder(const std::vector<ContainerDiff>& list) {
  std::vector<const ContainerDiff*> changed;
  for (const ContainerDiff& container : list) {
    if (container.change != ContainerChange::kSame) changed.push_back(&container);
  }
  auto order = [](const ContainerDiff* container) {
    // Deltas of -40 and +15 become -40 and -15, so the larger change leads whatever its sign.
    return std::make_tuple(ContainerRank(container->change), -std::llabs(container->delta.total()),
                           -container->modules.Changed());
  };
  // Containers equal in all three fields keep the list's order.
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
    // An unchanged module whose membership changed still gets a row, and rank 5 puts it last.
    if (module.change != ModuleChange::kSame || module.membership.Any()) rows.push_back(entry);
  }
  auto order = [&diff](const ContainerDiff::Entry& entry) {
    const ModuleDiff& module = diff.modules[entry.module];
    // The module's index settles ties, so the order does not hang on how std::sort treats equals.
    return std::make_tuple(ModuleRank(module.change), -std::llabs(module.delta.total()),
                           entry.module);
  };
  std::sort(rows.begin(), rows.end(),
            [&](const auto& a, const auto& b) { return order(a) < order(b); });
  return rows;
}

}  // namespace quorvik
