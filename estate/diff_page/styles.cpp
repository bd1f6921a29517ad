#include "estate/diff_page/styles.h"

#include <array>

// Made at build time from page.css beside this file (cmake/embed_text.cmake).
#include "estate/diff_page/page_css.h"

namespace quorvik {
namespace {

// Green for what came, red for what went, blue for what changed in place,
// purple for a new name and amber for a new project: each label also says
// its word, so the hues need only tell apart at a glance.
constexpr std::array<ChangeStyle, 7> kChanges{{
    {"same", {{0x42, 0x42, 0x42}, {0xee, 0xee, 0xee}}, {0xd5, 0xda, 0xdd}},
    {"modified", {{0x0d, 0x3c, 0x6e}, {0xdc, 0xe9, 0xf8}}, {0x2e, 0x69, 0xad}},
    {"added", {{0x1b, 0x5e, 0x20}, {0xdf, 0xf1, 0xe0}}, {0x2e, 0x7d, 0x32}},
    {"removed", {{0x8a, 0x10, 0x10}, {0xfd, 0xe2, 0xe1}}, {0xc6, 0x28, 0x28}},
    {"renamed", {{0x4a, 0x23, 0x77}, {0xec, 0xe2, 0xf6}}, {0x7e, 0x57, 0xc2}},
    {"moved", {{0x6b, 0x4a, 0x00}, {0xff, 0xf1, 0xc2}}, {0xb0, 0x88, 0x00}},
    {"changed", {{0x0d, 0x3c, 0x6e}, {0xdc, 0xe9, 0xf8}}, {0x2e, 0x69, 0xad}},
}};

// Blue and orange stay apart for the common kinds of colour blindness;
// the side of the axis says the same.
constexpr DeltaColours kDelta{{0x2e, 0x69, 0xad}, {0xb0, 0x56, 0x1a}};

}  // namespace

std::span<const ChangeStyle> ChangeStyles() { return kChanges; }

const DeltaColours& DeltaBarColours() { return kDelta; }

std::vector<Ink> DiffTextOnFills() {
  std::vector<Ink> inks;
  for (const ChangeStyle& change : kChanges) inks.push_back(change.label);
  return inks;
}

std::string DiffPaletteCss() {
  std::string css;
  for (const ChangeStyle& change : kChanges) {
    const std::string c = std::string(kChangeStates.prefix) + std::string(change.name);
    css += CssRule(".chip." + c, "background:" + Css(change.label.fill) + ";color:" +
                                     Css(change.label.text) + ";border-color:" + Css(change.mark));
    css += CssRule(".tag." + c + ">rect",
                   "fill:" + Css(change.label.fill) + ";stroke:" + Css(change.mark));
    css += CssRule(".tag." + c + ">text", "fill:" + Css(change.label.text));
    css += CssRule(".changes rect." + c, "fill:" + Css(change.mark));
    css += CssRule(".figure." + c, "border-left-color:" + Css(change.mark));
  }
  css += CssRule(".delta-chart .grow", "fill:" + Css(kDelta.growth));
  css += CssRule(".delta-chart .fall", "fill:" + Css(kDelta.fall));
  css += CssRule(".swatch.grow", "background:" + Css(kDelta.growth));
  css += CssRule(".swatch.fall", "background:" + Css(kDelta.fall));
  return css;
}

std::string_view DiffPageStyle() { return embedded::kDiffStyle; }

}  // namespace quorvik
