// Where the lines changed, on the diff's page: for each project that
// changed, a bar of its change of total lines, growth right of the axis
// and falls left of it, the largest change first; an added or removed
// project is tagged so. Each bar names itself on hover and links to its
// row in the projects table. Laid out here, drawn as inline SVG.
#pragma once

#include <cstddef>
#include <string>

#include "estate/diff/diff.h"

namespace quorvik {

// The projects that get a bar of their own; the rest share one bar, its
// growth right and its falls left.
inline constexpr std::size_t kDeltaBars = 20;

// The <svg> of the bars and their legend; nothing when no project changed.
std::string DeltaChart(const InventoryDiff& diff);

}  // namespace quorvik
