// The diff page's table of the distinct files that changed, whatever
// projects list them, in the order of the text; it comes before the
// projects, as in the text.
#pragma once

#include "estate/diff/diff.h"
#include "estate/html/tables.h"

namespace quorvik {

// Each file that changed: the change, the old and new file, how alike a
// renamed one's lines are, the total lines and the lines of code old, new
// and delta.
PageTable DiffFilesTable(const InventoryDiff& diff);

}  // namespace quorvik
