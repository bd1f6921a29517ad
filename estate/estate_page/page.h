// The estate as one page of HTML5 that loads nothing from elsewhere: its
// figures, a map of its projects and modules, what their code is made of,
// and tables that sort and filter. For the people who would rather look
// than read the text report.
#pragma once

#include <string>

#include "estate/data/inventory.h"

namespace quorvik {

std::string EstateHtml(const Inventory& inventory);

}  // namespace quorvik
