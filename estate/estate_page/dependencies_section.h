// The section of the estate's page on what the estate depends on: its
// figures; the drawing of which projects depend on which; tables of the
// components by the number of projects using them, the functions of the
// DLLs the code declares, the controls by their uses and every dependency
// of a project on another; and the components that forms use but their
// projects do not list.
#pragma once

#include <span>
#include <vector>

#include "estate/data/inventory.h"
#include "estate/html/markup.h"
#include "estate/html/tables.h"

namespace quorvik {

// The section's tables: components, functions, controls, dependencies.
std::vector<PageTable> DependencyTables(const Inventory& inventory);

// The section, its tables those of DependencyTables in that order.
void WriteDependencies(Markup& page, const Inventory& inventory, std::span<const PageTable> tables);

// The style of the section's drawing and rows.
std::string DependenciesCss();

}  // namespace quorvik
