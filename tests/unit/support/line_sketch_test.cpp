// The sketch of a file's lines and what two sketches say of how alike the
// files are, against the exact Jaccard index of the two sets of lines.
#include "support/line_sketch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace quorvik {
namespace {

LineSketch SketchOf(const std::vector<std::string>& lines) {
  LineSketch sketch;
  for (const std::string& line : lines) sketch.Add(line);
  return sketch;
}

// Both sketches are temporaries that live until the whole expression is done, so their values stay
// good through the two calls.
double Likeness(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return LikenessOfJaccard(SketchJaccard(SketchOf(a).values(), SketchOf(b).values()));
}

// The lines found in both, divided by the distinct lines of the two together. The sets drop
// repeats, so a, a, a, b against a, b gives 2 / (2 + 2 - 2) = 1. At least one side must have a
// line, or this is zero divided by zero.
double ExactJaccard(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const std::set<std::string> left(a.begin(), a.end());
  const std::set<std::string> right(b.begin(), b.end());
  std::size_t both = 0;
  for (const std::string& line : left) both += right.contains(line);
  return static_cast<double>(both) / static_cast<double>(left.size() + right.size() - both);
}

// Numbered lines from the first number up to but not including the last. Lines with different tags
// are never equal, which gives files with nothing in common.
std::vector<std::string> Lines(int from, int to, const std::string& tag = "line") {
  std::vector<std::string> lines;
  for (int i = from; i < to; ++i) lines.push_back(tag + " " + std::to_string(i) + ";");
  return lines;
}

// Forty lines are more than a sketch holds: they are sampled, and the
// bounds are the estimate's.
TEST(LineSketch, HowAlikeFilesAre) {
  const std::vector<std::string> forty = Lines(0, 40);
  std::vector<std::string> one_changed = forty;
  one_changed[17] = "an edited line;";
  std::vector<std::string> half_changed = forty;
  // Twenty lines stay common out of sixty distinct ones, an exact index of one third; the bounds
  // lie evenly around a likeness of 0.5.
  for (int i = 0; i < 20; ++i) half_changed[i] = "new " + std::to_string(i) + ";";
  const std::vector<std::string> large = Lines(0, 4000);
  std::vector<std::string> large_one_changed = large;
  large_one_changed[1234] = "an edited line;";
  struct Case {
    const char* what;
    std::vector<std::string> a;
    std::vector<std::string> b;
    double low;
    double high;
  } cases[] = {
      {"the same forty lines", forty, forty, 1.0, 1.0},
      {"the same lines in another order", forty, {forty.rbegin(), forty.rend()}, 1.0, 1.0},
      {"no line in common", forty, Lines(0, 40, "other"), 0.0, 0.0},
      {"one line of forty changed", forty, one_changed, 0.9, 1.0},
      {"half the lines changed", forty, half_changed, 0.35, 0.65},
      {"the same 4,000 lines", large, large, 1.0, 1.0},
      {"one line of 4,000 changed", large, large_one_changed, 0.9, 1.0},
      {"none of 4,000 in common", large, Lines(0, 4000, "other"), 0.0, 0.0},
      {"a line repeated is one line", {"a", "a", "a", "b"}, {"a", "b"}, 1.0, 1.0},
  };
  for (const Case& item : cases) {
    const double likeness = Likeness(item.a, item.b);
    // The slack lets a result that should be exactly 0 or 1 be off by rounding.
    EXPECT_GE(likeness, item.low - 1e-9) << item.what;
    EXPECT_LE(likeness, item.high + 1e-9) << item.what;
  }
  // A sketch that got no lines has nothing in common with a full one.
  EXPECT_EQ(SketchJaccard(SketchOf(forty).values(), LineSketch().values()), 0);
}

TEST(LineSketch, ItHoldsTheSmallestDistinctHashesInOrder) {
  LineSketch sketch;
  std::set<std::uint64_t> all;
  std::mt19937_64 random(7);
  for (int i = 0; i < 1000; ++i) {
    // AddHash takes the number as it is, so the test knows which hashes the sketch has seen. With
    // 1000 draws from 5000 values it must also drop the repeats.
    const std::uint64_t hash = random() % 5000;  // many come again
    sketch.AddHash(hash);
    all.insert(hash);
  }
  // The set is in rising order without repeats, so its first kSketchSize members are what the
  // sketch must hold. There must be at least that many, or std::next would run past the end.
  const std::vector<std::uint64_t> smallest(all.begin(), std::next(all.begin(), kSketchSize));
  EXPECT_EQ(std::vector<std::uint64_t>(sketch.values().begin(), sketch.values().end()), smallest);
}

TEST(LineSketch, ItsTextReadsBackAndAnythingElseIsRefused) {
  const LineSketch sketch = SketchOf(Lines(0, 100));
  const std::string text = FormatSketch(sketch.values());
  // A hundred lines fill the sketch, and each hash takes sixteen digits, leading zeros included.
  EXPECT_EQ(text.size(), 16 * kSketchSize);
  const auto read = ParseSketch(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, std::vector<std::uint64_t>(sketch.values().begin(), sketch.values().end()));
  EXPECT_EQ(FormatSketch(std::vector<std::uint64_t>{1, 0xabcdef}),
            "000000000000000100000000"
            "00abcdef");
  // The text must be whole groups of sixteen lower-case hex digits, each hash greater than the one
  // before, and no more of them than a sketch holds.
  for (const std::string& refused :
       {std::string(), std::string("0123"), std::string(16, 'A'), std::string(16, 'g'),
        std::string("00000000000000020000000000000001"),  // out of order
        std::string("00000000000000010000000000000001"),  // the same hash twice
        text + "ffffffffffffffff"}) {                     // one too many
    EXPECT_FALSE(ParseSketch(refused)) << refused;
  }
}

// Files of random sizes and overlaps: the estimate stays near the exact
// index, and on either side of the line a rename is drawn at it agrees
// with the exact likeness wherever that is not close to the line.
TEST(LineSketch, TheEstimateFollowsTheExactIndex) {
  std::mt19937_64 random(22);
  double error_sum = 0;
  int trials = 0;
  for (; trials < 300; ++trials) {
    // The first file has 1 to 400 lines, so the exact index never divides by zero. The second has
    // the shared lines and up to 399 of its own.
    const int size_a = 1 + static_cast<int>(random() % 400);
    const int shared = static_cast<int>(random() % (size_a + 1));
    const int size_b = shared + static_cast<int>(random() % 400);
    // Each trial takes its line numbers from a thousand of its own, so no trial repeats the hashes
    // of another.
    const int base = trials * 1000;
    std::vector<std::string> a = Lines(base, base + size_a);
    std::vector<std::string> b = Lines(base, base + shared);
    // The tag keeps these lines apart from those of the first file, so only the shared ones are in
    // both.
    const std::vector<std::string> own = Lines(base, base + size_b - shared, "b");
    b.insert(b.end(), own.begin(), own.end());
    if (b.empty()) continue;
    const double exact = ExactJaccard(a, b);
    const double estimate = SketchJaccard(SketchOf(a).values(), SketchOf(b).values());
    EXPECT_NEAR(estimate, exact, 0.3) << size_a << " " << size_b << " " << shared;
    // The sign is kept, so errors to either side cancel out. One estimate may be off by 0.3, but
    // the mean must stay under 0.03, which shows a lean to one side that the wide bound would let
    // pass.
    error_sum += estimate - exact;
    const double likeness = LikenessOfJaccard(exact);
    if (likeness >= 0.75 || likeness <= 0.25) {
      EXPECT_EQ(LikenessOfJaccard(estimate) >= 0.5, likeness >= 0.5)
          << size_a << " " << size_b << " " << shared;
    }
  }
  EXPECT_LT(std::abs(error_sum / trials), 0.03);
}

}  // namespace
}  // namespace quorvik
