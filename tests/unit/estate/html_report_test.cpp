// The pieces of the estate's page: escaping, numbers, the names of the
// drawings and sections, the palette's contrast, the figures, the tables'
// rows, the make-up's folded bar and the map's limit on boxes.
#include "estate/estate_page/page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "estate/estate_page/figures.h"
#include "estate/estate_page/make_up_chart.h"
#include "estate/estate_page/map.h"
#include "estate/html/labels.h"
#include "estate/html/markup.h"
#include "estate/html/styles.h"
#include "estate/html/tables.h"

namespace quorvik {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(HtmlMarkup, EscapesEveryCharacterThatCouldBeMarkup) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain.bas", "plain.bas"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"onmouseover=alert(1)", "&quot;onmouseover=alert(1)"},
      {"it's", "it&#39;s"},
      {"&amp;", "&amp;amp;"},
      {"mod\xc3\xa9t\xc3\xa9.bas", "mod\xc3\xa9t\xc3\xa9.bas"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeHtml(c.in), c.out) << c.in;
  Markup markup;
  markup.Element("td", {{"title", "a\"b<c>"}}, "</td><td>");
  EXPECT_EQ(markup.str(), "<td title=\"a&quot;b&lt;c&gt;\">&lt;/td&gt;&lt;td&gt;</td>");
}

TEST(HtmlMarkup, ScriptDataCannotEndItsElementYetReadsTheSame) {
  const nlohmann::json names = {"</script><!--", "a&b", "<\\/script>", "\u2028"};
  const std::string safe = ScriptSafe(names.dump());
  EXPECT_EQ(safe.find_first_of("<>&"), std::string::npos) << safe;
  EXPECT_EQ(nlohmann::json::parse(safe), names);
}

TEST(HtmlMarkup, CountsAndCoordinatesAreWrittenTheSameEverywhere) {
  const std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
  struct Count {
    std::int64_t value;
    const char* text;
  } counts[] = {{0, "0"},          {999, "999"},
                {1000, "1,000"},   {1234567, "1,234,567"},
                {-4321, "-4,321"}, {smallest, "-9,223,372,036,854,775,808"}};
  for (const Count& c : counts) EXPECT_EQ(Thousands(c.value), c.text) << c.value;
  struct Point {
    double value;
    const char* text;
  } points[] = {{0, "0"},     {12, "12"},        {12.34, "12.3"},
                {-0.04, "0"}, {1199.96, "1200"}, {std::numeric_limits<double>::quiet_NaN(), "0"}};
  for (const Point& p : points) EXPECT_EQ(Coordinate(p.value), p.text) << p.value;
}

TEST(HtmlMarkup, ShortenedNamesCutBetweenCharacters) {
  struct Case {
    const char* text;
    std::size_t characters;
    const char* out;
  } cases[] = {
      {"frmMain.frm", 20, "frmMain.frm"},
      {"frmMain.frm", 11, "frmMain.frm"},
      {"frmMain.frm", 5, "frmM\u2026"},
      {"mod\xc3\xa9t\xc3\xa9.bas", 6, "mod\xc3\xa9t\u2026"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\u2026"},
      {"abc", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Shortened(c.text, c.characters), c.out) << c.text;
  EXPECT_EQ(LastPart("estate/vb/App/App.vbp"), "App.vbp");
  EXPECT_EQ(LastPart("Z:\\src\\x.bas"), "x.bas");
  EXPECT_EQ(LastPart("alone.bas"), "alone.bas");
}

// The text of the element whose id is the given one: what a reader hears
// for a name that aria-labelledby points to. Empty when no element has it.
std::string TextOfId(const std::string& markup, const std::string& id) {
  const std::size_t at = markup.find(" id=\"" + id + "\">");
  if (at == std::string::npos) return {};
  const std::size_t from = markup.find('>', at) + 1;
  return markup.substr(from, markup.find('<', from) - from);
}

// What the opening tag names its labels: the ids in its aria-labelledby.
std::vector<std::string> LabelIds(const std::string& markup) {
  const std::string key = "aria-labelledby=\"";
  const std::size_t from = markup.find(key) + key.size();
  std::istringstream ids(markup.substr(from, markup.find('"', from) - from));
  return {std::istream_iterator<std::string>(ids), std::istream_iterator<std::string>()};
}

TEST(HtmlMarkup, DrawingsAndSectionsAreNamedByTheirOwnTitlesAndHeadings) {
  struct Case {
    Drawing drawing;
    std::vector<std::string> names;  // what its labels read, in order
  } cases[] = {
      {{.css = "make-up",
        .id = "make-up",
        .width = 1200,
        .height = 66,
        .title = "Lines",
        .description = "One bar per project"},
       {"Lines", "One bar per project"}},
      {{.css = "changes", .id = "changes", .width = 1200, .height = 22, .title = "By change"},
       {"By change"}},
      {{.css = "map",
        .id = "map",
        .width = 1200,
        .height = 640,
        .title = "Map <&>",
        .description = "Boxes",
        .image = false},
       {"Map &lt;&amp;&gt;", "Boxes"}},
  };
  for (const Case& c : cases) {
    Markup svg;
    OpenDrawing(svg, c.drawing);
    const std::string text = svg.str();
    const std::string css(c.drawing.css);
    EXPECT_TRUE(text.starts_with("<svg class=\"" + css + "\"")) << text;
    EXPECT_NE(text.find(" viewBox=\"0 0 " + Coordinate(c.drawing.width) + " " +
                        Coordinate(c.drawing.height) + "\""),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(" role=\"img\"") != std::string::npos, c.drawing.image) << text;
    std::vector<std::string> names;
    for (const std::string& id : LabelIds(text)) names.push_back(TextOfId(text, id));
    EXPECT_EQ(names, c.names) << text;
  }
  Markup page;
  OpenSection(page, "where", "Where <it> changed");
  EXPECT_TRUE(page.str().starts_with("<section id=\"where\"")) << page.str();
  const std::vector<std::string> ids = LabelIds(page.str());
  ASSERT_EQ(ids.size(), 1u) << page.str();
  EXPECT_EQ(TextOfId(page.str(), ids[0]), "Where &lt;it&gt; changed") << page.str();
}

TEST(HtmlStyles, EveryTextPassesTheContrastOfWcagAaOnItsFill) {
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, {0xff, 0xff, 0xff}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({0x77, 0x77, 0x77}, {0x77, 0x77, 0x77}), 1.0, 1e-9);
  // #767676 on white is the lightest grey that passes, by a hair.
  EXPECT_GT(ContrastRatio({0x76, 0x76, 0x76}, {0xff, 0xff, 0xff}), 4.5);
  EXPECT_LT(ContrastRatio({0x77, 0x77, 0x77}, {0xff, 0xff, 0xff}), 4.5);
  for (const Ink& ink : TextOnFills()) {
    EXPECT_GE(ContrastRatio(ink.text, ink.fill), 4.5) << Css(ink.text) << " on " << Css(ink.fill);
  }
}

TEST(HtmlStyles, EveryStatusHasAStyleOfItsOwnAndEveryCounterACategory) {
  std::set<std::string_view> classes;
  for (int s = 0; s <= static_cast<int>(EntryStatus::kGenerated); ++s) {
    const auto status = static_cast<EntryStatus>(s);
    EXPECT_EQ(StyleOf(status).status, status);
    EXPECT_TRUE(classes.insert(StyleOf(status).css).second) << StyleOf(status).css;
    // A counted row is plain; every other status has its own rules.
    if (status != EntryStatus::kCounted) {
      EXPECT_NE(PaletteCss().find("tr." + std::string(StyleOf(status).css)), std::string::npos);
    }
  }
  EXPECT_EQ(StatusStyles().size(), classes.size());
  // Each count column but the total is in exactly one category.
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    int categories = 0;
    for (const Category& category : Categories()) {
      for (int column : category.columns) categories += column == static_cast<int>(i);
    }
    EXPECT_EQ(categories, i == kTotalColumn ? 0 : 1) << kCountColumns[i].name;
  }
}

CountTotals Lines(std::int64_t total) {
  ModuleTally tally;
  tally.total = tally.misc = total;
  tally.blank = 1;
  return CountsOf(tally, Mode::kVisualBasic);
}

// A workspace of two projects sharing a header, a missing group, a
// module named alone that failed, and an orphan.
Inventory SmallInventory() {
  Inventory inventory;
  inventory.version = "1.0";
  inventory.options.orphans = true;
  inventory.groups = {{"w/W.dsw", Mode::kC, EntryStatus::kCounted},
                      {"g/G.vbg", Mode::kVisualBasic, EntryStatus::kMissing}};
  inventory.projects = {
      {"w/a.dsp",
       Mode::kC,
       0,
       EntryStatus::kCounted,
       "",
       {{"w/a.c", EntryStatus::kCounted, Lines(10)}, {"w/s.h", EntryStatus::kCounted, Lines(2)}}},
      {"w/b.dsp",
       Mode::kC,
       0,
       EntryStatus::kCounted,
       "",
       {{"w/s.h", EntryStatus::kCounted, Lines(2)}, {"w/gone.c", EntryStatus::kMissing}}},
      {"", Mode::kVisualBasic, -1, EntryStatus::kFailed, "", {{"x.bas", EntryStatus::kFailed}}},
  };
  inventory.orphans = {{Mode::kC, "", {"old.c", EntryStatus::kOrphan, Lines(4)}}};
  inventory.unique_totals.Add(Lines(10));
  inventory.unique_totals.Add(Lines(2));
  return inventory;
}

TEST(HtmlFigures, CountWhatTheRunReachedAndWhatBecameOfIt) {
  // Marked as a run marks them: a file listed again is listed before.
  Inventory small = SmallInventory();
  MarkListings(small);
  const EstateFigures figures = CountFigures(small);
  EXPECT_EQ(figures.projects, 2);
  EXPECT_EQ(figures.listings, 2);
  EXPECT_EQ(figures.modules, 5);
  EXPECT_EQ(figures.distinct_files, 4);
  EXPECT_EQ(figures.total, 14);
  EXPECT_EQ(figures.unique_total, 12);
  EXPECT_EQ(figures.orphans, 1);
  EXPECT_EQ(figures.Of(EntryStatus::kMissing), 2);  // the group and a module
  EXPECT_EQ(figures.Of(EntryStatus::kFailed), 1);   // the lone module, once
  EXPECT_EQ(figures.Of(EntryStatus::kCounted), 6);  // a group, two projects, three modules
  // A project that a second list names again is one project, two listings;
  // its lines count once more as listed, not each file once.
  Inventory twice = small;
  twice.projects.push_back(twice.projects[0]);
  MarkListings(twice);
  const EstateFigures again = CountFigures(twice);
  EXPECT_EQ(again.projects, 2);
  EXPECT_EQ(again.listings, 3);
  EXPECT_EQ(again.modules, 7);
  EXPECT_EQ(again.distinct_files, 4);
  EXPECT_EQ(again.total, 26);
  EXPECT_EQ(again.unique_total, 12);
  // A missing module listed twice is one file missing, in two listings.
  Inventory gone_twice = small;
  gone_twice.projects.push_back(gone_twice.projects[1]);
  MarkListings(gone_twice);
  const EstateFigures gone = CountFigures(gone_twice);
  EXPECT_EQ(gone.Once(EntryStatus::kMissing), 2);  // the group and the module
  EXPECT_EQ(gone.Of(EntryStatus::kMissing), 3);
  EXPECT_NE(EstateHtml(gone_twice)
                .find("data-figure=\"missing\"><dt>Missing</dt><dd>2</dd><dd "
                      "class=\"listings\" data-figure=\"missing-listings\">3 listings</dd>"),
            std::string::npos);
  const std::string page = EstateHtml(twice);
  EXPECT_NE(page.find("data-figure=\"projects\"><dt>Projects</dt><dd>2</dd><dd "
                      "class=\"listings\" data-figure=\"listings\">3 listings</dd>"),
            std::string::npos);
  EXPECT_NE(page.find("data-figure=\"distinct-files\"><dt>Modules</dt><dd>4</dd><dd "
                      "class=\"listings\" data-figure=\"modules\">7 listings</dd>"),
            std::string::npos);
}

TEST(HtmlTables, RowsCarryTheirAnchorsStatusesAndCountsTwiceAlike) {
  const Inventory inventory = SmallInventory();
  const PageTable modules = ModulesTable(inventory);
  EXPECT_EQ(modules.rows(), 5u);
  const auto json = nlohmann::json::parse(modules.Json());
  const auto& rows = json["rows"];
  // anchor, status, module, kind, project (its label, its row, its path),
  // status, listed by, total...
  EXPECT_EQ(rows[1][0], "m1");
  EXPECT_EQ(rows[1][2], "w/s.h");
  EXPECT_EQ(rows[1][4], nlohmann::json::parse(R"(["a.dsp", "p0", "w/a.dsp"])"));
  EXPECT_EQ(rows[1][6], 2);  // listed by both projects
  EXPECT_EQ(rows[1][7], 2);
  EXPECT_EQ(rows[3][1], "missing");
  EXPECT_TRUE(rows[3][7].is_null());
  EXPECT_EQ(rows[4][4], "");  // named alone: no project
  const std::string html = modules.Html();
  EXPECT_NE(html.find("<tr id=\"m3\" class=\"s-missing\"><td>w/<wbr>gone.c<td>C/C++<td "
                      "title=\"w/b.dsp\"><a href=\"#p1\">b.dsp</a><td>missing<td>1<td><td>"),
            std::string::npos)
      << html;
  // The missing group has a row of its own; the lone module has none.
  const PageTable projects = ProjectsTable(inventory);
  EXPECT_EQ(projects.rows(), 3u);
  EXPECT_NE(projects.Html().find("<tr id=\"g1\" class=\"s-missing\"><td><td>VB<td "
                                 "title=\"g/G.vbg\">G.vbg<td>missing<td>0<td>0<td>"),
            std::string::npos)
      << projects.Html();
  EXPECT_EQ(projects.first_number(), 4u);
}

std::vector<std::string> Headings(const PageTable& table) {
  std::vector<std::string> headings;
  const auto shape = nlohmann::json::parse(table.Json());
  for (const auto& column : shape["columns"]) {
    headings.push_back(column["heading"]);
  }
  return headings;
}

// A count column that is zero on every row of the estate is left out, and
// so is the projects' count of missing modules when none is missing.
TEST(HtmlTables, ColumnsThatAreZeroForTheWholeEstateAreLeftOut) {
  Inventory with_sub = SmallInventory();
  ModuleTally tally;
  tally.total = 4;
  tally.misc = 3;
  tally.subs = 1;
  with_sub.projects.push_back(
      {"v/v.vbp",
       Mode::kVisualBasic,
       -1,
       EntryStatus::kCounted,
       "",
       {{"v/m.bas", EntryStatus::kCounted, CountsOf(tally, Mode::kVisualBasic)}}});
  Inventory none_missing = SmallInventory();
  none_missing.projects[1].modules.pop_back();
  using Names = std::vector<std::string>;
  const struct Case {
    const char* what;
    Inventory inventory;
    Names projects;
    Names modules;
  } cases[] = {
      {"lines of code and blank lines only, a module missing",
       SmallInventory(),
       {"Project", "Kind", "Group", "Status", "Modules", "Missing", "Total", "Misc.", "Blank"},
       {"Module", "Kind", "Project", "Status", "Listed by", "Total", "Misc.", "Blank"}},
      {"a Visual Basic module with a Sub",
       with_sub,
       {"Project", "Kind", "Group", "Status", "Modules", "Missing", "Total", "Misc.", "Sub",
        "Blank"},
       {"Module", "Kind", "Project", "Status", "Listed by", "Total", "Misc.", "Sub", "Blank"}},
      {"nothing missing",
       none_missing,
       {"Project", "Kind", "Group", "Status", "Modules", "Total", "Misc.", "Blank"},
       {"Module", "Kind", "Project", "Status", "Listed by", "Total", "Misc.", "Blank"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Headings(ProjectsTable(c.inventory)), c.projects) << c.what;
    EXPECT_EQ(Headings(ModulesTable(c.inventory)), c.modules) << c.what;
    // The orphans' table ends with the same count columns.
    Names orphans{"File", "Kind", "Status"};
    orphans.insert(orphans.end(), c.modules.begin() + 5, c.modules.end());
    EXPECT_EQ(Headings(OrphansTable(c.inventory)), orphans) << c.what;
  }
  // Where the estate has a Sub column, a C module's cell of it is empty, a
  // Visual Basic module's holds its count.
  const auto rows = nlohmann::json::parse(ModulesTable(with_sub).Json())["rows"];
  EXPECT_TRUE(rows[1][9].is_null()) << rows[1];
  EXPECT_EQ(rows[5][9], 1) << rows[5];
  // A short heading names the text report's line on hover.
  EXPECT_NE(ModulesTable(with_sub).Html().find("<th scope=\"col\" title=\"Sub routine "
                                               "headings\">Sub</th>"),
            std::string::npos);
}

Inventory ManyProjects(int projects, int modules) {
  Inventory inventory;
  inventory.version = "1.0";
  for (int p = 0; p < projects; ++p) {
    InventoryProject project{"p" + std::to_string(p) + ".vbp", Mode::kVisualBasic, -1,
                             EntryStatus::kCounted};
    for (int m = 0; m < modules; ++m) {
      project.modules.push_back({"p" + std::to_string(p) + "/m" + std::to_string(m) + ".bas",
                                 EntryStatus::kCounted, Lines(1 + p + m % 5)});
    }
    inventory.projects.push_back(project);
  }
  return inventory;
}

TEST(HtmlMakeUp, ProjectsPastTheLargestShareOneBar) {
  struct Case {
    int projects;
    std::size_t bars;
    const char* folded;
  } cases[] = {
      {3, 3, nullptr},
      {static_cast<int>(kMakeUpBars) + 1, kMakeUpBars + 1, nullptr},  // no bar of one project
      {static_cast<int>(kMakeUpBars) + 7, kMakeUpBars + 1, ">7 other projects<"},
  };
  for (const Case& c : cases) {
    const std::string chart = MakeUpChart(ManyProjects(c.projects, 2));
    EXPECT_EQ(Occurrences(chart, "class=\"bar-name\""), c.bars) << c.projects;
    if (c.folded) {
      EXPECT_NE(chart.find(c.folded), std::string::npos) << c.projects;
    }
    // The largest, the last project, comes first.
    EXPECT_LT(chart.find(">p" + std::to_string(c.projects - 1) + ".vbp<"), chart.find(">p0.vbp<"))
        << c.projects;
  }
  EXPECT_EQ(MakeUpChart(ManyProjects(2, 0)), "");  // nothing counted: no chart
  // The rest is drawn apart, on a scale of its own, and says so.
  const std::string folded = MakeUpChart(ManyProjects(static_cast<int>(kMakeUpBars) + 7, 2));
  EXPECT_NE(folded.find(">The other 7 projects together, on a scale of their own:</text>"),
            std::string::npos);
  EXPECT_LT(folded.find("scale-note"), folded.find(">7 other projects<"));
  // Many projects are Project1.vbp: a bar names as many of its folders as
  // tell it from the others, and no more.
  Inventory named = ManyProjects(3, 1);
  named.projects[0].file = "tree/test/Basic/Project1.vbp";
  named.projects[1].file = "tree/test/Chat/Project1.vbp";
  const std::string chart = MakeUpChart(named);
  for (const char* name : {">Basic/Project1.vbp</text>", ">Chat/Project1.vbp</text>", ">p2.vbp<"}) {
    EXPECT_NE(chart.find(name), std::string::npos) << name;
  }
  // A project two groups list is one bar, which says so on hover.
  Inventory twice = ManyProjects(3, 1);
  twice.projects[2].file = twice.projects[0].file;
  const std::string once = MakeUpChart(twice);
  EXPECT_EQ(Occurrences(once, "class=\"bar-name\""), 2u);
  EXPECT_NE(once.find("<title>p0.vbp (listed 2 times, drawn once): "), std::string::npos) << once;
}

TEST(HtmlMap, AHugeEstateDrawsNoMoreThanItsLimitOfBoxes) {
  const std::string map = EstateMap(ManyProjects(40, 5000));
  const std::size_t boxes = Occurrences(map, "<rect x=");
  EXPECT_LE(boxes, kMapBoxes);
  EXPECT_GT(boxes, kMapBoxes / 2);
  // Every project is drawn, its smallest modules left to its fill.
  for (int p = 0; p < 40; ++p) {
    EXPECT_NE(map.find("href=\"#p" + std::to_string(p) + "\""), std::string::npos) << p;
  }
}

TEST(HtmlMap, WhatHasNoLinesIsListedUnderTheMapAndItsBoxesMarked) {
  const std::string map = EstateMap(SmallInventory());
  EXPECT_NE(map.find("3 entries have no lines on the map"), std::string::npos) << map;
  EXPECT_NE(map.find("<a class=\"chip s-missing\" href=\"#m3\" title=\"w/gone.c\">gone.c "
                     "(missing)</a>"),
            std::string::npos);
  EXPECT_NE(map.find("href=\"#g1\" title=\"g/G.vbg\">G.vbg (missing)"), std::string::npos);
  EXPECT_NE(map.find("class=\"mark s-missing\""), std::string::npos);  // the box of b.dsp
  EXPECT_NE(EstateMap(ManyProjects(2, 0)).find("No lines were counted"), std::string::npos);
}

TEST(EstatePage, StatusesThatOnlySomeRunsHaveShowWhenTheyOccur) {
  Inventory inventory = SmallInventory();
  inventory.projects.push_back({"s.vcxproj", Mode::kC, -1, EntryStatus::kSkipped});
  inventory.projects.push_back({"u.vcxproj",
                                Mode::kC,
                                -1,
                                EntryStatus::kCounted,
                                "",
                                {{"$(X)\\u.c", EntryStatus::kUnresolved}}});
  const std::string page = EstateHtml(inventory);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
  EXPECT_NE(page.find("data-figure=\"unresolved\"><dt>Unresolved</dt><dd>1</dd>"),
            std::string::npos);
  EXPECT_NE(page.find("data-figure=\"skipped\"><dt>Skipped</dt><dd>1</dd>"), std::string::npos);
  EXPECT_NE(page.find("<tr id=\"p3\" class=\"s-skipped\">"), std::string::npos);
  EXPECT_NE(page.find("class=\"chip s-unresolved\""), std::string::npos);
  EXPECT_TRUE(page.ends_with("</html>\n"));
}

// An excluded module and one the build makes are figures of their own, but
// no fault: neither marks its box nor is listed under the map. A project
// of another language names its language where the others name a kind.
TEST(EstatePage, WhatIsPassedOverOnPurposeIsCountedApartAndNotMarked) {
  Inventory inventory;
  inventory.version = "1.0";
  InventoryProject app{"a.vcxproj", Mode::kC, -1, EntryStatus::kCounted, "", {}};
  InventoryModule bad{"bad.c", EntryStatus::kExcluded};
  bad.reason = "bad.c";
  InventoryModule made{"a_i.c", EntryStatus::kGenerated};
  made.reason = "generated";
  made.from = "a.idl";
  app.modules = {{"a.c", EntryStatus::kCounted, Lines(4)}, bad, made};
  InventoryProject site{"http://localhost/Site", Mode::kC, -1, EntryStatus::kSkipped};
  site.language = "web site";
  inventory.projects = {app, site};
  const std::string page = EstateHtml(inventory);
  EXPECT_NE(page.find("data-figure=\"excluded\"><dt>Excluded</dt><dd>1</dd>"), std::string::npos);
  EXPECT_NE(page.find("data-figure=\"generated\"><dt>Generated</dt><dd>1</dd>"), std::string::npos);
  EXPECT_NE(page.find("class=\"s-excluded\"><td>bad.c<td>C/C++"), std::string::npos) << page;
  EXPECT_NE(page.find("class=\"s-generated\"><td>a_<wbr>i.c<td>C/C++"), std::string::npos);
  EXPECT_NE(page.find("<td>http:/<wbr>/<wbr>localhost/<wbr>Site<td>web site<td><td>skipped"),
            std::string::npos);
  const std::string map = EstateMap(inventory);
  EXPECT_EQ(map.find("class=\"mark s-excluded\""), std::string::npos);
  EXPECT_EQ(map.find("bad.c (excluded)"), std::string::npos);
  EXPECT_NE(map.find("1 entry has no lines on the map"), std::string::npos) << map;  // the site
}

}  // namespace
}  // namespace quorvik
