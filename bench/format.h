// Number formats for the benchmark's tables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace quorvik::bench {

// 1234567 as "1,234,567".
inline std::string Thousands(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: in 1234567 that is
    // before i = 1 (six left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return value < 0 ? "-" + text : text;
}

inline std::string Fixed(double value, int decimals) {
  char text[64];
  // Text past 63 characters is cut off, so a huge value cannot overrun the buffer.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

inline double Megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / 1e6; }

}  // namespace quorvik::bench
