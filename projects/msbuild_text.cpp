/*
 * Works on the texts of a project without touching the disk. ExpandProperties replaces macros from
 * a property table, SplitItemList cuts a list into entries, and Unescape turns escapes into
 * characters. Splitting has to come before unescaping: "a%3Bb" is one entry, but unescaped first
 * it would be cut at its ";".
 */
#include "projects/msbuild_text.h"

#include "projects/format_error.h"
#include "support/text.h"

namespace quorvik {
namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsNameCharacter(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-'; }

bool IsPropertyName(std::string_view name) {
  if (name.empty() || !IsNameStart(name[0])) return false;
  for (char c : name) {
    if (!IsNameCharacter(c)) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = ToLowerAscii(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

void Append(std::string& out, std::string_view text) {
  // Checked before the append, so out never passes the limit; a result of exactly 65536 characters
  // is still allowed.
  if (out.size() + text.size() > kMaxExpandedText) {
    throw FormatError("a property expands past " + std::to_string(kMaxExpandedText) +
                      " characters");
  }
  out += text;
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

const std::string* MsBuildProperties::Find(std::string_view name) const {
  auto found = values_.find(ToLowerAscii(name));
  return found == values_.end() ? nullptr : &found->second;
}

void MsBuildProperties::Set(std::string_view name, std::string value) {
  // A second Set of a name, in whatever case, replaces the first value.
  values_[ToLowerAscii(name)] = std::move(value);
}

Expansion ExpandProperties(std::string_view text, const MsBuildProperties& properties,
                           Undefined undefined) {
  Expansion expansion;
  std::size_t at = 0;
  // One pass from left to right: an inserted value is not scanned again, so a "$(B)" inside the
  // value of A stays as text. For "$(Dir)\a.cpp", open is 0, close is 5, the name is "Dir" and at
  // becomes 6.
  for (std::size_t open = text.find("$("); open != std::string_view::npos;
       open = text.find("$(", at)) {
    const std::size_t close = text.find(')', open + 2);
    if (close == std::string_view::npos) break;
    Append(expansion.text, text.substr(at, open - at));
    const std::string_view name = text.substr(open + 2, close - open - 2);
    const std::string* value = IsPropertyName(name) ? properties.Find(name) : nullptr;
    if (value != nullptr) {
      Append(expansion.text, *value);
    } else if (!IsPropertyName(name)) {
      // "$([System.IO.Path]::Combine(a, b))" has parentheses of its own: it
      // stays whole.
      expansion.plain = false;
      Append(expansion.text, text.substr(open));
      return expansion;
    } else if (undefined == Undefined::kKept) {
      Append(expansion.text, text.substr(open, close + 1 - open));
    }
    at = close + 1;
  }
  Append(expansion.text, text.substr(at));
  return expansion;
}

std::vector<std::string> SplitItemList(std::string_view text) {
  std::vector<std::string> entries;
  // end is at most the size, so start passes it by one after the last entry and the loop ends. An
  // empty text gets one round and gives no entry.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::size_t first = start;
    std::size_t last = end;
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    if (last > first) entries.emplace_back(text.substr(first, last - first));
    start = end + 1;
  }
  return entries;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, an "A". The result is not looked at again: "%2541" becomes
      // "%41" and stays so.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace quorvik
