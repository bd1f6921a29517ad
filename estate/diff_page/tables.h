// The tables of the diff's page: the projects and the groups that changed,
// then the modules that changed, in the order of the text; unchanged ones
// are left to the figures. Each table is a PageTable, so that the page's
// script sorts, filters and pages it as on the estate's page.
#pragma once

#include <string>

#include "estate/diff/diff.h"
#include "estate/html/tables.h"

namespace quorvik {

// The anchor of the orphans' row, in the projects table. The projects,
// groups and modules take ProjectAnchor, GroupAnchor and ModuleAnchor of
// their index in the diff.
inline constexpr std::string_view kOrphansAnchor = "orphans";

// A project's name on the diff's page: its file, or, for the modules
// named on their own, which have none, words that say so.
std::string DiffProjectName(const ContainerDiff& project);

// The projects that changed, then the orphans when they did: the change,
// the file, what changed beside the modules, the modules by change and the
// total lines old, new and delta.
PageTable DiffProjectsTable(const InventoryDiff& diff);

// The groups that changed, with the same columns.
PageTable DiffGroupsTable(const InventoryDiff& diff);

// Each module that changed, once: the change, the membership, the old and
// new project (each leading to its row) and module, the total lines and
// the lines of code old, new and delta.
PageTable DiffModulesTable(const InventoryDiff& diff);

}  // namespace quorvik
