// The looks of the estate's page as data: a colour and a label for each
// kind of code, each status and each category of line, from which the
// page's style sheet, its drawings and its legends are made, and which the
// tests hold to a contrast check.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "count/module_tally.h"
#include "estate/data/data_report.h"
#include "run/file_kinds.h"

namespace quorvik {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

std::string Css(Rgb colour);  // #rrggbb

// The contrast ratio of two colours as WCAG 2 defines it, from 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

// A text colour on its fill.
struct Ink {
  Rgb text;
  Rgb fill;
};

// How the map draws the boxes of one kind of code: a list of projects, a
// project, a module.
struct KindStyle {
  std::string_view label;  // "Visual Basic"
  std::string_view css;    // the class of its boxes and legend
  Ink group;
  Ink project;
  Ink module;
};

const KindStyle& StyleOf(Mode mode);
// The orphans' boxes: their own band, and modules in no project.
const KindStyle& OrphanStyle();

// How a table row of a status stands out, and how the map marks a box that
// holds something of that status.
struct StatusStyle {
  DataStatus status;
  std::string_view css;  // the class of its rows
  Ink row;
  Rgb mark;
  bool stands_out;  // a row of this status is marked in the tables and the map
  int rank;         // the map marks a box by the highest rank inside it
};

std::span<const StatusStyle> StatusStyles();
const StatusStyle& StyleOf(DataStatus status);

// Where the total is among the count columns.
inline constexpr std::size_t kTotalColumn = 0;
static_assert(kCountColumns[kTotalColumn].name == "total");

// A category of line of the make-up: one or more of a tally's counters.
struct Category {
  std::string_view label;                               // in the legend
  std::string_view heading;                             // of its table column
  std::array<std::int64_t ModuleTally::*, 3> counters;  // unused ones are null
  Rgb colour;
  bool visual_basic_only;
};

std::span<const Category> Categories();
std::int64_t CategoryCount(const Category& category, const ModuleTally& tally);
std::int64_t CategoryCount(const Category& category, const CountTotals& totals);

// The page's own text, links and table heads on its background.
struct PageInks {
  Ink body;
  Ink muted;
  Ink link;
  Ink table_head;
  Ink focus;
};
const PageInks& PageColours();

// Every text colour the page sets on every fill it sets it on.
std::vector<Ink> TextOnFills();

// selector{body}, a line of a style sheet.
std::string CssRule(std::string_view selector, std::string_view body);

// The rule that names the page's own colours (--text, --ground, --muted,
// --link, --head, --focus, --mark) for the style sheet.
std::string PageColoursCss();

// The style rules of the page's colours, kinds, statuses and categories,
// from the tables above.
std::string PaletteCss();

}  // namespace quorvik
