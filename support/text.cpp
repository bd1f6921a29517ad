#include "support/text.h"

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
      escaped += c;
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += "\\x";
      escaped += kHex[code >> 4];
      escaped += kHex[code & 15];
    }
  }
  return escaped;
}

}  // namespace quorvik
