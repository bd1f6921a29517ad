// The path helpers and the sort, on a list of texts: the fuzz input split
// at every LF. Each helper must answer what its plain reference answers;
// the sort must leave a permutation of its list, in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "run/report_format.h"
#include "support/path_helpers.h"
#include "support/sort.h"

namespace quorvik::fuzz {
namespace {

void Same(const std::string& got, const std::string& want, const char* helper,
          const std::string& input) {
  Check(got == want, std::string(helper) + "(" + Shown(input) + ") is " + Shown(got) +
                         ", the rule gives " + Shown(want));
}

void CheckShortenPath(const std::string& text, int limit) {
  const std::string got = ShortenPath(text, limit);
  Same(got, ReferenceShortenPath(text, limit), "ShortenPath", text);
  const std::string path = Trim(text);
  if (got == path) return;
  // A shortened path keeps its head, up to the first backslash from the
  // third character on, then "...", and ends with the path's last part.
  const std::size_t head = path.find('\\', 2) + 1;
  Check(got.substr(0, head) == path.substr(0, head) && got.substr(head, 3) == "...",
        "ShortenPath(" + Shown(text) + ") = " + Shown(got) + " lost its head");
  const std::string last = path.substr(path.rfind('\\'));
  Check(EndsWith(got, last),
        "ShortenPath(" + Shown(text) + ") = " + Shown(got) + " lost the last part " + Shown(last));
  // The three dots are added and at most the characters between the head
  // and the remainder go: a path such as "C:\a\" and a long name comes out
  // two longer, one whose head is followed by a backslash three longer.
  Check(got.size() <= path.size() + 3,
        "ShortenPath(" + Shown(text) + ") = " + Shown(got) + " grew by more than three");
}

void CheckHelpers(const std::string& text) {
  for (const char separator : {'\\', '=', ';', '.'}) {
    for (const bool keep_left : {true, false}) {
      Same(SplitAtLast(text, separator, keep_left),
           ReferenceSplitAtLast(text, separator, keep_left), "SplitAtLast", text);
    }
  }
  Same(AppendBackslash(text), ReferenceAppendBackslash(text), "AppendBackslash", text);
  Same(ExtractFileName(text), ReferenceExtractFileName(text), "ExtractFileName", text);
  Same(ExtractExtension(text), ReferenceExtractExtension(text), "ExtractExtension", text);
  Same(ExtractFolder(text), ReferenceExtractFolder(text), "ExtractFolder", text);
  Check(HasDriveLetter(text) == ReferenceHasDriveLetter(text),
        "HasDriveLetter(" + Shown(text) + ")");
  Check(HasDriveColon(text) == ReferenceHasDriveColon(text), "HasDriveColon(" + Shown(text) + ")");
  Check(IsRootedPath(text) == ReferenceIsRooted(text), "IsRootedPath(" + Shown(text) + ")");
  for (const int limit : {50, 20, 8, 0}) CheckShortenPath(text, limit);
}

void CheckSort(const std::vector<std::string>& input) {
  std::vector<std::string> sorted = input;
  QuickSortStrings(sorted, 0, static_cast<std::int64_t>(sorted.size()) - 1);

  std::vector<std::string> before = input;
  std::vector<std::string> after = sorted;
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  Check(before == after, "the sort lost or made up entries");

  // A list whose first entry is blank is left alone; the test is made before
  // every range, so an entry that turns blank at the front stops the sort.
  if (input.empty() || Trim(input[0]).empty()) {
    Check(sorted == input, "a list with a blank first entry was changed");
    return;
  }
  if (Trim(sorted[0]).empty()) return;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    Check(!ReferenceSortsBefore(sorted[i], sorted[i - 1]),
          "sorted out of order at " + std::to_string(i) + ": " + Shown(sorted[i - 1]) + " before " +
              Shown(sorted[i]));
  }
  for (std::size_t i = 0; i + 1 < input.size() && i < 64; ++i) {
    Check(SortsBefore(input[i], input[i + 1]) == ReferenceSortsBefore(input[i], input[i + 1]),
          "SortsBefore(" + Shown(input[i]) + ", " + Shown(input[i + 1]) + ")");
  }
}

void CheckAll(std::string_view data) {
  std::vector<std::string> texts;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = data.find('\n', at);
    texts.emplace_back(data.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  for (const std::string& text : texts) CheckHelpers(text);
  CheckSort(texts);
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::CheckAll(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
