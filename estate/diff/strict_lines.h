// What makes `diff --strict` fail, one line an entry, as the command's
// other messages are told (estate/commands/problem_lines.h):
//
//   PATH: missing in NEW, counted in OLD (listed by estate/vb/Lib/Lib.vbp)
//
// the groups and projects first, then the files, each in key order; the
// command puts its name before each.
#pragma once

#include <string>
#include <vector>

#include "estate/diff/diff.h"

namespace quorvik {

// Empty exactly when NewlyMissingOrFailed is false.
std::vector<std::string> StrictLines(const InventoryDiff& diff);

}  // namespace quorvik
