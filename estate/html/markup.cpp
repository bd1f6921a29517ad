/*
 * Builds HTML and SVG by appending to the one string a Markup object holds, and formats the
 * numbers that go into it. Start tags pass through Tag, which escapes attribute values, and Text
 * escapes content, while Trusted markup and the names of tags and attributes go in as they are.
 * The object keeps no record of open elements, so callers must close them in the right order
 * themselves. The functions at the end compose these calls into larger pieces; a section and a
 * drawing are left open for the caller to fill and close.
 */
#include "estate/html/markup.h"

#include <charconv>
#include <cmath>

namespace quorvik {

// One pass over the input, so the & of a reference just written is not escaped again. Text that is
// already escaped would be: "&lt;" becomes "&amp;lt;".
std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string ScriptSafe(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Outside strings JSON has none of the three, so escaping them everywhere
  // changes no value.
  for (char c : text) {
    if (c == '<') {
      // The doubled backslash puts one backslash in the output, which a JSON parser reads back as
      // the character itself.
      escaped += "\\u003c";
    } else if (c == '>') {
      escaped += "\\u003e";
    } else if (c == '&') {
      escaped += "\\u0026";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string Thousands(std::int64_t value) {
  // Negated as unsigned, since the lowest int64 has no positive counterpart and negating it signed
  // would overflow.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits still to come are a multiple of three: in 1234567 before the 2
    // (six left) and the 5 (three left). The test of i keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string SignedThousands(std::int64_t delta) {
  if (delta == 0) return "0";
  std::string text = Thousands(delta);
  if (delta > 0) return "+" + text;
  // Thousands starts a negative number with a one-byte hyphen, which is dropped here: -1234 gives
  // "-1,234", then the true minus and "1,234".
  return "\u2212" + text.substr(1);
}

std::string Coordinate(double value) {
  // Keeps "nan" and "inf" out of the drawing's attributes.
  if (!std::isfinite(value)) return "0";
  const double rounded = std::round(value * 10) / 10;
  char buffer[32];
  // -0.04 rounds to negative zero, which equals 0 and is swapped for it, so that no "-0" is
  // written.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer,
                                          rounded == 0 ? 0 : rounded, std::chars_format::fixed, 1);
  std::string text(buffer, error == std::errc() ? end : buffer);
  // 12.0 is written as "12"; 12.5 keeps its decimal.
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

void Markup::Tag(std::string_view tag, std::initializer_list<Attribute> attributes) {
  text_ += '<';
  text_ += tag;
  for (const Attribute& attribute : attributes) {
    text_ += ' ';
    text_ += attribute.name;
    text_ += "=\"";
    text_ += EscapeHtml(attribute.value);
    text_ += '"';
  }
}

Markup& Markup::Open(std::string_view tag, std::initializer_list<Attribute> attributes) {
  Tag(tag, attributes);
  text_ += '>';
  return *this;
}

Markup& Markup::Close(std::string_view tag) {
  text_ += "</";
  text_ += tag;
  text_ += '>';
  return *this;
}

Markup& Markup::Element(std::string_view tag, std::initializer_list<Attribute> attributes,
                        std::string_view text) {
  Open(tag, attributes);
  Text(text);
  return Close(tag);
}

Markup& Markup::Empty(std::string_view tag, std::initializer_list<Attribute> attributes) {
  Tag(tag, attributes);
  // SVG ends the element at the slash, but HTML ignores it on its own elements, so there this
  // suits void ones such as meta.
  text_ += "/>";
  return *this;
}

Markup& Markup::Text(std::string_view text) {
  text_ += EscapeHtml(text);
  return *this;
}

Markup& Markup::Trusted(std::string_view markup) {
  text_ += markup;
  return *this;
}

Markup& OpenSection(Markup& page, std::string_view id, std::string_view heading) {
  const std::string heading_id = std::string(id) + "-heading";
  page.Open("section", {{"id", id}, {"aria-labelledby", heading_id}});
  return page.Element("h2", {{"id", heading_id}}, heading);
}

Markup& OpenDrawing(Markup& svg, const Drawing& drawing) {
  const std::string id(drawing.id);
  const std::string view_box =
      "0 0 " + Coordinate(drawing.width) + " " + Coordinate(drawing.height);
  // For the id "map" this gives "map-title map-description". The description's id is listed under
  // the same condition that writes the desc element below, so the list names no id that is absent.
  const std::string labels =
      id + "-title" + (drawing.description.empty() ? "" : " " + id + "-description");
  if (drawing.image) {
    svg.Open("svg", {{"class", drawing.css},
                     {"role", "img"},
                     {"viewBox", view_box},
                     {"aria-labelledby", labels}});
  } else {
    svg.Open("svg", {{"class", drawing.css}, {"viewBox", view_box}, {"aria-labelledby", labels}});
  }
  svg.Element("title", {{"id", id + "-title"}}, drawing.title);
  if (!drawing.description.empty()) {
    svg.Element("desc", {{"id", id + "-description"}}, drawing.description);
  }
  return svg;
}

Markup& LegendEntry(Markup& legend, std::string_view swatch, std::string_view label) {
  // The span is empty but needs a real end tag in HTML, hence Element with no text and not Empty.
  legend.Open("li").Element("span", {{"class", "swatch " + std::string(swatch)}}, "");
  return legend.Text(label).Close("li");
}

}  // namespace quorvik
