// The map of the estate on its page: a box for each group, project and
// module, its area its lines, coloured by kind of code, each box naming
// itself on hover and linking to its row in the tables. Laid out by the
// treemap, drawn as inline SVG.
#pragma once

#include <cstddef>
#include <string>

#include "estate/data_report.h"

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
std::string EstateMap(const DataReport& report);

// The last part of a path, as a box names itself.
std::string_view LastPart(std::string_view path);

// At most that many characters of UTF-8 text, the last of them "…" when
// the text was cut.
std::string Shortened(std::string_view text, std::size_t characters);

}  // namespace quorvik
