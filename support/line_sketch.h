// A compact likeness of a file's lines, so that a diff of two inventories
// can tell a file renamed and edited a little from one removed and another
// added, with nothing but what the inventories recorded: the kSketchSize
// smallest distinct 64-bit hashes of its lines (a bottom-k sketch). Two
// sketches estimate the Jaccard index of the two files' sets of lines; the
// k smallest hashes of the union are a fair sample of it, and the share of
// them that both files hold is the estimate. A file of fewer distinct lines
// than kSketchSize is held whole, and the estimate is exact.
//
// The reader hands each line to the sketch in the counters' one pass (see
// LineReader::SketchInto); the lines sketched are what cleaning leaves of
// them, blank ones left out (docs/counting.md says why).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

inline constexpr std::size_t kSketchSize = 32;

class LineSketch {
 public:
  // A line's text: its hash joins the sketch when it is among the smallest.
  void Add(std::string_view line) { AddHash(HashOfLine(line)); }
  void AddHash(std::uint64_t hash) {
    if (size_ == kSketchSize && hash >= values_[kSketchSize - 1]) return;
    Insert(hash);
  }
  // The hashes held, smallest first; none for a file with no line sketched.
  std::span<const std::uint64_t> values() const { return {values_.data(), size_}; }
  bool empty() const { return size_ == 0; }

  static std::uint64_t HashOfLine(std::string_view line);

 private:
  void Insert(std::uint64_t hash);

  std::array<std::uint64_t, kSketchSize> values_{};
  std::size_t size_ = 0;
};

// The sketch as an inventory writes it: each hash as 16 lower-case hex
// digits, smallest first, run together.
std::string FormatSketch(std::span<const std::uint64_t> values);

// The hashes of such a text; none when it is not one: not whole groups of
// 16 lower-case hex digits, none or more than kSketchSize of them, or not
// each greater than the one before (what a sketch never holds).
std::optional<std::vector<std::uint64_t>> ParseSketch(std::string_view text);

// The estimate of the Jaccard index of the two sets of lines (the lines
// both hold over the lines either holds), from their sketches, each
// ascending; 0 when either is empty.
double SketchJaccard(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b);

// How alike two files are: the share of their lines that the other holds
// too, counted over both (2|A∩B| / (|A|+|B|), which a Jaccard index J gives
// as 2J/(1+J)): 1 for the same lines, 0 for none in common, one half when
// two files of forty lines share twenty.
inline double LikenessOfJaccard(double jaccard) {
  return jaccard <= 0 ? 0 : 2 * jaccard / (1 + jaccard);
}

}  // namespace quorvik
