// The diff of two inventories as one page of HTML5 that loads nothing from
// elsewhere, for whoever asks what a release changed: the two sources and
// their options, the figures of the change, a chart of where the lines
// changed, and tables of the projects, groups and modules that changed,
// which sort and filter as the estate's page does.
#pragma once

#include <string>

#include "estate/diff/diff.h"

namespace quorvik {

std::string DiffHtml(const InventoryDiff& diff);

}  // namespace quorvik
