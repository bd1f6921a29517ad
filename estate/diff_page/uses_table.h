// The table of the diff's page of what the projects and modules use that
// changed: each type library, component, library and dependency a project
// added or removed, each Declare a module added or removed, and each class
// of control whose count on a module changed, in the order of the text.
#pragma once

#include "estate/diff/diff.h"
#include "estate/html/tables.h"

namespace quorvik {

PageTable DiffUsesTable(const InventoryDiff& diff);

}  // namespace quorvik
