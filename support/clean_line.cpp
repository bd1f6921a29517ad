#include "support/clean_line.h"

#include <cstdint>
#include <cstring>

namespace quorvik {
namespace {

// Characters 0 to 31 and the double quote are removed.
constexpr bool Removed(unsigned char c) { return c < 32 || c == '"'; }

// Everything that cleaning drops at an end of the line: the removed
// characters and the spaces they leave.
constexpr bool DroppedAtEnd(unsigned char c) { return c <= 32 || c == '"'; }

// True when any of the eight bytes is below 32 or a double quote.
constexpr bool WordHasRemoved(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const std::uint64_t below_32 = (word - kOnes * 32) & ~word;
  const std::uint64_t quotes = word ^ (kOnes * '"');
  const std::uint64_t is_quote = (quotes - kOnes) & ~quotes;
  return ((below_32 | is_quote) & kHighs) != 0;
}

bool HasRemoved(std::string_view text) {
  const char* p = text.data();
  std::size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if (WordHasRemoved(word)) return true;
  }
  for (; n > 0; ++p, --n) {
    if (Removed(static_cast<unsigned char>(*p))) return true;
  }
  return false;
}

}  // namespace

std::string_view CleanLine(std::string_view raw, std::string& scratch) {
  std::size_t first = 0;
  std::size_t last = raw.size();
  while (first < last && DroppedAtEnd(static_cast<unsigned char>(raw[first]))) ++first;
  while (last > first && DroppedAtEnd(static_cast<unsigned char>(raw[last - 1]))) --last;
  std::string_view middle = raw.substr(first, last - first);
  if (!HasRemoved(middle)) return middle;

  scratch.clear();
  for (char c : middle) {
    if (!Removed(static_cast<unsigned char>(c))) scratch.push_back(c);
  }
  return scratch;
}

std::string CleanLine(std::string_view raw) {
  std::string scratch;
  return std::string(CleanLine(raw, scratch));
}

}  // namespace quorvik
