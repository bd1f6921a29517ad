/*
 * Writes the opening parts of a page into a Markup the caller owns. WritePageHead leaves the html
 * element open with no body begun, so it must come first, and the caller opens the body and closes
 * both.
 */
#include "estate/html/page_frame.h"

#include <string>

#include "estate/html/markup.h"

namespace quorvik {
namespace {

// Returns a std::string so that a literal can be joined to it with +.
std::string Included(bool included) { return included ? "in the totals" : "left out"; }

}  // namespace

void WritePageHead(Markup& page, std::string_view title, std::string_view style) {
  page.Trusted("<!DOCTYPE html>\n");
  page.Open("html", {{"lang", "en"}}).Trusted("\n").Open("head");
  page.Empty("meta", {{"charset", "utf-8"}});
  page.Empty("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
  page.Element("title", {}, title);
  // The style goes in unescaped, because a browser does not decode character references inside a
  // style element and a selector's > would be lost.
  page.Open("style").Trusted(style).Close("style");
  page.Close("head").Trusted("\n");
}

void WriteInclusionOptions(Markup& page, const Inclusion& inclusion) {
  // Writes bare list items, so the caller must have the list open.
  page.Element("li", {{"data-option", "auto"}},
               "auto-generated lines: " + Included(inclusion.auto_generated));
  page.Element("li", {{"data-option", "blank"}}, "blank lines: " + Included(inclusion.blank));
  page.Element("li", {{"data-option", "comments"}},
               "comment lines: " + Included(inclusion.comments));
}

}  // namespace quorvik
