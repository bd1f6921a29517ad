#include "support/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/text.h"
#include "tests/common/crafted_sort_order.h"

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

// The quick sort as it was before its depth was bounded: the reference for
// every list that stays within the bound.
std::int64_t PlainPivot(std::int64_t first, std::int64_t last) {
  const std::int64_t sum = first + last;
  const std::int64_t low = sum / 2;
  return sum % 2 == 0 || low % 2 == 0 ? low : low + 1;
}

void PlainQuickSort(List& list, std::int64_t first, std::int64_t last) {
  if (list.empty() || TrimSpaces(list[0]).empty() || first >= last) return;
  std::int64_t i = first;
  std::int64_t j = last;
  const std::string pivot = list[PlainPivot(first, last)];
  while (j >= i) {
    while (i < last && SortsBefore(list[i], pivot)) ++i;
    while (j > first && SortsBefore(pivot, list[j])) --j;
    if (j >= i) std::swap(list[i++], list[j--]);
  }
  if (first < j) PlainQuickSort(list, first, j);
  if (i < last) PlainQuickSort(list, i, last);
}

// Lists as projects have them, at random and in their usual orders, with
// entries that differ only in case: the order is the plain quick sort's.
TEST(QuickSortStrings, SortsRealisticListsExactlyAsThePlainQuickSort) {
  std::mt19937 random(1999);
  const std::string words[] = {"frmMain", "FRMMAIN", "modUtil", "ModUtil", "clsData", "Shared",
                               "a",       "A",       "b",       "Common",  "common",  "x1"};
  for (int round = 0; round < 400; ++round) {
    List list(2 + random() % (round % 10 == 0 ? 3000 : 300));
    for (std::string& text : list) {
      text = "C:\\Work\\" + words[random() % std::size(words)] + "\\";
      text += words[random() % std::size(words)] + std::to_string(random() % 50) + ".bas";
    }
    if (round % 4 == 1) std::sort(list.begin(), list.end(), SortsBefore);
    if (round % 4 == 2) std::sort(list.rbegin(), list.rend(), SortsBefore);
    List expected = list;
    PlainQuickSort(expected, 0, static_cast<std::int64_t>(expected.size()) - 1);
    SortWhole(list);
    ASSERT_EQ(list, expected) << "round " << round;
  }
}

// Regression: the order that sets aside one entry a pass made the sort
// quadratic, and it recursed once per entry: 50,000 entries overflowed the
// stack. Its depth is now bounded and the rest of the range heap-sorted.
TEST(QuickSortStrings, CraftedOrderThatRecursedOncePerEntrySortsWithinBoundedDepth) {
  const List crafted = testing::CraftedSortOrder(100'000);
  List list = crafted;
  SortWhole(list);
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), SortsBefore));
  List entries = crafted;
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(list, entries);  // the entries differ in digits only: one order is right
}

// The crafted order does defeat the plain quick sort: a pass sets aside
// its largest entry only.
TEST(CraftedSortOrder, EveryPassOfThePlainQuickSortSetsAsideOneEntry) {
  List list = testing::CraftedSortOrder(9);
  for (std::int64_t last = 8; last > 0; --last) {
    const std::string largest =
        *std::max_element(list.begin(), list.begin() + last + 1, SortsBefore);
    EXPECT_EQ(list[PlainPivot(0, last)], largest) << "range 0.." << last;
    std::swap(list[PlainPivot(0, last)], list[last]);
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
