#include "estate/data/summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvik {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// The columns are ten wide while the counts fit, as the reports' are, and
// widen for a count that does not: two counts never touch. The grand total
// adds a file once per listing; the line after it, each file once.
TEST(Summary, ColumnsWidenSoThatNoCountsTouch) {
  const std::vector<SummaryLine> narrow = {{"A.vbp", 3, 0, 120}, {"B.vbp", 2, 1, 45}};
  const SummaryOnce once{5, 4, 1, 130};
  const std::vector<std::string> small = Lines(SummaryBlock(narrow, once, nullptr, ","));
  EXPECT_EQ(small[3], "   Counted   Missing     Total  File");
  EXPECT_EQ(small[4], "         3         0       120  A.vbp");
  EXPECT_EQ(small[7], "         5         1       165  Estate grand total, 2 reports");
  EXPECT_EQ(small[8], "         4         1       130  Each file once, 5 distinct files");

  std::vector<SummaryLine> wide;
  for (int i = 0; i < 60; ++i) wide.push_back({"P" + std::to_string(i) + ".vbp", 1, 0, 400000});
  const std::vector<std::string> big =
      Lines(SummaryBlock(wide, {1, 1, 0, 400000000}, nullptr, ","));
  EXPECT_EQ(big[3], "   Counted   Missing       Total  File");
  EXPECT_EQ(big[4], "         1         0     400,000  P0.vbp");
  EXPECT_EQ(big[65], "        60         0  24,000,000  Estate grand total, 60 reports");
  EXPECT_EQ(big[66], "         1         0 400,000,000  Each file once, 1 distinct file");

  const std::vector<SummaryOrphan> orphans = {{"a.bas", 1234567890, false}, {"b.c", 1, true}};
  const std::vector<std::string> lines = Lines(SummaryBlock(narrow, once, &orphans, ","));
  EXPECT_EQ(lines[12], "         Total  File");
  EXPECT_EQ(lines[13], " 1,234,567,890  a.bas");
  EXPECT_EQ(lines[14], "             1  b.c (failed)");
  EXPECT_EQ(lines[16], " 1,234,567,891  Orphans total, 2 files");
}

}  // namespace
}  // namespace quorvik
