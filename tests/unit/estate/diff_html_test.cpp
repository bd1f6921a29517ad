// The diff's page made in the process: its row of the diff formats, the
// signs of its changes, the labels' contrast, and the chart's layout and
// its folded bar. The page read back and worked in Chromium is
// tests/browser/diff_page_test.cpp.
#include "estate/commands/output_formats.h"
#include "estate/diff_page/page.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <regex>
#include <string>

#include "estate/diff/report.h"
#include "estate/diff_page/chart.h"
#include "estate/diff_page/styles.h"
#include "estate/html/markup.h"
#include "tests/common/diff_cases.h"

namespace quorvik::testing {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(DiffHtml, IsTheHtmlRowOfTheDiffFormats) {
  const DiffFormat* format = FindDiffFormat("html");
  ASSERT_NE(format, nullptr);
  EXPECT_FALSE(format->description.empty());
  const InventoryDiff diff = GoldenDiff();
  EXPECT_EQ(format->write(diff), DiffHtml(diff));
}

TEST(DiffHtml, ChangesAreSignedWithATrueMinus) {
  struct Case {
    std::int64_t delta;
    const char* text;
  } cases[] = {{0, "0"},
               {4, "+4"},
               {1234, "+1,234"},
               {-1, "\u22121"},
               {-1234567, "\u22121,234,567"},
               {std::numeric_limits<std::int64_t>::min(), "\u22129,223,372,036,854,775,808"}};
  for (const Case& c : cases) EXPECT_EQ(SignedThousands(c.delta), c.text) << c.delta;
}

TEST(DiffHtml, EveryLabelPassesTheContrastOfWcagAaOnItsFill) {
  for (const Ink& ink : DiffTextOnFills()) {
    EXPECT_GE(ContrastRatio(ink.text, ink.fill), 4.5) << Css(ink.text) << " on " << Css(ink.fill);
  }
  // The bars are no text, but must stand out from the page: 3 to 1.
  const Rgb ground = PageColours().body.fill;
  EXPECT_GE(ContrastRatio(DeltaBarColours().growth, ground), 3.0);
  EXPECT_GE(ContrastRatio(DeltaBarColours().fall, ground), 3.0);
  // Every change a row can show has its label.
  const std::string css = DiffPaletteCss();
  for (ModuleChange change : kModuleChanges) {
    EXPECT_NE(css.find(".chip.d-" + std::string(ChangeName(change)) + "{"), std::string::npos)
        << ChangeName(change);
  }
  for (ContainerChange change : kContainerChanges) {
    EXPECT_NE(css.find(".chip.d-" + std::string(ContainerChangeName(change)) + "{"),
              std::string::npos)
        << ContainerChangeName(change);
  }
}

TEST(DiffHtmlChart, ProjectsPastTheLargestShareOneBar) {
  const int bars = static_cast<int>(kDeltaBars);
  struct Case {
    int projects;
    std::size_t own_bars;
    const char* folded;  // the folded bar's change and projects
    std::size_t cuts;    // the lines of the marks of a bar cut short, two a side
  } cases[] = {
      {3, 3, nullptr, 0},
      {bars + 1, kDeltaBars + 1, nullptr, 0},  // no bar of one project
      // 1 - 2 + 3 - 4 + 5 - 6 + 7: shorter than the bars of their own
      {bars + 7, kDeltaBars, "data-delta=\"4\" data-projects=\"7\"", 0},
      // +10,000 and -10,100 lines: cut at both edges
      {bars + 200, kDeltaBars, "data-delta=\"-100\" data-projects=\"200\"", 4},
  };
  for (const Case& c : cases) {
    const std::string chart = DeltaChart(Growing(c.projects));
    EXPECT_EQ(Occurrences(chart, "<a class=\"bar\""), c.own_bars) << c.projects;
    EXPECT_EQ(Occurrences(chart, "<a class=\"bar folded\""), c.folded ? 1u : 0u) << c.projects;
    if (c.folded) {
      EXPECT_NE(chart.find(c.folded), std::string::npos) << chart;
    }
    EXPECT_EQ(Occurrences(chart, "class=\"cut\""), c.cuts) << c.projects;
    // The largest change, the last project's, comes first.
    EXPECT_LT(chart.find(">p" + std::to_string(c.projects - 1) + ".vbp<"),
              chart.find(">p" + std::to_string(c.projects - 2) + ".vbp<"))
        << c.projects;
  }
  const std::string folded = DeltaChart(Growing(bars + 200));
  EXPECT_NE(folded.find(">200 other projects</text>"), std::string::npos);
  EXPECT_NE(folded.find(">+10,000</text>"), std::string::npos);
  EXPECT_NE(folded.find(">\u221210,100</text>"), std::string::npos);
  EXPECT_EQ(DeltaChart(DiffInventories(MadeInventory({}, "a"), MadeInventory({}, "b"))), "");
}

double Attribute(const std::string& svg, const std::string& element, const char* name) {
  const std::size_t at = svg.find(element);
  EXPECT_NE(at, std::string::npos) << element;
  std::smatch match;
  const std::string rest = svg.substr(at, svg.find('>', at) - at);
  EXPECT_TRUE(
      std::regex_search(rest, match, std::regex(std::string(" ") + name + "=\"([-0-9.]+)\"")))
      << rest;
  return match.empty() ? -1 : std::stod(match[1]);
}

TEST(DiffHtmlChart, GrowthStandsRightOfTheAxisAndFallsLeftToOneScale) {
  // p0 gains 10 lines, p1 loses 5.
  const InventoryDiff diff =
      DiffInventories(MadeInventory({Project("r/p0.vbp", {Module("r/a.bas", 10)}),
                                     Project("r/p1.vbp", {Module("r/b.bas", 10)})},
                                    "old.json"),
                      MadeInventory({Project("r/p0.vbp", {Module("r/a.bas", 20)}),
                                     Project("r/p1.vbp", {Module("r/b.bas", 5)})},
                                    "new.json"));
  const std::string chart = DeltaChart(diff);
  const double axis = Attribute(chart, "<line class=\"axis\"", "x1");
  const double grow_x = Attribute(chart, "<rect class=\"grow\"", "x");
  const double grow = Attribute(chart, "<rect class=\"grow\"", "width");
  const double fall_x = Attribute(chart, "<rect class=\"fall\"", "x");
  const double fall = Attribute(chart, "<rect class=\"fall\"", "width");
  EXPECT_NEAR(grow_x, axis, 0.1);
  EXPECT_NEAR(fall_x + fall, axis, 0.1);
  EXPECT_NEAR(grow, 2 * fall, 0.2);
  EXPECT_GT(fall_x, 300);  // right of the names
  EXPECT_LT(axis + grow, 1200);
  EXPECT_NE(chart.find(">+10</text>"), std::string::npos);
  EXPECT_NE(chart.find(">\u22125</text>"), std::string::npos);
  EXPECT_LT(chart.find("href=\"#p0\""), chart.find("href=\"#p1\""));
}

}  // namespace
}  // namespace quorvik::testing
