/*
 * Works on text byte by byte: it folds ASCII case, trims, escapes control characters, measures
 * edit distance and picks out quoted parts. TrimSpaces and QuotedTexts return views into the
 * caller's text, which must outlive them.
 */
#include "support/text.h"

#include <algorithm>
#include <vector>

namespace quorvik {

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLowerAscii(c);
  return out;
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpperAscii(c);
  return out;
}

std::string_view TrimSpaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string EscapeControls(std::string_view text, Backslashes backslashes) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\\' && backslashes == Backslashes::kEscaped) {
      escaped += "\\\\";
    } else if (code >= 32 && code != 127) {
      // Bytes from 128 up pass through as well, so UTF-8 sequences stay whole.
      escaped += c;
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      // The two halves of the byte index kHex, the high one first: byte 27 gives \x1b.
      escaped += "\\x";
      escaped += kHex[code >> 4];
      escaped += kHex[code & 15];
    }
  }
  return escaped;
}

std::size_t EditDistance(std::string_view a, std::string_view b, LetterCase letters) {
  const bool fold = letters == LetterCase::kIgnored;
  // A single row of the table is kept: before the pass for i, row[j] is the distance from the
  // first i - 1 characters of a to the first j of b. diagonal holds what row[j - 1] was before
  // this pass overwrote it. From "ab" to "b" the row goes 0 1, then 1 1, then 2 1, and the answer
  // is 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same =
          fold ? ToLowerAscii(a[i - 1]) == ToLowerAscii(b[j - 1]) : a[i - 1] == b[j - 1];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::vector<std::string_view> QuotedTexts(std::string_view line) {
  std::vector<std::string_view> texts;
  for (std::size_t open = line.find('"'); open != std::string_view::npos;) {
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) break;
    // An empty pair of quotes gives an empty text.
    texts.push_back(line.substr(open + 1, close - open - 1));
    open = line.find('"', close + 1);
  }
  return texts;
}

}  // namespace quorvik
