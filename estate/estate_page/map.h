// The map of the estate on its page: a box for each group, project and
// module, its area its lines, coloured by kind of code, each box naming
// itself on hover and linking to its row in the tables. Laid out by the
// treemap, drawn as inline SVG.
#pragma once

#include <cstddef>
#include <string>

#include "estate/data/inventory.h"

namespace quorvik {

// The map's own units: a pixel each at its width in a window 1,024 pixels
// wide, so that its names are drawn at the size the page's text is.
inline constexpr double kMapWidth = 1000;
inline constexpr double kMapHeight = 560;
// The most boxes the map draws, the largest first: a smaller box is left
// to its parent's fill, which keeps the page of a huge estate light.
inline constexpr std::size_t kMapBoxes = 6000;
// The most entries that stand at the top of the map on their own; the
// smaller ones share one box.
inline constexpr std::size_t kMapTopBoxes = 1000;
// The most entries listed by name under the map as having no lines on it.
inline constexpr std::size_t kMapNotes = 60;

// The <svg> of the map, its legend, and the list of what has no area on it
// (missing, failed, skipped and unresolved entries).
std::string EstateMap(const Inventory& inventory);

}  // namespace quorvik
