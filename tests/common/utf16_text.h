// Text in UTF-16, as Windows programs save it, for the tests of what reads
// such files: the same text as UTF-8, with its byte order mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvik::testing {

// The UTF-8 text in UTF-16 of that byte order, the mark first; characters
// past U+FFFF as surrogate pairs. The text must be well-formed UTF-8.
inline std::string Utf16Text(std::string_view utf8, bool big_endian) {
  std::string out;
  auto unit = [&](std::uint32_t value) {
    const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
  };
  unit(0xFEFF);
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  return out;
}

}  // namespace quorvik::testing
