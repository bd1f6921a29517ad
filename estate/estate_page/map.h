// The map of the estate on its page: a box for each group, project and
// module, its area its lines, coloured by kind of code, each box naming
// itself on hover and linking to its row in the tables. Laid out by the
// treemap, drawn as inline SVG.
#pragma once

#include <cstddef>
#include <string>

#include "estate/data/inventory.h"

namespace quorvik {

inline constexpr double kMapWidth = 1200;
inline constexpr double kMapHeight = 640;
// The most boxes the map draws, the largest first: a smaller box is left
// to its parent's fill, which keeps the page of a huge estate light.
inline constexpr std::size_t kMapBoxes = 6000;
// The most entries listed by name under the map as having no lines on it.
inline constexpr std::size_t kMapNotes = 60;

// The <svg> of the map, its legend, and the list of what has no area on it
// (missing, failed, skipped and unresolved entries).
std::string EstateMap(const Inventory& inventory);

}  // namespace quorvik
