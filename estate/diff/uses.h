// What a diff compares of what the projects and modules depend on: each
// side's lists, entry by entry.
#pragma once

#include <optional>

#include "estate/diff/diff.h"

namespace quorvik {

// The module's declares and controls, old against new; a side that is not
// there uses nothing.
UsesChange CompareUses(const std::optional<ModuleSide>& old_side,
                       const std::optional<ModuleSide>& new_side);

// The project's references, components, libraries and dependencies, old
// against new; a side that is not there (null) says nothing.
FactsChange CompareFacts(const InventoryProject* old_project, const InventoryProject* new_project);

}  // namespace quorvik
