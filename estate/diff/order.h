// The order in which the diff's reports list what changed: the projects
// and groups that changed, and the modules that changed in each. The text
// and the page show them alike.
#pragma once

#include <vector>

#include "estate/diff/diff.h"

namespace quorvik {

// The projects or groups that changed: added, removed, then changed; the
// largest change of total lines first within each, then the most modules
// changed, then the key.
std::vector<const ContainerDiff*> ChangedInOrder(const std::vector<ContainerDiff>& list);

// A container's modules that changed, or whose membership did: added,
// removed, renamed, moved, modified, then those whose membership alone
// changed; the largest change of total lines first within each, then the
// diff's order.
std::vector<ContainerDiff::Entry> ChangedModulesInOrder(const InventoryDiff& diff,
                                                        const ContainerDiff& container);

}  // namespace quorvik
