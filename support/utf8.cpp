/*
 * Tells whether bytes are well-formed UTF-8 and, where they are not, re-encodes them one by one as
 * Windows-1252 characters. The check runs over leading ASCII in words of eight bytes, then goes
 * sequence by sequence. One bad sequence decides for the whole text, which is then read as
 * Windows-1252 throughout. Paths are cut at their separators first, so there the decision falls
 * for each name by itself.
 */
#include "support/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quorvik {
namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the code page is
// Latin-1, whose bytes are their own code points.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough here: the characters come in as char16_t, which ends at 0xFFFF.
void AppendCodePoint(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence that starts at bytes[at], or 0.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t smallest = 0;
  std::uint32_t c = 0;
  // Each lead form sets the smallest code point its length may carry. C0 80 decodes to 0, below
  // 0x80, and so fails the last test as overlong.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, smallest = 0x80, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, smallest = 0x800, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, smallest = 0x10000, c = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end is malformed; the test also keeps the loop below within the
  // bytes.
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[at + i]);
    if (!IsContinuation(byte)) return 0;
    c = (c << 6) | (byte & 0x3F);
  }
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

char16_t Windows1252Character(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

bool IsUtf8(std::string_view bytes) {
  std::size_t at = 0;
  // Most text is ASCII: eight bytes at a time while it is.
  for (std::uint64_t word; at + 8 <= bytes.size(); at += 8) {
    std::memcpy(&word, bytes.data() + at, 8);
    // A high bit in any of the eight bytes ends the fast pass, whatever the machine's byte order.
    // The position stays at this word's start, which is a sequence boundary because all before it
    // is ASCII.
    if (word & 0x8080808080808080ull) break;
  }
  while (at < bytes.size()) {
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // An estimate, not a bound: byte 0x80 becomes three bytes, and the string grows when needed.
  out.reserve(bytes.size() * 2);
  for (char byte : bytes)
    AppendCodePoint(out, Windows1252Character(static_cast<unsigned char>(byte)));
  return out;
}

std::string AsUtf8(std::string_view text) {
  return IsUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

std::string PathAsUtf8(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  std::size_t at = 0;
  // With "a\" the second turn starts at path.size(), adds an empty name and moves past the end,
  // which stops the loop.
  while (at <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("/\\", at), path.size());
    out += AsUtf8(path.substr(at, end - at));
    if (end < path.size()) out += path[end];
    at = end + 1;
  }
  return out;
}

}  // namespace quorvik
