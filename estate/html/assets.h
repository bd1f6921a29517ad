// The style sheet and script of the estate's page, which the diff's page
// shares, written into every page: a page loads nothing from anywhere else.
// They are page.css and page.js beside this file, compiled in.
#pragma once

#include <string_view>

namespace quorvik {

// The rules that do not come from the palette's tables.
std::string_view PageStyle();

// Sorts, filters and pages the tables from the page's JSON, and follows
// the drawings' links to their rows. Plain script with no library.
std::string_view PageScript();

}  // namespace quorvik
