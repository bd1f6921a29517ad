// The runner's page, as a reader gets it: its figures and tables read back
// with Python's HTML parser and held to the JSON of the same run, names
// from the tree that would be markup shown as text, and the page at work
// in a real headless Chromium.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "tests/browser/page_checks.h"
#include "tests/common/dependencies_fixture.h"
#include "tests/common/estate_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

// Names that would be markup, or would end the script element, were they
// not escaped: a group, a project in a folder, modules (one of them
// missing) and a C source.
void WriteHostileEstate(const ScopedTempDir& dir) {
  const std::string folder = "hostile/\"onmouseover=alert(1) x";
  dir.Write(folder + "/'q'&amp;.vbp", CrLf({"Type=Exe", "Module=a; <script>alert(1).bas",
                                            "Module=b; <\\script>.bas", "Module=e; gone<b>.bas"}));
  for (const char* module : {"/<script>alert(1).bas", "/</script>.bas"}) {
    dir.Write(folder + module, CrLf({"Attribute VB_Name = \"x\"", "Sub A()", "End Sub"}));
  }
  dir.Write("hostile/<img src=x onerror=alert(3)>.vbg",
            CrLf({"VBGROUP 5.0", "Project=elsewhere\\'it''s'.vbp"}));
  dir.Write(
      "hostile/c/&amp;<u>.dsp",
      CrLf({"# Microsoft Developer Studio Project File - Name=\"x\"", "SOURCE=.\\<i>&amp;.c"}));
  dir.Write("hostile/c/<i>&amp;.c", CrLf({"int x; /* </script> */"}));
}

// A project of more modules than the tables show at a time.
void WriteLargeProject(const ScopedTempDir& dir, int modules) {
  std::string project = "Type=Exe\r\n";
  for (int i = 0; i < modules; ++i) {
    const std::string name = "m" + std::to_string(1000 + i).substr(1);
    project += "Module=" + name + "; " + name + ".bas\r\n";
    std::string text = "Attribute VB_Name = \"" + name + "\"\r\n";
    for (int line = 0; line <= i % 7; ++line) text += "Sub S" + std::to_string(line) + "()\r\n";
    dir.Write("estate/vb/Large/" + name + ".bas", text);
  }
  dir.Write("estate/vb/Large/Large.vbp", project);
}

// An estate of 1,500 Visual Basic projects in 30 groups of 50: each
// depends on the next of its group and on one of the next group, and the
// last group's on the first's, so that the groups stand in one cycle.
void WriteFifteenHundredProjects(const ScopedTempDir& dir) {
  constexpr int kGroups = 30;
  constexpr int kPerGroup = 50;
  auto name = [](int group, int project) {
    return "g" + std::to_string(group) + "/p" + std::to_string(project);
  };
  for (int g = 0; g < kGroups; ++g) {
    std::string list = "VBGROUP 5.0\r\n";
    for (int p = 0; p < kPerGroup; ++p) {
      list += "Project=p" + std::to_string(p) + "\\P.vbp\r\n";
      std::string project = "Type=Exe\r\nModule=m; m.bas\r\n";
      if (p + 1 < kPerGroup)
        project += "Reference=*\\A..\\p" + std::to_string(p + 1) + "\\P.vbp\r\n";
      project += "Reference=*\\A..\\..\\" + name((g + 1) % kGroups, p) + "\\P.vbp\r\n";
      dir.Write("big/" + name(g, p) + "/P.vbp", project);
      dir.Write("big/" + name(g, p) + "/m.bas",
                CrLf({"Attribute VB_Name = \"m\"",
                      "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
                      "Sub S()", "End Sub"}));
    }
    dir.Write("big/g" + std::to_string(g) + "/G.vbg", list);
  }
}

// Projects that share their names, as samples and tests do, in folders of
// long names, each listed by two groups: their labels must tell them apart
// and fit their boxes and bars.
void WriteLookAlikes(const ScopedTempDir& dir) {
  const std::string folder = "estate/vb/samples/a_folder_with_a_rather_long_descriptive_name/";
  std::string group = "VBGROUP 5.0\r\n";
  for (const char* sample : {"Basic", "Chat", "test/Basic", "test/Chat"}) {
    const std::string path = folder + sample + "/Project1.vbp";
    dir.Write(path, CrLf({"Type=Exe", "Module=Module1; Module1.bas"}));
    dir.Write(folder + sample + "/Module1.bas",
              CrLf({"Attribute VB_Name = \"Module1\"", "Sub Main()", "End Sub"}));
    group += "Project=" + std::string(sample) + "\\Project1.vbp\r\n";
  }
  dir.Write(folder + "Samples.vbg", group);
  dir.Write(folder + "Again.vbg", group);
}

class HtmlPage : public ::testing::Test {
 protected:
  // Writes the page and the JSON of the same run; the checker's outcome.
  Outcome PageAgainstJson(const std::string& args) {
    const Outcome page = RunReport(dir_, "-q --format html -o page.html " + args);
    const Outcome json = RunReport(dir_, "-q --format json -o page.json " + args);
    EXPECT_EQ(page.status, json.status) << page.errors;
    return Check(dir_, "check_html_page.py",
                 Quote(dir_.path("page.html")) + " " + Quote(dir_.path("page.json")));
  }
  std::string Page() { return dir_.Read("page.html").value_or(""); }
  ScopedTempDir dir_;
};

TEST_F(HtmlPage, ShowsTheFiguresAndRowsOfTheJsonOfTheSameRun) {
  WriteEstate(dir_);
  // A name no Windows path can hold is not read: the page says so.
  dir_.Write("estate/odd/dots./p.vbp", "Type=Exe\r\n");
  for (const char* args : {"--orphans estate", "--blank --comments --auto estate/vb",
                           "estate/vb/old/legacy.bas estate/odd estate/c"}) {
    std::filesystem::remove(dir_.path("page.html"));
    std::filesystem::remove(dir_.path("page.json"));
    const Outcome checked = PageAgainstJson(args);
    EXPECT_EQ(checked.status, 0) << args << "\n" << checked.errors;
  }
  EXPECT_NE(Page().find("<h3>Not read</h3>"), std::string::npos);
  EXPECT_NE(Page().find("<code>estate/odd/dots.</code>: the name cannot be written as a Windows "
                        "path"),
            std::string::npos)
      << Page();
}

TEST_F(HtmlPage, ShowsTheDateLineAndTheFiguresAtTheTop) {
  WriteEstate(dir_);
  ASSERT_EQ(
      RunReport(dir_, "-q --format html -o page.html --date 'Tuesday, 5 Mar 2024' estate").status,
      0);
  const std::string page = Page();
  EXPECT_NE(page.find("Counted by Quorvik 1.0 on Tuesday, 5 Mar 2024."), std::string::npos);
  // Seven projects, 35 lines of which 27 are distinct: counted by hand in
  // estate_fixture.h. Each file once leads, in the title too.
  EXPECT_NE(page.find("<title>Line counts: 7 projects, 27 lines, each file once (Quorvik "
                      "1.0)</title>"),
            std::string::npos);
  EXPECT_LT(page.find("data-figure=\"unique-total\"><dt>Lines (each file once)</dt><dd>27</dd>"),
            page.find("data-figure=\"total\"><dt>Lines as listed</dt><dd>35</dd>"));
  EXPECT_NE(page.find("data-figure=\"total\"><dt>Lines as listed</dt><dd>35</dd>"),
            std::string::npos);
  // The paths of the tables are below the folder every input stands in.
  EXPECT_NE(page.find("<p class=\"root\" data-root=\"estate/\">Paths are below "
                      "<code>estate/</code>.</p>"),
            std::string::npos);
  EXPECT_NE(page.find("data-figure=\"missing\"><dt>Missing</dt><dd>2</dd>"), std::string::npos);
  // Orphans were not looked for: no figure claims there are none.
  EXPECT_EQ(page.find("data-figure=\"orphans\""), std::string::npos);
}

TEST_F(HtmlPage, NamesFromTheTreeAreShownAsText) {
  WriteHostileEstate(dir_);
  const Outcome checked = PageAgainstJson("hostile");
  EXPECT_EQ(checked.status, 0) << checked.errors;
  const std::string page = Page();
  const std::size_t data = page.find("<script type=\"application/json\" id=\"page-data\">");
  ASSERT_NE(data, std::string::npos);
  const std::size_t data_end = page.find("</script>", data);
  ASSERT_NE(data_end, std::string::npos);
  const std::string markup = page.substr(0, data);
  const std::string json =
      page.substr(data, data_end - data).substr(page.find('>', data) - data + 1);
  for (const char* name : {"<script>alert", "</script>.bas", "<img", "<b>", "<i>", "<u>",
                           "\"onmouseover=", "'q'", "&amp;.vbp"}) {
    EXPECT_EQ(markup.find(name), std::string::npos) << name;
  }
  // The script's data cannot end its element or open a comment.
  EXPECT_EQ(json.find_first_of("<>&"), std::string::npos) << json;
  // The names are there, as text, in the tables and the script's data.
  for (const char* text :
       {"&lt;script&gt;alert(1).bas", "&lt;/script&gt;.bas",
        "&quot;onmouseover=alert(1) x/&#39;q&#39;&amp;amp;.vbp",
        "&lt;img src=x onerror=alert(3)&gt;.vbg", "gone&lt;b&gt;.bas (missing)"}) {
    EXPECT_NE(markup.find(text), std::string::npos) << text;
  }
  EXPECT_NE(json.find("\\u003c/script\\u003e.bas"), std::string::npos);
}

TEST_F(HtmlPage, TheCheckerRefusesAPageThatDiffersFromItsRun) {
  WriteEstate(dir_);
  ASSERT_EQ(PageAgainstJson("estate").status, 0);
  const std::string page = Page();
  auto refused = [&](const std::string& from, const std::string& to) {
    std::string changed = page;
    const std::size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) changed.replace(at, from.size(), to);
    dir_.Write("page.html", changed);
    return Check(dir_, "check_html_page.py",
                 Quote(dir_.path("page.html")) + " " + Quote(dir_.path("page.json")));
  };
  const Outcome figure =
      refused("<dt>Lines as listed</dt><dd>35</dd>", "<dt>Lines as listed</dt><dd>36</dd>");
  EXPECT_EQ(figure.status, 1);
  EXPECT_NE(figure.errors.find("the figures"), std::string::npos) << figure.errors;
  const Outcome row =
      refused("<td>c/<wbr>core/<wbr>core.h<td>", "<td>c/<wbr>core/<wbr>core.hh<td>");
  EXPECT_NE(row.errors.find("modules row 3"), std::string::npos) << row.errors;
  const Outcome root = refused("data-root=\"estate/\"", "data-root=\"estate/vb/\"");
  EXPECT_NE(root.errors.find("the folder the paths are below"), std::string::npos) << root.errors;
  const Outcome label = refused(">App.vbp</a>", ">Lib.vbp</a>");
  EXPECT_NE(label.errors.find("the label 'Lib.vbp' is not the end of 'estate/vb/App/App.vbp'"),
            std::string::npos)
      << label.errors;
  const Outcome outside =
      refused("<rect class=\"ground\"", "<image href=\"x.png\"/><rect class=\"ground\"");
  EXPECT_NE(outside.errors.find("points outside the page"), std::string::npos) << outside.errors;
  const Outcome imported = refused("<style>", "<style>@import url(http://example.invalid/a.css);");
  EXPECT_NE(imported.errors.find("a style loads url(http://example.invalid/a.css)"),
            std::string::npos)
      << imported.errors;
  const Outcome declares =
      refused("<dt>Declare statements</dt><dd>1</dd>", "<dt>Declare statements</dt><dd>2</dd>");
  EXPECT_NE(declares.errors.find("the figures of what the estate depends on"), std::string::npos)
      << declares.errors;
  const Outcome control = refused("<td>VB.Form<td>1<td>1", "<td>VB.Frame<td>1<td>1");
  EXPECT_NE(control.errors.find("controls row 0"), std::string::npos) << control.errors;
}

TEST_F(HtmlPage, ShowsWhatTheEstateDependsOnAndItsDrawingWorksInChromium) {
  CopyDependencies(dir_);
  WriteLargeProject(dir_, 120);
  const Outcome checked = PageAgainstJson("dependencies estate");
  EXPECT_EQ(checked.status, 0) << checked.errors;
  const std::string page = Page();
  EXPECT_NE(page.find("<h2 id=\"depends-heading\">What the estate depends on</h2>"),
            std::string::npos);
  // The projects that depend on each other are marked, and so is the
  // component a form uses that its project does not list.
  EXPECT_NE(page.find("\u21bb LoopA.vbp"), std::string::npos);
  EXPECT_NE(page.find("COMDLG32.OCX in App.vbp"), std::string::npos);
  ExpectWorksInChromium(dir_, "check_html_in_browser.py", "page.html", "page.json",
                        "dependencies-page.png");
  // Its drawing too fits 1,024 pixels, each box named apart and inside it.
  ExpectWorksInChromium(dir_, "check_page_fits.py", "page.html", "page.json",
                        "dependencies-1024.png");
}

TEST_F(HtmlPage, AnEstateOfFifteenHundredProjectsDrawsTheGraphOfItsGroups) {
  WriteFifteenHundredProjects(dir_);
  const Outcome checked = PageAgainstJson("big");
  EXPECT_EQ(checked.status, 0) << checked.errors;
  const std::string page = Page();
  EXPECT_NE(page.find("The lists of projects and what they depend on"), std::string::npos);
  EXPECT_NE(page.find("1,500 projects take part in dependencies"), std::string::npos);
  // One box for each of the 30 groups, each in the one cycle they make.
  const std::size_t drawing = page.find("<svg class=\"dependencies\"");
  ASSERT_NE(drawing, std::string::npos);
  const std::string svg = page.substr(drawing, page.find("</svg>", drawing) - drawing);
  std::size_t boxes = 0;
  for (std::size_t at = svg.find("class=\"node "); at != std::string::npos;
       at = svg.find("class=\"node ", at + 1)) {
    ++boxes;
    EXPECT_NE(svg.substr(at, 40).find("in-cycle"), std::string::npos);
  }
  EXPECT_EQ(boxes, 30u);
  std::cout << "the page of 1,500 projects: " << page.size() / 1000 << " KB\n";
  ExpectWorksInChromium(dir_, "check_html_in_browser.py", "page.html", "page.json",
                        "fifteen-hundred-projects.png");
}

TEST_F(HtmlPage, SortsFiltersPagesAndLeadsFromTheMapToTheRowInChromium) {
  WriteEstate(dir_);
  WriteLargeProject(dir_, 230);
  ASSERT_EQ(PageAgainstJson("--orphans estate").status, 0);
  ExpectWorksInChromium(dir_, "check_html_in_browser.py", "page.html", "page.json",
                        "html-page.png");
}

// In a window 1,024 pixels wide nothing scrolls sideways, every label
// stays in its box or before its bar and no two name different files
// alike, the map's boxes cover it, and the tables have the columns the
// estate has counts for: the fixture estate, with projects that share
// their names, and an estate of C and C++ alone, which has no column of
// Visual Basic's.
TEST_F(HtmlPage, FitsAWindowOf1024PixelsWithLabelsThatTellFilesApart) {
  WriteEstate(dir_);
  WriteLookAlikes(dir_);
  WriteLargeProject(dir_, 120);
  const struct Case {
    const char* args;
    const char* screenshot;
    bool visual_basic;
  } cases[] = {{"--orphans estate", "page-1024.png", true}, {"estate/c", "page-1024-c.png", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome checked = PageAgainstJson(c.args);
    EXPECT_EQ(checked.status, 0) << checked.errors;
    EXPECT_EQ(Page().find("title=\"Sub routine headings\"") != std::string::npos, c.visual_basic)
        << "the Sub column";
    // The projects that two groups list are each one project of two listings.
    EXPECT_EQ(Page().find("data-figure=\"listings\">") != std::string::npos, c.visual_basic);
    ExpectWorksInChromium(dir_, "check_page_fits.py", "page.html", "page.json", c.screenshot);
  }
}

}  // namespace
}  // namespace quorvik::testing
