// How wide a name is drawn in the pages' drawings, so that a label can be
// cut to the room of its box or bar before the page is written: a page
// that is read without its script must fit as well as one that runs it.
#pragma once

#include <string>
#include <string_view>

namespace quorvik {

enum class FontWeight { kNormal, kBold };

// The width of UTF-8 text at that font size, in the same units, as the
// pages' sans-serif draws it, or a little more: never less.
double TextWidth(std::string_view text, double size, FontWeight weight = FontWeight::kNormal);

// The text whole when it fits the width; else its longest start that fits
// with "…" after it; empty when not even one character and "…" fit.
std::string FitText(std::string_view text, double width, double size,
                    FontWeight weight = FontWeight::kNormal);

// A label of a path cut to the width: whole when it fits; else, when it
// names folders, "…" and its longest end that fits, as long as that keeps
// the file's name whole; else the name as FitText cuts it.
std::string FitLabel(std::string_view text, double width, double size,
                     FontWeight weight = FontWeight::kNormal);

}  // namespace quorvik
