/*
 * Holds the page's colours in constant tables and turns them into style rules, lookups and a list
 * of colour pairs. PaletteCss writes the page's own colours first, then the rules of the kinds of
 * code, the statuses and the line categories, each under the class its table names or its position
 * gives. TextOnFills reads the same tables and pairs text with fill, so that ContrastRatio can be
 * applied to the colours the rules use. The tables are compile-time constants, so the references
 * and spans handed out stay valid for the whole run.
 */
#include "estate/html/styles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorvik {
namespace {

constexpr Rgb kWhite{0xff, 0xff, 0xff};

// Blue for Visual Basic, orange for C and C++: two hues that stay apart for
// the common kinds of colour blindness. Dark bands carry white names, light
// modules dark ones.
constexpr ModeStyle kVisualBasic{"Visual Basic",
                                 "k-vb",
                                 {kWhite, {0x1d, 0x4f, 0x91}},
                                 {kWhite, {0x2e, 0x69, 0xad}},
                                 {{0x0f, 0x25, 0x40}, {0xb9, 0xd3, 0xf0}}};
constexpr ModeStyle kC{"C/C++",
                       "k-c",
                       {kWhite, {0x8a, 0x3c, 0x05}},
                       {kWhite, {0xb0, 0x56, 0x1a}},
                       {{0x3a, 0x1a, 0x02}, {0xf6, 0xcf, 0xa8}}};
// Group and project share one ink here, unlike the two kinds of code, whose projects have a
// lighter fill than their groups.
constexpr ModeStyle kOrphans{"orphans",
                             "k-orphan",
                             {kWhite, {0x5f, 0x6b, 0x73}},
                             {kWhite, {0x5f, 0x6b, 0x73}},
                             {{0x1f, 0x2a, 0x30}, {0xd5, 0xda, 0xdd}}};

// The counted status must stay first, since StyleOf falls back to the front entry. The size
// follows kStatusNames: a row too many does not compile, but a row too few leaves a zeroed entry
// with an empty class. Ranks order the marks from failed (5) through missing (4) and unresolved
// (3) to skipped (2); the statuses that do not stand out have 0.
constexpr std::array<StatusStyle, kStatusNames.size()> kStatuses{{
    {EntryStatus::kCounted, "s-counted", {{0x1b, 0x1b, 0x1b}, kWhite}, {0, 0, 0}, false, 0},
    {EntryStatus::kMissing,
     "s-missing",
     {{0x8a, 0x10, 0x10}, {0xfd, 0xe2, 0xe1}},
     {0xc6, 0x28, 0x28},
     true,
     4},
    {EntryStatus::kFailed,
     "s-failed",
     {{0x6a, 0x1b, 0x73}, {0xf3, 0xdc, 0xf5}},
     {0x8e, 0x24, 0xaa},
     true,
     5},
    {EntryStatus::kOrphan,
     "s-orphan",
     {{0x37, 0x47, 0x4f}, {0xec, 0xef, 0xf1}},
     {0x60, 0x7d, 0x8b},
     false,
     0},
    {EntryStatus::kSkipped,
     "s-skipped",
     {{0x55, 0x55, 0x55}, {0xf1, 0xf1, 0xf1}},
     {0x75, 0x75, 0x75},
     true,
     2},
    {EntryStatus::kUnresolved,
     "s-unresolved",
     {{0x6b, 0x52, 0x00}, {0xff, 0xf4, 0xc2}},
     {0xb0, 0x88, 0x00},
     true,
     3},
    // Passed over on purpose, or not there before a build: quiet, as an
    // orphan is, for neither is a fault of the estate.
    {EntryStatus::kExcluded,
     "s-excluded",
     {{0x45, 0x45, 0x45}, {0xf5, 0xf5, 0xf5}},
     {0x75, 0x75, 0x75},
     false,
     0},
    {EntryStatus::kGenerated,
     "s-generated",
     {{0x1f, 0x4d, 0x3a}, {0xe6, 0xf4, 0xec}},
     {0x3c, 0x8c, 0x64},
     false,
     0},
}};

// Headed as the text report names its lines, so that a column reads as the
// line of a module's block it sums.
constexpr std::array<Category, 10> kCategories{{
    {"miscellaneous",
     "Misc.",
     "Miscellaneous lines of code",
     {Column("miscellaneous"), -1, -1},
     {0x3b, 0x6e, 0xa8},
     false},
    {"Sub", "Sub", "Sub routine headings", {Column("sub"), -1, -1}, {0x7f, 0xb8, 0xe6}, true},
    {"Function",
     "Func.",
     "Function routine headings",
     {Column("function"), -1, -1},
     {0x2f, 0x8f, 0x5b},
     true},
    {"Property",
     "Prop.",
     "Property Let, Get and Set routine headings (not in the total)",
     {Column("property_let"), Column("property_get"), Column("property_set")},
     {0x9c, 0xd0, 0x8a},
     true},
    {"Declare",
     "Decl.",
     "API Declare statements",
     {Column("declare"), -1, -1},
     {0xd9, 0x82, 0x2b},
     true},
    {"Const", "Const", "Constant variables", {Column("const"), -1, -1}, {0xf0, 0xc0, 0x4e}, true},
    {"Type", "Type", "Type Structures", {Column("type"), -1, -1}, {0x8e, 0x5a, 0xa8}, true},
    {"auto-generated",
     "Auto",
     "Auto generated lines",
     {Column("auto"), -1, -1},
     {0xc8, 0x9f, 0xd6},
     true},
    {"blank", "Blank", "Blank lines", {Column("blank"), -1, -1}, {0xd0, 0xd0, 0xd0}, false},
    {"comment", "Comment", "Comment lines", {Column("comment"), -1, -1}, {0x8c, 0x8c, 0x8c}, false},
}};

// The fills of muted and link equal the body's, and the texts of table_head and focus equal the
// body's text. PageColoursCss does not write those four, so changing one here alone would alter
// TextOnFills but not the style sheet.
constexpr PageInks kPage{{{0x1b, 0x1b, 0x1b}, kWhite},
                         {{0x59, 0x59, 0x59}, kWhite},
                         {{0x1a, 0x55, 0xa3}, kWhite},
                         {{0x1b, 0x1b, 0x1b}, {0xe8, 0xed, 0xf3}},
                         {{0x1b, 0x1b, 0x1b}, {0xff, 0xe0, 0x82}}};

// Undoes the sRGB curve, from a channel of 0 to 255 to linear light of 0 to 1. Channels up to 10
// (10/255 is about 0.039) take the straight part, and 11 upwards the power.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1.
double Luminance(Rgb colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

// The child selectors colour a box's own rect and text and leave those of boxes nested inside it
// to their own level's rule. The band carries its classes on the filled element itself, so it has
// no child part. A swatch shows the module's fill, edged with the group's.
std::string ModeCss(const ModeStyle& kind) {
  const std::string c(kind.css);
  return CssRule("." + c + ".l-group>rect,." + c + ".l-group.band",
                 "fill:" + Css(kind.group.fill)) +
         CssRule("." + c + ".l-project>rect", "fill:" + Css(kind.project.fill)) +
         CssRule("." + c + ".l-module>rect", "fill:" + Css(kind.module.fill)) +
         CssRule("." + c + ".l-group>text", "fill:" + Css(kind.group.text)) +
         CssRule("." + c + ".l-project>text", "fill:" + Css(kind.project.text)) +
         CssRule("." + c + ".l-module>text", "fill:" + Css(kind.module.text)) +
         CssRule(".swatch." + c,
                 "background:" + Css(kind.module.fill) + ";border-color:" + Css(kind.group.fill));
}

}  // namespace

std::string CssRule(std::string_view selector, std::string_view body) {
  return std::string(selector) + "{" + std::string(body) + "}\n";
}

// Eight bytes hold the #, six digits and the terminating null. Padding to two digits keeps the
// length fixed: 0f, 25, 40 gives "#0f2540".
std::string Css(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

// The order of the arguments does not matter, as the lighter colour goes on top. Black and white
// give 1.05 / 0.05 = 21, equal colours give 1, and the 0.05 keeps black from dividing by zero.
double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A mode other than Visual Basic gets the C/C++ style.
const ModeStyle& StyleOf(Mode mode) { return mode == Mode::kVisualBasic ? kVisualBasic : kC; }

const ModeStyle& OrphanStyle() { return kOrphans; }

std::span<const StatusStyle> StatusStyles() { return kStatuses; }

const StatusStyle& StyleOf(EntryStatus status) {
  for (const StatusStyle& style : kStatuses) {
    if (style.status == status) return style;
  }
  // A status without a row in the table looks like a counted one.
  return kStatuses.front();
}

std::span<const Category> Categories() { return kCategories; }

std::int64_t CategoryCount(const Category& category, const CountTotals& totals) {
  std::int64_t count = 0;
  // An unused slot holds -1 and adds nothing; the test keeps it from being used as an index.
  // Property sums three columns, so 4 Let, 5 Get and 1 Set headings give 10.
  for (const int column : category.columns) count += column >= 0 ? totals.counts[column] : 0;
  return count;
}

const PageInks& PageColours() { return kPage; }

// Pairs may repeat, as the orphans' group and project do. A colour changed in the tables is picked
// up here, but a new combination of text and fill has to be added by hand.
std::vector<Ink> TextOnFills() {
  std::vector<Ink> inks{kPage.body, kPage.muted, kPage.link, kPage.table_head, kPage.focus};
  for (const ModeStyle* kind : {&kVisualBasic, &kC, &kOrphans}) {
    inks.insert(inks.end(), {kind->group, kind->project, kind->module});
  }
  for (const StatusStyle& status : kStatuses) {
    inks.push_back(status.row);
    // A row's links and its muted text sit on its fill too.
    inks.push_back({kPage.link.text, status.row.fill});
    inks.push_back({kPage.body.text, status.row.fill});
  }
  inks.push_back({kPage.link.text, kPage.focus.fill});  // a link in the row a link led to
  return inks;
}

// The --mark colour is the missing status's mark, so changing that row of kStatuses changes it
// too.
std::string PageColoursCss() {
  return CssRule(":root",
                 "--text:" + Css(kPage.body.text) + ";--ground:" + Css(kPage.body.fill) +
                     ";--muted:" + Css(kPage.muted.text) + ";--link:" + Css(kPage.link.text) +
                     ";--head:" + Css(kPage.table_head.fill) + ";--focus:" + Css(kPage.focus.fill) +
                     ";--mark:" + Css(StyleOf(EntryStatus::kMissing).mark));
}

std::string PaletteCss() {
  // The page's own colours, which its style sheet takes by name.
  std::string css = PageColoursCss();
  for (const ModeStyle* kind : {&kVisualBasic, &kC, &kOrphans}) css += ModeCss(*kind);
  for (const StatusStyle& status : kStatuses) {
    // Counted rows get no rules and keep the page's plain look.
    if (status.status == EntryStatus::kCounted) continue;
    const std::string c(status.css);
    css += CssRule("tr." + c, "background:" + Css(status.row.fill));
    // The row's text colour goes to its status cell alone, while the fill above covers the whole
    // row.
    css += CssRule("tr." + c + " td.status", "color:" + Css(status.row.text) + ";font-weight:bold");
    css += CssRule(".mark." + c, "stroke:" + Css(status.mark));
    css += CssRule(".chip." + c, "background:" + Css(status.row.fill) + ";color:" +
                                     Css(status.row.text) + ";border-color:" + Css(status.mark));
  }
  // The class is the position in kCategories, so miscellaneous is c0 and Sub is c1, and reordering
  // the table renumbers the classes. Both properties are set because fill colours SVG shapes and
  // background colours HTML elements.
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    const std::string fill = Css(kCategories[i].colour);
    css += CssRule(".c" + std::to_string(i), "fill:" + fill + ";background:" + fill);
  }
  return css;
}

}  // namespace quorvik
