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
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

inline constexpr std::size_t kSketchSize = 32;

// A line's hash is in two halves, so that a count pays little for it: the
// high 32 bits a quick hash of the line's length and its first and last
// eight bytes, the low 32 bits those of the XXH3-64 of the whole line. Once
// a sketch is full, most lines are passed over on the quick half alone; two
// lines alike at both ends still differ by the low half.
class LineSketch {
 public:
  // A line's text: its hash joins the sketch when it is among the smallest.
  void Add(std::string_view line) {
    const std::uint64_t high = QuickHalf(line);
    // Until the sketch is full its last slot holds the largest hash.
    if (high > values_[kSketchSize - 1]) return;
    AddHash(high | WholeHalf(line));
  }
  void AddHash(std::uint64_t hash) {
    if (size_ == kSketchSize && hash >= values_[kSketchSize - 1]) return;
    Insert(hash);
  }
  // The hashes held, smallest first; none for a file with no line sketched.
  std::span<const std::uint64_t> values() const { return {values_.data(), size_}; }
  bool empty() const { return size_ == 0; }

  static std::uint64_t HashOfLine(std::string_view line) {
    return QuickHalf(line) | WholeHalf(line);
  }

 private:
  // The high half: the line's length and its two ends, mixed. Little
  // endian, as every system the program runs on is.
  static std::uint64_t QuickHalf(std::string_view line) {
    const std::size_t n = line.size();
    const char* p = line.data();
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (n >= 8) {
      std::memcpy(&head, p, 8);
      std::memcpy(&tail, p + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t first = 0;
      std::uint32_t last = 0;
      std::memcpy(&first, p, 4);
      std::memcpy(&last, p + n - 4, 4);
      head = first;
      tail = last;
    } else if (n > 0) {
      head = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
             static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    std::uint64_t x = (head ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    x ^= (tail + n) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x & 0xFFFFFFFF00000000ull;
  }
  static std::uint64_t WholeHalf(std::string_view line);

  void Insert(std::uint64_t hash);

  // Smallest first; the slots past size_ hold the largest hash.
  std::array<std::uint64_t, kSketchSize> values_ = Unfilled();
  static constexpr std::array<std::uint64_t, kSketchSize> Unfilled() {
    std::array<std::uint64_t, kSketchSize> values{};
    values.fill(~std::uint64_t{0});
    return values;
  }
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
