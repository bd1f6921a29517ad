// The markup of the estate's page, made so that a name from the tree can
// only ever be text: every value that goes into an element or an attribute
// passes one escaping function, and the data for the page's script is JSON
// that cannot close the element it stands in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvik {

// & < > " and ' as character references: the text reads the same in an
// element and in a quoted attribute, and is never markup.
std::string EscapeHtml(std::string_view text);

// JSON text made fit for a <script type="application/json"> element: < >
// and & as \u escapes, so that no name can end the element or open a
// comment.
std::string ScriptSafe(std::string_view json);

// 1,234,567, as the page's English shows counts.
std::string Thousands(std::int64_t value);

// A change of a count: +1,234, 0, and a true minus sign (U+2212) for a
// fall, which a hyphen would not be.
std::string SignedThousands(std::int64_t delta);

// A coordinate of the page's drawings: at most one decimal, a dot.
std::string Coordinate(double value);

struct Attribute {
  std::string_view name;
  std::string_view value;  // escaped when written
};

// Appends elements to a page. Tag and attribute names are the page's own;
// every text and attribute value is escaped.
class Markup {
 public:
  Markup& Open(std::string_view tag, std::initializer_list<Attribute> attributes = {});
  Markup& Close(std::string_view tag);
  // An element that holds text only: <tag ...>text</tag>.
  Markup& Element(std::string_view tag, std::initializer_list<Attribute> attributes,
                  std::string_view text);
  // An element with no content and no end tag (<rect/>, <input>).
  Markup& Empty(std::string_view tag, std::initializer_list<Attribute> attributes);
  Markup& Text(std::string_view text);
  // The page's own markup, style or script: never a name from the tree.
  Markup& Trusted(std::string_view markup);

  const std::string& str() const { return text_; }
  std::string Take() { return std::move(text_); }

 private:
  void Tag(std::string_view tag, std::initializer_list<Attribute> attributes);
  std::string text_;
};

// A part of a page named by its heading: <section id="ID"
// aria-labelledby="ID-heading"> and its <h2 id="ID-heading">, left open.
Markup& OpenSection(Markup& page, std::string_view id, std::string_view heading);

// A drawing of a page, in units of its own (its view box), which names
// itself to a reader by its title and description.
struct Drawing {
  std::string_view css;  // its class, which its style rules select
  std::string_view id;   // ID-title and ID-description are its title's and description's ids
  double width = 0;
  double height = 0;
  std::string_view title;
  std::string_view description;  // none when empty
  bool image = true;             // role="img": a reader takes it as one picture
};

// The <svg> of the drawing with its title and description, left open.
Markup& OpenDrawing(Markup& svg, const Drawing& drawing);

// An entry of a drawing's legend: <li>, a swatch of the class swatch,
// its words.
Markup& LegendEntry(Markup& legend, std::string_view swatch, std::string_view label);

}  // namespace quorvik
