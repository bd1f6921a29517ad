/*
 * Builds lists of random Windows paths and times QuickSortStrings and std::sort on copies of the
 * same list. All draws for a list come from one generator in sequence, so an added or removed draw
 * changes every path after it. Each result is checked with SortsBefore after the clock has
 * stopped.
 */
#include "bench/sort_bench.h"

#include <algorithm>

#include "bench/rng.h"
#include "bench/words.h"
#include "support/sort.h"

namespace quorvik::bench {

namespace {

constexpr std::string_view kRoots[] = {"C:\\Projects\\",      "C:\\Work\\",
                                       "D:\\Source\\",        "Z:\\home\\build\\",
                                       "\\\\server\\share\\", "C:\\Program Files\\Vendor\\"};
constexpr std::string_view kFolders[] = {"Accounts", "Common", "Forms",   "Modules",
                                         "Classes",  "Shared", "Src",     "Include",
                                         "Client",   "Server", "Reports", "Utils"};
constexpr std::string_view kExtensions[] = {".frm", ".bas", ".cls", ".c", ".cpp", ".h"};

// The word as written, in upper case or in lower case.
std::string MixedCase(Rng& rng, std::string_view word) {
  std::string text(word);
  // One draw decides for the whole word: 0 makes it upper case, 1 lower case, and the other eight
  // values leave it as written.
  std::size_t pick = rng.Below(10);
  for (char& c : text) {
    if (pick == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (pick == 1 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string MakePath(Rng& rng) {
  std::string path(rng.Pick(kRoots));
  int depth = static_cast<int>(rng.Between(1, 4));
  for (int i = 0; i < depth; ++i) path += MixedCase(rng, rng.Pick(kFolders)) + "\\";
  path += MixedCase(rng, Identifier(rng, rng.Percent(50)));
  if (rng.Percent(30)) path += std::to_string(rng.Below(100));
  return path + MixedCase(rng, rng.Pick(kExtensions));
}

bool InOrder(const std::vector<std::string>& list) {
  return std::is_sorted(list.begin(), list.end(), SortsBefore);
}

}  // namespace

std::vector<std::string> MakePathList(std::size_t count, std::uint64_t seed) {
  Rng rng(seed);
  std::vector<std::string> list;
  list.reserve(count);
  for (std::size_t i = 0; i < count; ++i) list.push_back(MakePath(rng));
  return list;
}

SortResult MeasureSort(const std::vector<std::string>& list, int repetitions) {
  SortResult result;
  std::vector<std::string> work;
  // Running at least once gives Best() a sample to work on.
  for (int i = 0; i < std::max(repetitions, 1); ++i) {
    // Each sort gets a fresh unsorted copy, made outside the timed call; otherwise the second sort
    // would receive sorted input.
    work = list;
    // The upper bound is the last index, so an empty list passes -1.
    result.quick_sort.seconds.push_back(
        TimeOnce([&] { QuickSortStrings(work, 0, static_cast<std::int64_t>(work.size()) - 1); }));
    result.ordered = result.ordered && InOrder(work);
    work = list;
    result.std_sort.seconds.push_back(
        TimeOnce([&] { std::sort(work.begin(), work.end(), SortsBefore); }));
    result.ordered = result.ordered && InOrder(work);
  }
  return result;
}

}  // namespace quorvik::bench
