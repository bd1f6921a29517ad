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

#include "estate/data/inventory.h"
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
struct ModeStyle {
  std::string_view label;  // "Visual Basic"
  std::string_view css;    // the class of its boxes and legend
  Ink group;
  Ink project;
  Ink module;
};

const ModeStyle& StyleOf(Mode mode);
// The orphans' boxes: their own band, and modules in no project.
const ModeStyle& OrphanStyle();

// How a table row of a status stands out, and how the map marks a box that
// holds something of that status.
struct StatusStyle {
  EntryStatus status;
  std::string_view css;  // the class of its rows
  Ink row;
  Rgb mark;
  bool stands_out;  // a row of this status is marked in the tables and the map
  int rank;         // the map marks a box by the highest rank inside it
};

std::span<const StatusStyle> StatusStyles();
const StatusStyle& StyleOf(EntryStatus status);

// The index of the count column of that name.
consteval int Column(std::string_view name) {
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    if (kCountColumns[i].name == name) return static_cast<int>(i);
  }
  throw "no such count column";
}

// A category of line of the make-up: one or more of the count columns.
struct Category {
  std::string_view label;      // in the legend
  std::string_view heading;    // of its table column: the text report's word for it
  std::string_view title;      // the text report's label of its lines, the heading's hover
  std::array<int, 3> columns;  // unused ones are -1
  Rgb colour;
  bool visual_basic_only;
};

std::span<const Category> Categories();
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
