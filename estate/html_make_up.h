// What the code of the estate is made of: a stacked bar per project of its
// lines by category (code, Sub, Function, ... comment), the largest first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "estate/data_report.h"

namespace quorvik {

// The projects that get a bar of their own; the rest share one bar.
inline constexpr std::size_t kMakeUpBars = 25;

// The name of a project's bar: its file and its folder, since many
// projects share a file name (Project1.vbp) and few share both.
std::string BarName(std::string_view path);

// The <svg> of the bars and their legend; nothing when no project counted
// a line.
std::string MakeUpChart(const DataReport& report);

}  // namespace quorvik
