#include "support/line_sketch.h"

#include <algorithm>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace quorvik {

std::uint64_t LineSketch::WholeHalf(std::string_view line) {
  return XXH3_64bits(line.data(), line.size()) >> 32;
}

// A line met again is one element of the set: it is held once. The place
// is found without branches (the slots past the size hold the largest
// hash, so the search runs over all of them): the counters call this for
// every line until the sketch is full, and for each line that may join it.
void LineSketch::Insert(std::uint64_t hash) {
  const std::uint64_t* base = values_.data();
  for (std::size_t n = kSketchSize; n > 1;) {
    const std::size_t half = n / 2;
    base = base[half] < hash ? base + half : base;
    n -= half;
  }
  std::size_t at = static_cast<std::size_t>(base - values_.data()) + (*base < hash);
  if (at < size_ && values_[at] == hash) return;
  if (size_ < kSketchSize) ++size_;
  for (std::size_t i = size_ - 1; i > at; --i) values_[i] = values_[i - 1];
  values_[at] = hash;
}

std::string FormatSketch(std::span<const std::uint64_t> values) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(values.size() * 16, '0');
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::uint64_t value = values[i];
    for (int d = 15; d >= 0; --d, value >>= 4) text[i * 16 + d] = kDigits[value & 0xF];
  }
  return text;
}

namespace {

int DigitOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<std::vector<std::uint64_t>> ParseSketch(std::string_view text) {
  if (text.empty() || text.size() % 16 != 0 || text.size() / 16 > kSketchSize) return std::nullopt;
  std::vector<std::uint64_t> values;
  values.reserve(text.size() / 16);
  for (std::size_t at = 0; at < text.size(); at += 16) {
    std::uint64_t value = 0;
    for (std::size_t d = 0; d < 16; ++d) {
      const int digit = DigitOf(text[at + d]);
      if (digit < 0) return std::nullopt;
      value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    if (!values.empty() && value <= values.back()) return std::nullopt;
    values.push_back(value);
  }
  return values;
}

// The sample is the union's kSketchSize smallest hashes: a full sketch
// holds every hash of its file below its own largest, and the union's
// smallest stand below it, so whether a hash of the sample is in a file is
// read off the file's sketch. Two files held whole are compared whole.
double SketchJaccard(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b) {
  if (a.empty() || b.empty()) return 0;
  const bool sampled = a.size() >= kSketchSize || b.size() >= kSketchSize;
  const std::size_t sample = sampled ? kSketchSize : a.size() + b.size();
  std::size_t i = 0;
  std::size_t j = 0;
  std::size_t taken = 0;
  std::size_t both = 0;
  while (taken < sample && (i < a.size() || j < b.size())) {
    if (j == b.size() || (i < a.size() && a[i] < b[j])) {
      ++i;
    } else if (i == a.size() || b[j] < a[i]) {
      ++j;
    } else {
      ++both;
      ++i;
      ++j;
    }
    ++taken;
  }
  return static_cast<double>(both) / static_cast<double>(taken);
}

}  // namespace quorvik
