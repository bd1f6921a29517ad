// What the code of the estate is made of: a stacked bar per project of its
// lines by category (code, Sub, Function, ... comment), the largest first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "estate/data/inventory.h"

namespace quorvik {

// The projects that get a bar of their own; the rest share one bar.
inline constexpr std::size_t kMakeUpBars = 25;

// The <svg> of the bars and their legend; nothing when no project counted
// a line.
std::string MakeUpChart(const Inventory& inventory);

}  // namespace quorvik
