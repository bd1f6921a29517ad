// The diff's page, as a reader gets it: the page of the golden diff read
// back with Python's HTML parser and held to DiffJson of the same diff,
// names from the inventories that would be markup shown as text, the page
// of two identical inventories, and the page at work in a real headless
// Chromium.
#include <gtest/gtest.h>

#include <string>

#include "estate/diff/report.h"
#include "estate/diff_page/chart.h"
#include "estate/diff_page/page.h"
#include "tests/browser/page_checks.h"
#include "tests/common/diff_cases.h"

namespace quorvik::testing {
namespace {

// Names that would be markup, end the script element or an attribute,
// were they not escaped: sources, a group, projects and modules, one of
// them renamed, one added in a project of its own.
InventoryDiff HostileDiff() {
  const std::string folder = "r/\"onmouseover=alert(1) x/";
  Inventory before =
      MadeInventory({Project(folder + "'q'&amp;.vbp",
                             {Module(folder + "<script>alert(1).bas", 3),
                              Module(folder + "</script>.bas", 4, "00000000000000aa")},
                             0)},
                    "<i>old</i>&amp;'.json");
  before.groups = {{"r/<b>g&amp;</b>.vbg", Mode::kVisualBasic, EntryStatus::kCounted}};
  Inventory after = MadeInventory(
      {Project(folder + "'q'&amp;.vbp",
               {Module(folder + "<script>alert(1).bas", 5),
                Module(folder + "\"onmouseover=x'.bas", 4, "00000000000000aa")},
               0),
       Project("r/<script>p</script>.vbp", {Module("r/<img src=x onerror=alert(3)>.bas", 2)}, 0)},
      "\"new\".json");
  after.groups = before.groups;
  return DiffInventories(before, after);
}

// Two counts of a project whose uses changed: a component added and one
// removed, a type library gone, a library and a dependency added; a form
// declares one function fewer and holds a button more; an orphan's
// Declare added.
InventoryDiff UsesDiff() {
  InventoryProject before = Project("r/App.vbp", {Module("r/frmMain.frm", 10)});
  before.references = {{"{R}", "1.0", "C:\\scrrun.dll", "Scripting <runtime>"}};
  before.components = {{"{C}", "2.0", "MSCOMCTL.OCX", true}};
  before.modules[0].declares = {{"kernel32.dll", "Sleep", std::nullopt},
                                {"user32.dll", "MessageBox", "MessageBoxA"}};
  before.modules[0].controls = {{"VB.Form", 1}, {"VB.CommandButton", 2}};
  InventoryProject after = before;
  after.references.clear();
  after.components.push_back({"{T}", "1.1", "TABCTL32.OCX", false});
  after.components.erase(after.components.begin());
  after.libraries = {"ws2_32.lib"};
  after.depends_on = {{"r/Lib.vbp", {DependencyVia::kProject}, true}};
  after.modules[0].declares.erase(after.modules[0].declares.begin());
  after.modules[0].controls[1].count = 3;
  Inventory old_inventory = MadeInventory({before}, "old.json");
  Inventory new_inventory = MadeInventory({after}, "new.json");
  old_inventory.orphans.push_back({Mode::kVisualBasic, "r", Module("r/stray.bas", 1)});
  old_inventory.orphans.back().module.status = EntryStatus::kOrphan;
  new_inventory.orphans = old_inventory.orphans;
  new_inventory.orphans.back().module.declares = {{"a.dll", "Go", std::nullopt}};
  return DiffInventories(old_inventory, new_inventory);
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
  EXPECT_NE(page.find("<title>What changed: old.json to new.json, 11 modules, \u22125 lines (each "
                      "file once)</title>"),
            std::string::npos);
  // A renamed module shows where from and where to.
  EXPECT_NE(page.find("estate/<wbr>vb/<wbr>Lib/<wbr>clsItem.cls<td>estate/<wbr>vb/<wbr>Lib/"
                      "<wbr>clsEntry.cls"),
            std::string::npos);
}

TEST_F(DiffPage, ShowsWhatTheProjectsAndModulesUseThatChanged) {
  const Outcome checked = PageAgainstJson(UsesDiff());
  EXPECT_EQ(checked.status, 0) << checked.errors;
  const std::string page = Page();
  EXPECT_NE(page.find("What the projects use that changed"), std::string::npos);
  for (const char* entry :
       {"{T} 1.1 TABCTL32.OCX (not in the project file)", "{R} 1.0 Scripting &lt;runtime&gt;",
        "kernel32.dll Sleep", "r/Lib.vbp (project, outside)", "ws2_32.lib", "a.dll Go"}) {
    EXPECT_NE(page.find(entry), std::string::npos) << entry;
  }
  // The checker is no formality: a row of the table that says otherwise.
  std::string changed = page;
  changed.replace(changed.find("kernel32.dll Sleep"), 18, "kernel32.dll Beep");
  dir_.Write("diff.html", changed);
  const Outcome refused =
      Check(dir_, "check_diff_html_page.py",
            Quote(dir_.path("diff.html")) + " " + Quote(dir_.path("diff.json")));
  EXPECT_NE(refused.errors.find("uses row"), std::string::npos) << refused.errors;
}

TEST_F(DiffPage, TheCheckerRefusesAPageThatDiffersFromItsDiff) {
  ASSERT_EQ(PageAgainstJson(GoldenDiff()).status, 0);
  const std::string page = Page();
  // The nth place of from is changed: the files table comes first, the
  // modules table after it.
  auto refused = [&](const std::string& from, const std::string& to, int nth) {
    std::string changed = page;
    std::size_t at = changed.find(from);
    for (int i = 0; i < nth && at != std::string::npos; ++i) at = changed.find(from, at + 1);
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
    int nth = 0;
  } cases[] = {
      {"data-figure=\"modules-added\">2<", "data-figure=\"modules-added\">3<",
       "the figures: modules-added"},
      {"data-figure=\"total-delta\" class=\"delta fall\">\u22124<",
       "data-figure=\"total-delta\" class=\"delta fall\">-4<", "the figures: total-delta"},
      {"<wbr>clsEntry.cls", "<wbr>clsItem.cls", "files row 5"},
      {"<wbr>clsEntry.cls", "<wbr>clsItem.cls", "modules row 5", 1},
      {"class=\"chip d-renamed\"", "class=\"chip d-moved\"", "files row 5's label"},
      {"class=\"chip d-renamed\"", "class=\"chip d-moved\"", "modules row 5's label", 1},
      {"data-figure=\"files-renamed\">1<", "data-figure=\"files-renamed\">0<",
       "the figures: files-renamed"},
      {"data-delta=\"-4\"", "data-delta=\"-3\"", "the delta of the bar of estate/vb/Lib/Lib.vbp"},
      {"<desc", "<image href=\"x.png\"/><desc", "points outside the page"},
  };
  for (const auto& c : cases) {
    const std::string errors = refused(c.from, c.to, c.nth);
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
        "&quot;onmouseover=x&#39;.bas", ">script&gt;.vbp</text>",
        "r/<wbr>&lt;b&gt;g&amp;amp;&lt;/<wbr>b&gt;.vbg", "&#39;q&#39;&amp;amp;.vbp"}) {
    EXPECT_NE(markup.find(text), std::string::npos) << text;
  }
  EXPECT_NE(json.find("\\u003cscript\\u003ealert(1).bas"), std::string::npos);
}

TEST_F(DiffPage, IdenticalInventoriesSayNothingChanged) {
  const Inventory old_inventory = ReadInventory(GoldenDiffFile("old.json"), "old.json");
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
