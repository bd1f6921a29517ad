#include "estate/html/assets.h"

// Made at build time from page.css and page.js beside this file
// (cmake/embed_text.cmake).
#include "estate/html/page_css.h"
#include "estate/html/page_js.h"

namespace quorvik {

std::string_view PageStyle() { return embedded::kPageStyle; }

std::string_view PageScript() { return embedded::kPageScript; }

}  // namespace quorvik
