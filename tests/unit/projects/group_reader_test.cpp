/*
 * Checks how a Visual Basic group file becomes a sorted list of project paths and then a
 * lines-of-code report. SelectGroup and AddClientAndServer lay out files and a selection in a
 * FakeRun, whose file system, window and viewer record what the tested code does. Some tests go
 * through StartRun; others call LoadProjectGroup, which leaves its result in run.state.projects,
 * and then ReportProjectGroup, which works from that list, so their order matters.
 * ResolveProjectPath is also tried by itself, one entry at a time. The outcome is read back as
 * report text, messages, opened files and the aborted flag.
 */
#include "run/project_list_runs.h"

#include "projects/group_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/dispatch.h"
#include "tests/common/project_fixture.h"

namespace quorvik::testing {
namespace {

const std::string kGroup = "C:\\Work\\Suite\\Suite.vbg";
// Ends in a backslash, so relative names are appended directly and an expected path shows exactly
// what the entry held, even a leading blank.
const std::string kSuite = "C:\\Work\\Suite\\";
// Output path for the stop test, which calls ReportProjectGroup itself; tests that go through
// StartRun take the name from run.temp.created instead.
const std::string kReport = "C:\\Temp\\rep1.tmp";
const std::string kVbgNameLine = "   VBG Name:  C:\\Work\\Suite\\Suite.vbg";

using Names = std::vector<std::string>;

// A group selection in Visual Basic mode, as the window leaves it.
void SelectGroup(FakeRun& run, const std::string& text) {
  run.files.AddFile(kGroup, text);
  // Path, name and kind describe one selection and are set together: StartRun and LoadProjectGroup
  // take no path and learn from the state which group to read.
  run.state.full_path = kGroup;
  run.state.file_name = "Suite.vbg";
  run.state.kind = FileKind::kVbGroup;
}

// Client: one form of 3 lines. Server: a class of 1 and a module of 4.
void AddClientAndServer(FakeRun& run) {
  // Both projects lie in folders of their own below the group's, so Client\Client.vbp has to be
  // joined to the group's folder and frmMain.frm to the project's.
  run.files.AddFile(kSuite + "Client\\Client.vbp", CrLf({"Type=Exe", "Form=frmMain.frm"}));
  run.files.AddFile(kSuite + "Client\\frmMain.frm", VbModule(3));
  // The module is listed before the class, yet the report shows clsJob.cls first: modules are
  // reported in sorted order, not in that of the project file.
  run.files.AddFile(kSuite + "Server\\Server.vbp",
                    CrLf({"Module=modServer; modServer.bas", "Class=clsJob; clsJob.cls"}));
  run.files.AddFile(kSuite + "Server\\modServer.bas", VbModule(4));
  run.files.AddFile(kSuite + "Server\\clsJob.cls", VbModule(1));
}

// Follows one whole run. The group lists Server before Client, but the report starts with Client,
// as projects are sorted by path. The sub-totals are 3 for Client and 1 + 4 = 5 for Server, and
// the grand total is 3 + 5 = 8. The auto generated line shown for each module stays outside these
// sums.
TEST(GroupReaderTest, GroupReportHasProjectLinesAndSubTotalsAddingUpToTheGrandTotal) {
  FakeRun run;
  SelectGroup(run,
              CrLf({"VBGROUP 5.0", "Project=Server\\Server.vbp", "Project=Client\\Client.vbp"}));
  AddClientAndServer(run);
  StartRun(run.engine);

  // An assertion, because the next line indexes the list and must not do so when it is empty.
  ASSERT_EQ(run.temp.created.size(), 1u);
  const std::string& report = run.temp.created[0];
  // The text is compared whole, so column widths, lines of one blank and the blank after
  // "Sub-total for project" matter as much as the numbers. The date line holds only because the
  // fixture's clock is fixed.
  EXPECT_EQ(run.files.Content(report),
            CrLf({
                "Tuesday, 5 Mar 2024  2:07 PM",
                "-----------------------------------------------------------------",
                "Lines of Code Report on",
                "C:\\Work\\Suite\\Suite.vbg",
                "-----------------------------------------------------------------",
                " ",
                "   VBG Name:  C:\\Work\\Suite\\Suite.vbg",
                "   VBP Name:  C:\\Work\\Suite\\Client\\Client.vbp",
                "Module Name:  C:\\Work\\Suite\\Client\\frmMain.frm",
                " ",
                "                   3  Total number of lines of code",
                "                   3  Miscellaneous lines of code",
                "                   0  Sub routine headings",
                "                   0  Function routine headings",
                "                   0  Property Let routine headings",
                "                   0  Property Get routine headings",
                "                   0  Property Set routine headings",
                "                   0  API Declare statements",
                "                   0  Constant variables",
                "                   0  Type Structures",
                "                   1  Auto generated lines (Not Included)",
                "                   0  Blank lines (Not Included)",
                "                   0  Comment lines (Not Included)",
                " ",
                " ",
                "          ----------",
                "                   3  Sub-total for project ",
                "                      C:\\Work\\Suite\\Client\\Client.vbp",
                " ",
                "   VBP Name:  C:\\Work\\Suite\\Server\\Server.vbp",
                "Module Name:  C:\\Work\\Suite\\Server\\clsJob.cls",
                " ",
                "                   1  Total number of lines of code",
                "                   1  Miscellaneous lines of code",
                "                   0  Sub routine headings",
                "                   0  Function routine headings",
                "                   0  Property Let routine headings",
                "                   0  Property Get routine headings",
                "                   0  Property Set routine headings",
                "                   0  API Declare statements",
                "                   0  Constant variables",
                "                   0  Type Structures",
                "                   1  Auto generated lines (Not Included)",
                "                   0  Blank lines (Not Included)",
                "                   0  Comment lines (Not Included)",
                " ",
                " ",
                "Module Name:  C:\\Work\\Suite\\Server\\modServer.bas",
                " ",
                "                   4  Total number of lines of code",
                "                   4  Miscellaneous lines of code",
                "                   0  Sub routine headings",
                "                   0  Function routine headings",
                "                   0  Property Let routine headings",
                "                   0  Property Get routine headings",
                "                   0  Property Set routine headings",
                "                   0  API Declare statements",
                "                   0  Constant variables",
                "                   0  Type Structures",
                "                   1  Auto generated lines (Not Included)",
                "                   0  Blank lines (Not Included)",
                "                   0  Comment lines (Not Included)",
                " ",
                " ",
                "          ----------",
                "                   5  Sub-total for project ",
                "                      C:\\Work\\Suite\\Server\\Server.vbp",
                " ",
                "          ==========",
                "                   8  Total number of lines of code",
                " ",
                "**********************************************************************",
                "NOTE:     Visual Basic trailers are not counted.  These are the",
                "          logical ending statements used by procedural headings.",
                " ",
                "               End Sub     End Function     End Property",
                "               End If      End Type         Loop",
                "               Next        Wend",
                " ",
                "          Items NOT counted in C are BRACES( '{' and '}' ) on a",
                "          line by themselves or they are the first character",
                "          followed by a semicolon or a comment indicator.",
                "**********************************************************************",
            }));
  EXPECT_TRUE(run.window.messages.empty());
  // A completed run leaves the list empty, so no project of this group carries over.
  EXPECT_TRUE(run.state.projects.empty());
  EXPECT_EQ(run.viewer.opened, Names{report});
}

// Reading ends at the first line that is empty or holds only blanks, so B is left out in those
// cases. A last line without a line end still counts, a StartupProject key is taken like Project,
// and an entry with nothing after the equals sign is skipped. Duplicates stay, giving A twice.
TEST(GroupReaderTest, GroupFileLinesBecomeTheSortedProjectList) {
  struct Case {
    std::string text;
    Names projects;
    Names messages;
  };
  const std::string a = kSuite + "A\\A.vbp";
  const std::string b = kSuite + "B\\B.vbp";
  // The blank in "Project= Lib.vbp" is kept as part of the name, so the path looked for has it
  // after the last backslash. The rooted entries of the last case sort by character code: D (0x44)
  // before the backslash (0x5C), and after a shared backslash, S (0x53) before a second backslash.
  const std::vector<Case> cases = {
      {"Project=B\\B.vbp\r\nProject=A\\A.vbp\r\n", {a, b}, {}},
      {"Project=A\\A.vbp\r\n\r\nProject=B\\B.vbp\r\n", {a}, {}},
      {"Project=A\\A.vbp\r\n   \r\nProject=B\\B.vbp\r\n", {a}, {}},
      {"Project=A\\A.vbp\r\nProject=B\\B.vbp", {a, b}, {}},
      {"VBGROUP 5.0\r\nStartupProject=B\\B.vbp\r\nProject=\r\n", {b}, {}},
      {"Project=A\\A.vbp\r\nProject=A\\A.vbp\r\n", {a, a}, {}},
      {"Project= Lib.vbp\r\n", {}, {"Cannot locate:\r\n" + kSuite + " Lib.vbp"}},
      {"Project=Gone\\Gone.vbp\r\nProject=A\\A.vbp\r\n",
       {a},
       {"Cannot locate:\r\n" + kSuite + "Gone\\Gone.vbp"}},
      {"Project=\\\\srv\\share\\Net.vbp\r\nProject=\\Shared\\Lib.vbp\r\nProject=D:Other.vbp\r\n",
       {"D:Other.vbp", "\\Shared\\Lib.vbp", "\\\\srv\\share\\Net.vbp"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeRun run;
    // Empty files are enough, as loading needs to find the projects but not to read them.
    run.files.AddFile(a, "");
    run.files.AddFile(b, "");
    // A list left by an earlier selection. None of the expected lists holds it, so loading has to
    // replace the list, even when the group yields no project.
    run.state.projects = {"C:\\Old\\Old.vbp"};
    SelectGroup(run, c.text);
    LoadProjectGroup(run.engine);
    EXPECT_EQ(run.state.projects, c.projects);
    EXPECT_EQ(MessageTexts(run.window), c.messages);
    // A relative project that is not found costs a message and its place in the list, but does not
    // abort the run.
    EXPECT_FALSE(run.state.aborted);
  }
}

// An entry that starts with a drive or a backslash comes back unchanged, even D:Other.vbp with no
// backslash after the colon. No lookup is made, so the absence of such a project comes to light
// later, when it is read.
TEST(GroupReaderTest, RootedEntriesAreTakenWithoutLookingForThem) {
  FakeRun run;
  for (const std::string entry : {"D:Other.vbp", "\\Shared\\Lib.vbp", "\\\\srv\\share\\Net.vbp"}) {
    EXPECT_EQ(
        ReadAndTell(run.engine,
                    [&](Reading& reading) { return ResolveProjectPath(reading, entry, kGroup); }),
        entry);
  }
  EXPECT_EQ(run.files.exists_calls, 0);
  EXPECT_TRUE(run.window.messages.empty());
}

// When the group's folder is not there, a message names the folder and the bare entry is looked up
// instead. That succeeds here because Lib.vbp was added without a folder.
TEST(GroupReaderTest, MissingGroupFolderIsNamedAndTheEntryTriedAsItStands) {
  FakeRun run;
  run.files.AddFile("Lib.vbp", "");
  auto resolve = [&](const std::string& entry, const std::string& group) {
    return ReadAndTell(run.engine,
                       [&](Reading& reading) { return ResolveProjectPath(reading, entry, group); });
  };
  EXPECT_EQ(resolve("Lib.vbp", "C:\\Gone\\Suite.vbg"), "Lib.vbp");
  EXPECT_EQ(resolve("Lib.vbp", "Suite.vbg"), "Lib.vbp");
  // One message for two calls: the group path Suite.vbg has no folder part that could be missing,
  // so the second call is silent.
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_EQ(run.window.messages[0].title, "Folder not found");
  EXPECT_EQ(run.window.messages[0].text, "Cannot locate:\r\nC:\\Gone");
}

TEST(GroupReaderTest, MissingRelativeProjectShowsOneFileNotFound) {
  FakeRun run;
  // The folder has to exist, or the message would be about the folder, as in the test above.
  run.files.AddFolder("C:\\Work\\Suite");
  // An empty result tells the caller that there is no project to list.
  EXPECT_EQ(
      ReadAndTell(run.engine,
                  [](Reading& reading) { return ResolveProjectPath(reading, " Lib.vbp", kGroup); }),
      "");
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_EQ(run.window.messages[0].title, "File not found");
  EXPECT_EQ(run.window.messages[0].text, "Cannot locate:\r\nC:\\Work\\Suite\\ Lib.vbp");
}

// A group without a usable project still gets its opening and closing around a total of 0, and the
// viewer opens it. The message about Gone.vbp does not prevent that, unlike the error for a
// missing absolute project further down.
TEST(GroupReaderTest, GroupListingNothingReportsATotalOfZeroAndIsOpened) {
  struct Case {
    std::string text;
    std::size_t messages;
  };
  for (const Case& c : {Case{"", 0}, Case{"Project=Gone.vbp\r\n", 1}}) {
    SCOPED_TRACE(c.text);
    FakeRun run;
    SelectGroup(run, c.text);
    StartRun(run.engine);
    const std::string& report = run.temp.created.at(0);
    EXPECT_EQ(run.files.Content(report),
              GoldenOpening(kGroup, kVbgNameLine) + GoldenClosing("                   0"));
    EXPECT_EQ(run.window.messages.size(), c.messages);
    EXPECT_EQ(run.viewer.opened, Names{report});
  }
}

// The failure comes before an entry has been read, so the message leaves VBP File blank.
TEST(GroupReaderTest, UnreadableGroupFileWritesNoReport) {
  FakeRun run;
  SelectGroup(run, "Project=A\\A.vbp\r\n");
  run.files.FailReading(kGroup, 75, "Path/File access error");
  StartRun(run.engine);
  EXPECT_EQ(MessageTexts(run.window),
            Names{"Error: 75  Path/File access error\r\nVBG File: " + kGroup + "\r\nVBP File: "});
  // The report file has been created by this time, but nothing was written to it.
  EXPECT_EQ(run.files.Content(run.temp.created.at(0)), "");
  EXPECT_TRUE(run.viewer.opened.empty());
  EXPECT_TRUE(run.state.aborted);
}

// Reading fails after the 17 bytes of the first line: 8 for "Project=", 7 for A\A.vbp and 2 for
// the line end. A has been resolved by then, so the message gives its full path and not the entry
// as written; B is not reached.
TEST(GroupReaderTest, ReadFailurePartWayNamesTheResolvedProject) {
  const std::string text = "Project=A\\A.vbp\r\n";
  FailingRun failing(kGroup, text.size());
  failing.run.files.AddFile(kSuite + "A\\A.vbp", "");
  SelectGroup(failing.run, text + "Project=B\\B.vbp\r\n");
  LoadProjectGroup(failing.engine);
  EXPECT_EQ(MessageTexts(failing.run.window),
            Names{"Error: 57  Device I/O error\r\nVBG File: " + kGroup + "\r\nVBP File: " + kSuite +
                  "A\\A.vbp"});
  EXPECT_TRUE(failing.run.state.aborted);
}

// The absolute entry joins the list unchecked and fails when the project is read. It still gets
// its lines, with a sub-total of 0 and no module block, and Client after it is counted, for a
// total of 0 + 3 = 3.
TEST(GroupReaderTest, MissingAbsoluteProjectFailsAndTheRunGoesOn) {
  FakeRun run;
  const std::string gone = "C:\\Work\\Gone\\Gone.vbp";
  SelectGroup(run, CrLf({"Project=Client\\Client.vbp", "Project=" + gone}));
  AddClientAndServer(run);
  StartRun(run.engine);
  EXPECT_EQ(run.files.Content(run.temp.created.at(0)),
            GoldenOpening(kGroup, kVbgNameLine) +
                GoldenProject("C:\\Work\\Gone\\Gone.vbp", "                   0", "") +
                GoldenProject(
                    "C:\\Work\\Suite\\Client\\Client.vbp", "                   3",
                    GoldenVbBlock("C:\\Work\\Suite\\Client\\frmMain.frm", "                   3")) +
                GoldenClosing("                   3"));
  EXPECT_EQ(MessageTexts(run.window),
            Names{"Error: 53  File not found\r\nVBP File: " + gone + "\r\nModule: "});
  // The report is complete, yet the error leaves the run marked as aborted and the viewer without
  // a file.
  EXPECT_TRUE(run.viewer.opened.empty());
  EXPECT_TRUE(run.state.aborted);
}

// Presses Stop at the first yield after the report has come to end with the
// given text.
void StopWhenReportEndsWith(FakeRun& run, const std::string& text) {
  // The text is captured by value because the callback outlives this call, and run by reference
  // because the caller's own state has to change.
  run.window.on_yield = [&run, text](long) {
    // Yields also happen while the group is loading, before there is a report; value_or makes that
    // an empty text, which cannot end with the texts used here.
    if (run.files.Content(kReport).value_or("").ends_with(text)) run.state.stop_requested = true;
  };
}

// A stop seen once the client's part is written leaves out the server; one
// seen after its module blocks leaves out its sub-total block too.
TEST(GroupReaderTest, StopEndsTheReportAtTheLastBlockWritten) {
  const std::string client_block =
      GoldenVbBlock("C:\\Work\\Suite\\Client\\frmMain.frm", "                   3");
  const std::string client_line = "   VBP Name:  C:\\Work\\Suite\\Client\\Client.vbp\r\n";
  const std::string client_sub_total = CrLf({
      "          ----------",
      "                   3  Sub-total for project ",
      "                      C:\\Work\\Suite\\Client\\Client.vbp",
      " ",
  });
  struct Case {
    std::string why;
    std::string stop_after;  // Stop is pressed once the report ends with it
    std::string report;
  };
  // Neither expected report has the closing with the grand total. The first stop text includes the
  // sub-total block, so it cannot match until that block is written; the second matches one step
  // sooner.
  const Case cases[] = {
      {"between the projects", client_line + client_block + client_sub_total,
       GoldenOpening(kGroup, kVbgNameLine) + client_line + client_block + client_sub_total},
      {"after a project's modules", client_block,
       GoldenOpening(kGroup, kVbgNameLine) + client_line + client_block},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FakeRun run;
    SelectGroup(run, CrLf({"Project=Server\\Server.vbp", "Project=Client\\Client.vbp"}));
    AddClientAndServer(run);
    StopWhenReportEndsWith(run, c.stop_after);
    LoadProjectGroup(run.engine);
    ReportProjectGroup(run.engine, kReport);
    EXPECT_EQ(run.files.Content(kReport), c.report);
    // A stop empties the project list, whereas the failed report in the last test leaves it
    // filled.
    EXPECT_TRUE(run.state.projects.empty());
    EXPECT_TRUE(run.state.aborted);
  }
}

TEST(GroupReaderTest, StopWhileLoadingTheGroupStartsNoReport) {
  // Each line yields after the blank-line test, after taking its entry and
  // after resolving it; the project is listed only after the third.
  struct Case {
    long stop_at;
    Names projects;
  };
  const std::string a = kSuite + "A\\A.vbp";
  // The fourth yield is the first one of the second line. A is listed by then and Gone has not
  // been looked up, which is why no message is expected in any case.
  for (const Case& c : {Case{1, {}}, Case{2, {}}, Case{3, {}}, Case{4, {a}}}) {
    SCOPED_TRACE(c.stop_at);
    FakeRun run;
    run.files.AddFile(a, "");
    SelectGroup(run, CrLf({"Project=A\\A.vbp", "Project=Gone\\Gone.vbp"}));
    run.window.stop_at_yield = c.stop_at;
    LoadProjectGroup(run.engine);
    EXPECT_EQ(run.state.projects, c.projects);
    EXPECT_TRUE(run.window.messages.empty());
    EXPECT_TRUE(run.state.aborted);
  }
}

// The report cannot be written at all, so no project has been begun and VBP File is blank,
// although the list holds one.
TEST(GroupReaderTest, ReportFailureNamesGroupProjectAndReport) {
  FakeRun run;
  SelectGroup(run, CrLf({"Project=Client\\Client.vbp"}));
  AddClientAndServer(run);
  run.files.FailWritingIn("C:\\Missing");
  LoadProjectGroup(run.engine);
  ReportProjectGroup(run.engine, "C:\\Missing\\rep1.tmp");
  EXPECT_EQ(MessageTexts(run.window),
            Names{"Error: 76  Path not found\r\nVBG File: " + kGroup +
                  "\r\nVBP File: \r\nOutput File: C:\\Missing\\rep1.tmp"});
  EXPECT_EQ(run.state.projects, Names{kSuite + "Client\\Client.vbp"});
  EXPECT_TRUE(run.state.aborted);
}

}  // namespace
}  // namespace quorvik::testing
