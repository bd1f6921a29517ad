// What a diff compares of what the projects and modules depend on: each
// side's lists, entry by entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "estate/diff/diff.h"

namespace quorvik {

// The module's declares and controls, old against new; a side that is not
// there uses nothing.
UsesChange CompareUses(const std::optional<ModuleSide>& old_side,
                       const std::optional<ModuleSide>& new_side);

// The project's references, components, libraries and dependencies, old
// against new; a side that is not there (null) says nothing.
FactsChange CompareFacts(const InventoryProject* old_project, const InventoryProject* new_project);

// The modules of a container whose uses changed, as indexes into the diff's
// modules, each under the container its new side stands in (its old
// side's, when it was removed).
std::vector<std::size_t> ModulesWhoseUsesChanged(const InventoryDiff& diff,
                                                 const ContainerDiff& container);

// An entry as the diff's reports write it: "{GUID} 1.0 Scripting
// (C:\Windows\scrrun.dll)", "{GUID} 2.0 MSCOMCTL.OCX", "Lib.vbp (solution,
// outside)", "user32.dll MessageBox (alias MessageBoxA)".
std::string DescribeReference(const TypeLibraryReference& reference);
std::string DescribeComponent(const InventoryComponent& component);
std::string DescribeDependency(const InventoryDependency& dependency);
std::string DescribeDeclare(const DeclaredFunction& declared);

}  // namespace quorvik
