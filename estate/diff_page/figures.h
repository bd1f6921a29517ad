// The figures at the top of the diff's page, each as DiffJson sums it: the
// estate's total and unique total lines old, new and their change; the
// modules by change, with a bar of them; the changes of membership; the
// projects and groups by change.
#pragma once

#include <string>

#include "estate/diff/diff.h"

namespace quorvik {

// The <section> of the figures.
std::string DiffFigures(const InventoryDiff& diff, const DiffSummary& summary);

// One bar of every module, a part for each change in the order of the
// figures; nothing when neither side has a module.
std::string ChangeBar(const DiffSummary& summary);

}  // namespace quorvik
