// The diff's page, as a reader gets it: the page of the golden diff read
// back with Python's HTML parser and held to DiffJson of the same diff,
// names from the inventories that would be markup shown as text, the page
// of two identical inventories, the chart's layout and its folded bar, the
// labels' contrast, and the page at work in a real headless Chromium.
#include "estate/commands/output_formats.h"
#include "estate/diff_page/page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <string>

#include "estate/diff/report.h"
#include "estate/diff_page/chart.h"
#include "estate/diff_page/styles.h"
#include "estate/html/markup.h"
#include "tests/browser/page_checks.h"

namespace quorvik::testing {
namespace {

std::string Golden(const std::string& name) {
  std::ifstream in(SourcePath("tests/golden/diff/" + name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

InventoryDiff GoldenDiff(bool reversed = false) {
  const Inventory old_inventory = ReadInventory(Golden("old.json"), "old.json");
  const Inventory new_inventory = ReadInventory(Golden("new.json"), "new.json");
  return reversed ? DiffInventories(new_inventory, old_inventory)
                  : DiffInventories(old_inventory, new_inventory);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

ModuleTally Lines(std::int64_t total) {
  ModuleTally tally;
  tally.total = tally.misc = total;
  return tally;
}

DataModule Module(const std::string& file, std::int64_t lines, const std::string& hash = "") {
  return {file, DataStatus::kCounted, Lines(lines), false, hash};
}

DataReport Report(std::vector<DataProject> projects) {
  DataReport report;
  report.version = "1.0";
  report.projects = std::move(projects);
  for (const DataProject& project : report.projects) {
    report.unique_totals.Add(ProjectTotals(project));
  }
  return report;
}

DataProject Project(const std::string& file, std::vector<DataModule> modules, int group = -1) {
  return {file, Mode::kVisualBasic, group, DataStatus::kCounted, std::move(modules), "r"};
}

// Projects of one module each, the last changing the most: project p
// changes by p + 1 lines, up for an even p and down for an odd one.
InventoryDiff Growing(int projects) {
  std::vector<DataProject> before;
  std::vector<DataProject> after;
  for (int p = 0; p < projects; ++p) {
    const std::string name = "r/p" + std::to_string(p);
    const std::int64_t delta = p % 2 == 0 ? p + 1 : -(p + 1);
    before.push_back(Project(name + ".vbp", {Module(name + "/m.bas", 100)}));
    after.push_back(Project(name + ".vbp", {Module(name + "/m.bas", 100 + delta)}));
  }
  return DiffInventories(InventoryOf(Report(before), "old.json"),
                         InventoryOf(Report(after), "new.json"));
}

// Names that would be markup, end the script element or an attribute,
// were they not escaped: sources, a group, projects and modules, one of
// them renamed, one added in a project of its own.
InventoryDiff HostileDiff() {
  const std::string folder = "r/\"onmouseover=alert(1) x/";
  DataReport before = Report({Project(folder + "'q'&amp;.vbp",
                                      {Module(folder + "<script>alert(1).bas", 3),
                                       Module(folder + "</script>.bas", 4, "00000000000000aa")},
                                      0)});
  before.groups = {{"r/<b>g&amp;</b>.vbg", Mode::kVisualBasic, DataStatus::kCounted}};
  DataReport after = Report(
      {Project(folder + "'q'&amp;.vbp",
               {Module(folder + "<script>alert(1).bas", 5),
                Module(folder + "\"onmouseover=x'.bas", 4, "00000000000000aa")},
               0),
       Project("r/<script>p</script>.vbp", {Module("r/<img src=x onerror=alert(3)>.bas", 2)}, 0)});
  after.groups = before.groups;
  return DiffInventories(InventoryOf(before, "<i>old</i>&amp;'.json"),
                         InventoryOf(after, "\"new\".json"));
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
    EXPECT_LT(chart.find(">r/p" + std::to_string(c.projects - 1) + ".vbp<"),
              chart.find(">r/p" + std::to_string(c.projects - 2) + ".vbp<"))
        << c.projects;
  }
  const std::string folded = DeltaChart(Growing(bars + 200));
  EXPECT_NE(folded.find(">200 other projects</text>"), std::string::npos);
  EXPECT_NE(folded.find(">+10,000</text>"), std::string::npos);
  EXPECT_NE(folded.find(">\u221210,100</text>"), std::string::npos);
  EXPECT_EQ(DeltaChart(DiffInventories(InventoryOf(Report({}), "a"), InventoryOf(Report({}), "b"))),
            "");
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
      DiffInventories(InventoryOf(Report({Project("r/p0.vbp", {Module("r/a.bas", 10)}),
                                          Project("r/p1.vbp", {Module("r/b.bas", 10)})}),
                                  "old.json"),
                      InventoryOf(Report({Project("r/p0.vbp", {Module("r/a.bas", 20)}),
                                          Project("r/p1.vbp", {Module("r/b.bas", 5)})}),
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

class DiffPage : public ::testing::Test {
 protected:
  // Writes the page and DiffJson of the diff; the checker's outcome.
  Outcome PageAgainstJson(const InventoryDiff& diff) {
    dir_.Write("diff.html", DiffHtml(diff));
    dir_.Write("diff.json", DiffJson(diff));
    return Check(dir_, "check_diff_html_page.py",
                 Quote(dir_.path("diff.html")) + " " + Quote(dir_.path("diff.json")));
  }
  std::string Page() { return dir_.Read("diff.html").value_or(""); }
  ScopedTempDir dir_;
};

TEST_F(DiffPage, ShowsTheFiguresAndRowsOfTheJsonOfTheSameDiff) {
  const struct {
    const char* what;
    InventoryDiff diff;
  } cases[] = {{"the golden diff", GoldenDiff()},
               {"the golden diff reversed", GoldenDiff(true)},
               {"a folded chart", Growing(static_cast<int>(kDeltaBars) + 5)}};
  for (const auto& c : cases) {
    const Outcome checked = PageAgainstJson(c.diff);
    EXPECT_EQ(checked.status, 0) << c.what << "\n" << checked.errors;
  }
  const std::string page = PageAgainstJson(GoldenDiff()).status == 0 ? Page() : "";
  EXPECT_NE(page.find("<title>What changed: old.json to new.json, 11 modules, \u22124 total "
                      "lines</title>"),
            std::string::npos);
  // A renamed module shows where from and where to.
  EXPECT_NE(page.find("estate/<wbr>vb/<wbr>Lib/<wbr>clsItem.cls<td>estate/<wbr>vb/<wbr>Lib/"
                      "<wbr>clsEntry.cls"),
            std::string::npos);
}

TEST_F(DiffPage, TheCheckerRefusesAPageThatDiffersFromItsDiff) {
  ASSERT_EQ(PageAgainstJson(GoldenDiff()).status, 0);
  const std::string page = Page();
  auto refused = [&](const std::string& from, const std::string& to) {
    std::string changed = page;
    const std::size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) changed.replace(at, from.size(), to);
    dir_.Write("diff.html", changed);
    return Check(dir_, "check_diff_html_page.py",
                 Quote(dir_.path("diff.html")) + " " + Quote(dir_.path("diff.json")))
        .errors;
  };
  const struct {
    const char* from;
    const char* to;
    const char* fault;
  } cases[] = {
      {"data-figure=\"modules-added\">2<", "data-figure=\"modules-added\">3<",
       "the figures: modules-added"},
      {"data-figure=\"total-delta\" class=\"delta fall\">\u22124<",
       "data-figure=\"total-delta\" class=\"delta fall\">-4<", "the figures: total-delta"},
      {"<wbr>clsEntry.cls", "<wbr>clsItem.cls", "modules row 5"},
      {"class=\"chip d-renamed\"", "class=\"chip d-moved\"", "modules row 5's label"},
      {"data-delta=\"-4\"", "data-delta=\"-3\"", "the delta of the bar of estate/vb/Lib/Lib.vbp"},
      {"<desc", "<image href=\"x.png\"/><desc", "points outside the page"},
  };
  for (const auto& c : cases) {
    const std::string errors = refused(c.from, c.to);
    EXPECT_NE(errors.find(c.fault), std::string::npos) << c.from << "\n" << errors;
  }
}

TEST_F(DiffPage, NamesFromTheInventoriesAreShownAsText) {
  const Outcome checked = PageAgainstJson(HostileDiff());
  EXPECT_EQ(checked.status, 0) << checked.errors;
  const std::string page = Page();
  const std::size_t data = page.find("<script type=\"application/json\" id=\"page-data\">");
  ASSERT_NE(data, std::string::npos);
  const std::size_t data_end = page.find("</script>", data);
  ASSERT_NE(data_end, std::string::npos);
  const std::string markup = page.substr(0, data);
  const std::string json = page.substr(data + 48, data_end - data - 48);
  for (const char* name : {"<script>", "</script>.bas", "<img", "<b>", "<i>",
                           "\"onmouseover=", "'q'", "&amp;.vbp", "\"new\".json"}) {
    EXPECT_EQ(markup.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(json.find_first_of("<>&"), std::string::npos) << json;
  // The names are there, as text: in the header, the chart and the tables.
  for (const char* text :
       {"<code>&lt;i&gt;old&lt;/i&gt;&amp;amp;&#39;.json</code>",
        "<code>&quot;new&quot;.json</code>", "&lt;script&gt;alert(1).bas",
        "&quot;onmouseover=x&#39;.bas", ">&lt;script&gt;p&lt;/script&gt;.vbp</text>",
        "r/<wbr>&lt;b&gt;g&amp;amp;&lt;/<wbr>b&gt;.vbg", "&#39;q&#39;&amp;amp;.vbp"}) {
    EXPECT_NE(markup.find(text), std::string::npos) << text;
  }
  EXPECT_NE(json.find("\\u003cscript\\u003ealert(1).bas"), std::string::npos);
}

TEST_F(DiffPage, IdenticalInventoriesSayNothingChanged) {
  const Inventory old_inventory = ReadInventory(Golden("old.json"), "old.json");
  const Outcome checked = PageAgainstJson(DiffInventories(old_inventory, old_inventory));
  EXPECT_EQ(checked.status, 0) << checked.errors;
  const std::string page = Page();
  EXPECT_NE(page.find(">Nothing changed: the two inventories hold the same 15 modules in the "
                      "same 7 projects, with the same lines.</p>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<title>What changed: old.json to old.json, nothing changed</title>"),
            std::string::npos);
  EXPECT_EQ(page.find("<svg class=\"delta-chart\""), std::string::npos);
  EXPECT_EQ(page.find("<table class=\"data"), std::string::npos);
}

TEST_F(DiffPage, SortsFiltersAndLeadsFromABarToItsRowInChromium) {
  ASSERT_EQ(PageAgainstJson(GoldenDiff()).status, 0);
  ExpectWorksInChromium(dir_, "check_diff_html_in_browser.py", "diff.html", "diff.json",
                        "diff-html-page.png");
}

}  // namespace
}  // namespace quorvik::testing
