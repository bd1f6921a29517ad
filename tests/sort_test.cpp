#include "support/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace quorvik {
namespace {

using List = std::vector<std::string>;

void SortWhole(List& list) {
  QuickSortStrings(list, 0, static_cast<std::int64_t>(list.size()) - 1);
}

struct SortCase {
  const char* what;
  List input;
  std::int64_t first;
  std::int64_t last;
  List expected;
};

TEST(QuickSortStrings, SortsTheWorkedExamples) {
  const SortCase cases[] = {
      {"two entries, one exchange", {"B", "A"}, 0, 1, {"A", "B"}},
      {"three entries, two passes", {"C", "A", "B"}, 0, 2, {"A", "B", "C"}},
      {"case does not count", {"b.frm", "A.bas", "C.cls"}, 0, 2, {"A.bas", "b.frm", "C.cls"}},
      {"backslash after letters",
       {"C:\\P\\A\\X.FRM", "C:\\P\\AB.FRM"},
       0,
       1,
       {"C:\\P\\AB.FRM", "C:\\P\\A\\X.FRM"}},
      {"dot before underscore",
       {"C:\\P\\A_B.FRM", "C:\\P\\A.FRM"},
       0,
       1,
       {"C:\\P\\A.FRM", "C:\\P\\A_B.FRM"}},
      {"prefix first",
       {"Module10.bas", "Module1.bas", "Module1"},
       0,
       2,
       {"Module1", "Module1.bas", "Module10.bas"}},
      {"empty first entry", {"", "C", "A"}, 0, 2, {"", "C", "A"}},
      {"blank first entry, later range", {"  ", "C", "A"}, 1, 2, {"  ", "C", "A"}},
      {"one-entry range", {"C", "B", "A"}, 1, 1, {"C", "B", "A"}},
      {"first after last", {"C", "B", "A"}, 2, 0, {"C", "B", "A"}},
      {"part of a list", {"Z", "C", "B", "A"}, 1, 3, {"Z", "A", "B", "C"}},
  };
  for (const SortCase& c : cases) {
    List list = c.input;
    QuickSortStrings(list, c.first, c.last);
    EXPECT_EQ(list, c.expected) << c.what;
  }
}

// The steps alone decide the order of texts that differ only in case.
// "a", "A": pivot index 0, one exchange. "x", "X", "b", "B": pivot index 2
// ("b"); the pass exchanges 0 with 3 and 1 with 2, giving "B", "b", "X",
// "x"; the range 0 to 1 (pivot index 0) and the range 2 to 3 (pivot index 2)
// each exchange their two entries again.
TEST(QuickSortStrings, KeepsTheStepsOrderForTextsEqualButForCase) {
  const SortCase cases[] = {
      {"pair", {"a", "A"}, 0, 1, {"A", "a"}},
      {"four", {"x", "X", "b", "B"}, 0, 3, {"b", "B", "x", "X"}},
  };
  for (const SortCase& c : cases) {
    List list = c.input;
    QuickSortStrings(list, c.first, c.last);
    EXPECT_EQ(list, c.expected) << c.what;
  }
}

// The first entry can become blank while the list is sorted; from then on
// every further range is left as it stands. "b", " ", "a": the pivot " "
// trades places with "b", and the range 1 to 2 is then not sorted.
TEST(QuickSortStrings, StopsWhenTheFirstEntryBecomesBlank) {
  List list = {"b", " ", "a"};
  SortWhole(list);
  EXPECT_EQ(list, (List{" ", "b", "a"}));
}

TEST(QuickSortStrings, LeavesAnEmptyListAlone) {
  List list;
  QuickSortStrings(list, 0, -1);
  EXPECT_TRUE(list.empty());
}

TEST(QuickSortStrings, SortsRandomListsIntoTheCaseBlindOrder) {
  std::mt19937 random(20240305);
  const std::string letters = "aAbBcC._\\:1 ";
  for (int round = 0; round < 200; ++round) {
    List list(1 + random() % 60);
    for (std::string& text : list) {
      text = "x";  // never blank, so the guard does not stop the sort
      for (std::size_t k = random() % 6; k > 0; --k) text += letters[random() % letters.size()];
    }
    List expected = list;
    std::stable_sort(expected.begin(), expected.end(), SortsBefore);
    SortWhole(list);
    ASSERT_TRUE(std::is_sorted(list.begin(), list.end(), SortsBefore)) << "round " << round;
    List sorted_got = list;
    std::sort(sorted_got.begin(), sorted_got.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(sorted_got, expected) << "round " << round << ": entries lost or added";
  }
}

TEST(SortsBefore, ComparesUpperCasedCodes) {
  struct {
    const char* a;
    const char* b;
    bool before;
  } const cases[] = {
      {"a", "B", true},    {"B", "a", false},    {"abc", "ABC", false}, {"ABC", "abc", false},
      {"ab", "abc", true}, {"abc", "ab", false}, {"Z", "_", true},      {"z", "[", true},
      {"9", "A", true},    {" ", ".", true},     {":", "a", true},      {"", "a", true},
      {"a", "", false},    {"~", "\x80", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SortsBefore(c.a, c.b), c.before) << '"' << c.a << "\" before \"" << c.b << '"';
  }
}

}  // namespace
}  // namespace quorvik
