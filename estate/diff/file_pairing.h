// The pairing of the diff's files (the steps are in files.h), on the
// modules of each side as the module pairing keys them.
#pragma once

#include "estate/diff/pairing.h"

namespace quorvik {

// The files of the diff and what NEW newly misses of them, from the two
// sides' entries before their sides move into the diff's modules.
void DiffFiles(const SideEntries& old_side, const SideEntries& new_side, InventoryDiff& diff);

}  // namespace quorvik
