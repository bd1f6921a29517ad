// Byte-string helpers. Case tests fold ASCII letters only, never through
// the C locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

// True when text begins with prefix, letters compared without regard to case.
inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (ToLowerAscii(text[i]) != ToLowerAscii(prefix[i])) return false;
  }
  return true;
}

// True when the texts are equal, letters compared without regard to case.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

// Whether two letters that differ only in case are the same.
enum class LetterCase { kMatters, kIgnored };

// The fewest insertions, deletions and replacements of characters that make
// one text the other.
std::size_t EditDistance(std::string_view a, std::string_view b, LetterCase letters);

// The texts between pairs of double quotes in a line, in order; an
// unpaired quote at the end opens nothing.
std::vector<std::string_view> QuotedTexts(std::string_view line);

// Removes leading and trailing space characters (only spaces).
std::string_view TrimSpaces(std::string_view text);

// Whether EscapeControls writes a backslash as "\\".
enum class Backslashes { kKept, kEscaped };

// The text with its control characters shown as escapes: tab, CR and LF as
// \t, \r and \n, the others and DEL as \xHH. With backslashes escaped too,
// reading the escapes back gives the text.
std::string EscapeControls(std::string_view text, Backslashes backslashes = Backslashes::kKept);

constexpr std::string_view kCrLf = "\r\n";

}  // namespace quorvik
