// The looks of the diff's page as data: a colour for each change a module,
// project or group can undergo, from which the labels of the tables, the
// bar of modules by change and the chart's tags are drawn, and the colours
// of growth and fall; the tests hold them to the contrast check.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estate/html/styles.h"
#include "estate/html/tables.h"

namespace quorvik {

// The rows of the diff's tables stand out by their change: d-added, ...;
// an unchanged one is plain.
inline constexpr RowStates kChangeStates{"d-", "same"};

struct ChangeStyle {
  std::string_view name;  // as the data formats name the change: "added"
  Ink label;              // the word on its label
  Rgb mark;               // the label's border and its part of the bar of modules
};

// same, modified, added, removed, renamed, moved, and a project's or
// group's changed.
std::span<const ChangeStyle> ChangeStyles();

// The colours of a bar of the chart: more lines, and fewer.
struct DeltaColours {
  Rgb growth;
  Rgb fall;
};
const DeltaColours& DeltaBarColours();

// Every text colour the diff's page sets beyond the estate's, on its fill.
std::vector<Ink> DiffTextOnFills();

// The style rules of the changes and the chart's bars.
std::string DiffPaletteCss();

// The rules of the diff's own parts that do not come from its palette
// (page.css beside this file, compiled in); the rest is the estate's
// page's.
std::string_view DiffPageStyle();

}  // namespace quorvik
