// What both pages open with: the head, which holds the whole style sheet
// since a page loads nothing, and the options the count was made with.
#pragma once

#include <string_view>

#include "count/module_tally.h"

namespace quorvik {

class Markup;

// The document up to its body: the document type, the language, the
// title and the style sheet.
void WritePageHead(Markup& page, std::string_view title, std::string_view style);

// The first entries of the header's list of options: whether
// auto-generated, blank and comment lines are in the totals.
void WriteInclusionOptions(Markup& page, const Inclusion& inclusion);

}  // namespace quorvik
