/*
 * Drives the Visual Basic project and make-file runs and compares the report, the messages and the
 * totals with expected values. Tests of the whole report use ReportVBProject or ReportMakeFile,
 * which get no project path and work on state.full_path, so that field has to be set before the
 * run. Tests of the module blocks or totals alone call CountVBProject or CountMakeFile, which are
 * handed the path. The fixture's FakeRun serves single-run tests, while table tests build a new
 * one per case so that totals, messages and call counters start afresh. The tests at the end use
 * HostRun instead of the fakes.
 */
#include "run/project_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/project_fixture.h"

namespace quorvik::testing {
namespace {

const std::string kProject = "C:\\Work\\App\\App.vbp";
const std::string kMake = "C:\\Work\\App\\App.mak";
const std::string kApp = "C:\\Work\\App\\";
const std::string kReport = "C:\\Temp\\rep1.tmp";
const std::string kVbpNameLine = "   VBP Name:  C:\\Work\\App\\App.vbp";
const std::string kMakNameLine = "   MAK Name:  C:\\Work\\App\\App.mak";

// The run of the selection: the make-file run for a .mak path, else the
// project run.
void ReportProjectOrMakeFile(Engine& engine, const std::string& path, const std::string& report) {
  // The path only picks the run here and is not passed on; both runs take the selected file from
  // the engine's state. The comparison is case-sensitive, so a path ending in .MAK would go to the
  // project run.
  if (path.ends_with(".mak")) {
    ReportMakeFile(engine, report);
  } else {
    ReportVBProject(engine, report);
  }
}

using Names = std::vector<std::string>;

class VbProjectReaderTest : public ::testing::Test {
 protected:
  // Joins the name straight onto kApp, which already ends in a backslash. The second argument is
  // the line count that the report is expected to show for this module.
  void AddModule(const std::string& name, int code_lines) {
    run.files.AddFile(kApp + name, VbModule(code_lines));
  }
  // Runs the project (or, for a .mak path, the make-file) run on the text.
  std::string RunFile(const std::string& path, const std::string& text) {
    // Adding the text and setting full_path must both come before the run, since the report
    // functions receive only the engine and the report path. A report that was never written comes
    // back as an empty string, so a test that must tell the two apart asks run.files.Content
    // itself.
    run.files.AddFile(path, text);
    run.state.full_path = path;
    ReportProjectOrMakeFile(run.engine, path, kReport);
    return run.files.Content(kReport).value_or("");
  }
  // GoogleTest builds a new fixture for each test, so files, totals and messages put here do not
  // reach the next one.
  FakeRun run;
};

// The project lists Form1, Module1 and Class1 in that order, but the report is expected in name
// order: Class1, Form1, Module1. The closing total is 4 + 3 + 2 = 9, and the Reference and Object
// lines add neither a block nor a message.
TEST_F(VbProjectReaderTest, ModulesAreCountedInSortedOrderAndSummed) {
  AddModule("Form1.frm", 3);
  AddModule("Module1.bas", 2);
  AddModule("Class1.cls", 4);
  std::string report = RunFile(
      kProject,
      CrLf({"Type=Exe", "Form=Form1.frm",
            "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\stdole2.tlb#OLE",
            "Module=Module1; Module1.bas",
            "Object={F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0; COMDLG32.OCX",
            "Class=Class1; Class1.cls", "Startup=\"Form1\""}));

  EXPECT_EQ(report, GoldenOpening(kProject, kVbpNameLine) +
                        GoldenVbBlock("C:\\Work\\App\\Class1.cls", "                   4") +
                        GoldenVbBlock("C:\\Work\\App\\Form1.frm", "                   3") +
                        GoldenVbBlock("C:\\Work\\App\\Module1.bas", "                   2") +
                        GoldenClosing("                   9"));
  // Both totals are checked because the run keeps one for the project and one overall; with a
  // single project they must agree.
  EXPECT_EQ(run.state.project_total, 9);
  EXPECT_EQ(run.state.grand_total, 9);
  EXPECT_TRUE(run.window.messages.empty());
  EXPECT_FALSE(run.state.aborted);
}

// One module line, followed by a line that must still be read.
TEST_F(VbProjectReaderTest, KeyTableDecidesWhichLinesNameModules) {
  // The counted names are in report order, which is sorted, and the messages are in the order they
  // were shown.
  struct Case {
    std::string line;
    Names counted;
    Names messages;
  };
  const std::string b = kApp + "B.bas";
  // The key is matched in any case but not with a space before the equals sign. Module and Class
  // take the name after the semicolon, so "Module=A" leaves an empty name and the message shows
  // the bare folder. Designer takes its whole value, so "DataEnv; A.dsr" is looked for as one name
  // and not found. A path that starts with a backslash or a drive is used as it stands, and then
  // sorts after the C: path of B.bas.
  const std::vector<Case> cases = {
      {"FORM=A.frm", {kApp + "A.frm", b}, {}},
      {"Form =A.frm", {b}, {}},
      {"Designer=DataEnv; A.dsr", {b}, {"Cannot locate:\r\n" + kApp + "DataEnv; A.dsr"}},
      {"Designer=A.dsr", {kApp + "A.dsr", b}, {}},
      {"UserControl=A.ctl", {kApp + "A.ctl", b}, {}},
      {"Class=CA; A.cls", {kApp + "A.cls", b}, {}},
      {"Module=A", {b}, {"Cannot locate:\r\n" + kApp}},
      {"Form=Gone.frm", {b}, {"Cannot locate:\r\n" + kApp + "Gone.frm"}},
      {"Type=Exe", {b}, {}},
      {"Reference=*\\G{0}#2.0#0#A.frm#OLE", {b}, {}},
      {"Object={0}#1.2#0; A.frm", {b}, {}},
      {"ResFile32=A.frm", {b}, {}},
      {"Form=\\Shared\\A.frm", {b, "\\Shared\\A.frm"}, {}},
      {"Form=D:\\Lib\\A.frm", {b, "D:\\Lib\\A.frm"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FakeRun fresh;
    // Every A file a row could name is present, so a row that counts only B.bas does so because of
    // its key or the way its value is split, not because the file was absent. Gone.frm is the
    // deliberate exception.
    for (const char* name : {"A.frm", "A.dsr", "A.ctl", "A.cls", "B.bas"}) {
      fresh.files.AddFile(kApp + name, VbModule(1));
    }
    fresh.files.AddFile("\\Shared\\A.frm", VbModule(1));
    fresh.files.AddFile("D:\\Lib\\A.frm", VbModule(1));
    // B.bas follows the line under test, so finding it in the report shows that the line neither
    // ended the list nor stopped the run.
    fresh.files.AddFile(kProject, CrLf({c.line, "Module=MB; B.bas"}));
    CountVBProject(fresh.engine, kProject, kReport);
    EXPECT_EQ(ModuleNames(fresh.files.Content(kReport).value_or("")), c.counted);
    EXPECT_EQ(MessageTexts(fresh.window), c.messages);
  }
}

// A line of blanks and tabs ends the list just as an empty one does, and so does a section
// heading, because it holds no equals sign. "Type=Exe" names no module but has the sign, so
// reading goes on to B.frm in the last row.
TEST_F(VbProjectReaderTest, ListEndsAtEmptyLineOrLineWithoutEquals) {
  struct Case {
    std::string text;
    Names counted;
  };
  const std::vector<Case> cases = {
      {"Form=A.frm\r\n\r\nForm=B.frm\r\n", {kApp + "A.frm"}},
      {"Form=A.frm\r\n \t \r\nForm=B.frm\r\n", {kApp + "A.frm"}},
      {"Form=A.frm\r\n[MS Transaction Server]\r\nForm=B.frm\r\n", {kApp + "A.frm"}},
      {"Form=A.frm\r\nType=Exe\r\nForm=B.frm\r\n", {kApp + "A.frm", kApp + "B.frm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeRun fresh;
    fresh.files.AddFile(kApp + "A.frm", VbModule(1));
    fresh.files.AddFile(kApp + "B.frm", VbModule(1));
    fresh.files.AddFile(kProject, c.text);
    CountVBProject(fresh.engine, kProject, kReport);
    EXPECT_EQ(ModuleNames(fresh.files.Content(kReport).value_or("")), c.counted);
  }
}

// The last line counts with or without a line break after it, in both kinds of file. In the last
// make-file row MAK.TXT is passed over without ending the list.
TEST_F(VbProjectReaderTest, ModuleOnLastLineIsCounted) {
  struct Case {
    std::string path;
    std::string text;
  };
  const std::vector<Case> cases = {
      {kProject, "Type=Exe\r\nForm=A.frm"},
      {kProject, "Type=Exe\r\nForm=A.frm\r\n"},
      {kMake, "A.FRM"},
      {kMake, "MAK.TXT\r\nA.FRM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeRun fresh;
    fresh.files.AddFile(kApp + "A.frm", VbModule(2));
    fresh.files.AddFile(c.path, c.text);
    fresh.state.full_path = c.path;
    ReportProjectOrMakeFile(fresh.engine, c.path, kReport);
    // The report keeps the spelling of the entry, not that of the file: A.FRM in the make-file
    // finds the stored A.frm and is reported as A.FRM.
    std::string name = c.path == kMake ? kApp + "A.FRM" : kApp + "A.frm";
    EXPECT_EQ(ModuleNames(fresh.files.Content(kReport).value_or("")), Names{name});
    EXPECT_EQ(fresh.state.grand_total, 2);
  }
}

TEST_F(VbProjectReaderTest, EmptyProjectOrMakeFileListsNothing) {
  struct Case {
    std::string path;
    std::string name_line;
  };
  for (const auto& [path, name_line] : {Case{kProject, kVbpNameLine}, Case{kMake, kMakNameLine}}) {
    SCOPED_TRACE(path);
    FakeRun fresh;
    fresh.files.AddFile(path, "");
    fresh.state.full_path = path;
    // A total left over from an earlier project; the run must reset it to 0 even when there is no
    // module to count.
    fresh.state.project_total = 7;
    ReportProjectOrMakeFile(fresh.engine, path, kReport);
    // Content is compared without value_or, so a report that was never written fails here instead
    // of passing for an empty one.
    EXPECT_EQ(fresh.files.Content(kReport),
              GoldenOpening(path, name_line) + GoldenClosing("                   0"));
    EXPECT_TRUE(fresh.window.messages.empty());
    EXPECT_FALSE(fresh.state.aborted);
    EXPECT_EQ(fresh.state.project_total, 0);
  }
}

// Entries are not merged: the same form listed twice gives two blocks and 3 + 3 = 6 lines.
TEST_F(VbProjectReaderTest, ModuleListedTwiceIsCountedTwice) {
  AddModule("A.frm", 3);
  std::string report = RunFile(kProject, CrLf({"Form=A.frm", "Form=A.frm"}));
  EXPECT_EQ(report, GoldenOpening(kProject, kVbpNameLine) +
                        GoldenVbBlock("C:\\Work\\App\\A.frm", "                   3") +
                        GoldenVbBlock("C:\\Work\\App\\A.frm", "                   3") +
                        GoldenClosing("                   6"));
  EXPECT_EQ(run.state.project_total, 6);
}

// A missing module is a notice, not an error: the message has the information icon, aborted stays
// false and B.frm is still counted.
TEST_F(VbProjectReaderTest, MissingModuleIsNamedAndSkipped) {
  AddModule("B.frm", 2);
  std::string report = RunFile(kProject, CrLf({"Form=Gone.frm", "Form=B.frm"}));
  ASSERT_EQ(run.window.messages.size(), 1u);
  const Message& message = run.window.messages[0];
  EXPECT_EQ(message.title, "File not found");
  EXPECT_EQ(message.text, "Cannot locate:\r\nC:\\Work\\App\\Gone.frm");
  EXPECT_EQ(message.icon, MessageIcon::kInformation);
  EXPECT_EQ(message.buttons, MessageButtons::kOk);
  EXPECT_EQ(ModuleNames(report), Names{kApp + "B.frm"});
  EXPECT_FALSE(run.state.aborted);
}

// A make-file line may be a bare file name or a key with a value, as in the Form and Class lines.
// Grid.ocx and User1.ctl exist but are passed over without a message. The empty line ends the
// list, so AFTER.FRM is not counted although it exists, which leaves four modules of one line
// each.
TEST_F(VbProjectReaderTest, MakeFileTakesWholeLinesAndPassesOverOtherKinds) {
  for (const char* name : {"FORM1.FRM", "MODULE1.BAS", "Form2.frm", "Class1.cls", "Grid.ocx",
                           "User1.ctl", "AFTER.FRM"}) {
    AddModule(name, 1);
  }
  std::string report = RunFile(
      kMake, CrLf({"FORM1.FRM", "MODULE1.BAS", "Grid.ocx", "User1.ctl", "ProjWinSize=152,402,248",
                   "Form=Form2.frm", "Class=C1; Class1.cls", "", "AFTER.FRM"}));
  EXPECT_EQ(report, GoldenOpening(kMake, kMakNameLine) +
                        GoldenVbBlock("C:\\Work\\App\\Class1.cls", "                   1") +
                        GoldenVbBlock("C:\\Work\\App\\FORM1.FRM", "                   1") +
                        GoldenVbBlock("C:\\Work\\App\\Form2.frm", "                   1") +
                        GoldenVbBlock("C:\\Work\\App\\MODULE1.BAS", "                   1") +
                        GoldenClosing("                   4"));
  EXPECT_TRUE(run.window.messages.empty());
}

// The two kinds of file differ only in the label and the name line. Nothing follows "Module: "
// because reading failed before an entry was taken.
TEST_F(VbProjectReaderTest, UnreadableFileTakesTheReadersErrorPath) {
  struct Case {
    std::string path;
    std::string label;
    std::string name_line;
  };
  for (const Case& c :
       {Case{kProject, "VBP File: ", kVbpNameLine}, Case{kMake, "MAK File: ", kMakNameLine}}) {
    SCOPED_TRACE(c.path);
    FakeRun fresh;
    fresh.files.AddFile(c.path, "Form=A.frm\r\n");
    fresh.files.FailReading(c.path, 75, "Path/File access error");
    fresh.state.full_path = c.path;
    ReportProjectOrMakeFile(fresh.engine, c.path, kReport);
    ASSERT_EQ(fresh.window.messages.size(), 1u);
    EXPECT_EQ(fresh.window.messages[0].title, "File I/O errors");
    EXPECT_EQ(fresh.window.messages[0].icon, MessageIcon::kCritical);
    EXPECT_EQ(fresh.window.messages[0].text,
              "Error: 75  Path/File access error\r\n" + c.label + c.path + "\r\nModule: ");
    // The run goes on to its closing block; the report is not opened later.
    EXPECT_EQ(fresh.files.Content(kReport),
              GoldenOpening(c.path, c.name_line) + GoldenClosing("                   0"));
    // A read error sets aborted and still gets a closing block, whereas a stop by the user, tested
    // further down, leaves the report at its opening.
    EXPECT_TRUE(fresh.state.aborted);
  }
}

TEST_F(VbProjectReaderTest, ReadFailurePartWayNamesTheLastModuleTaken) {
  const std::string text = CrLf({"Form=A.frm", "Form=B.frm"});
  // Reading fails once the first two lines have been delivered, so the third line, added below, is
  // in the file but is never reached.
  FailingRun failing(kProject, text.size());
  failing.run.files.AddFile(kProject, text + CrLf({"Form=C.frm"}));
  failing.run.files.AddFile(kApp + "A.frm", VbModule(1));
  CountVBProject(failing.engine, kProject, kReport);
  // B.frm is looked for as soon as its line is read, so its message comes before the read error,
  // which then names B.frm as the last module taken. A.frm was found, yet it has no block, because
  // counting waits until the whole list has been read.
  EXPECT_EQ(MessageTexts(failing.run.window),
            (Names{"Cannot locate:\r\n" + kApp + "B.frm",
                   "Error: 57  Device I/O error\r\nVBP File: " + kProject + "\r\nModule: " + kApp +
                       "B.frm"}));
  EXPECT_EQ(failing.run.files.Content(kReport), std::nullopt);  // nothing counted
  EXPECT_TRUE(failing.run.state.aborted);
}

// The report's folder cannot be written to, so the run fails before it opens the project; opened
// stays 0. The message still names the input, taken from full_path.
TEST_F(VbProjectReaderTest, ReportFailureNamesTheSelectedFullPath) {
  run.files.FailWritingIn("C:\\Missing");
  run.files.AddFile(kProject, "Form=A.frm\r\n");
  run.state.full_path = kProject;
  ReportVBProject(run.engine, "C:\\Missing\\rep1.tmp");
  EXPECT_EQ(MessageTexts(run.window),
            Names{"Error: 76  Path not found\r\nInput File: C:\\Work\\App\\App.vbp\r\n"
                  "Output File: C:\\Missing\\rep1.tmp"});
  EXPECT_EQ(run.files.opened, 0);
  EXPECT_TRUE(run.state.aborted);
}

TEST_F(VbProjectReaderTest, StopWhileReadingTheProjectCountsNothing) {
  // Yields 1 and 2 come before and after reading line 1, 3 and 4 around
  // line 2, 5 before the read that meets the end of the file.
  struct Case {
    long stop_at;
    int exists_calls;
    Names messages;
  };
  const std::vector<Case> cases = {
      {1, 0, {}},
      {2, 0, {}},
      {3, 1, {}},
      {4, 1, {}},
      {5, 2, {"Cannot locate:\r\n" + kApp + "Gone.frm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop_at);
    FakeRun fresh;
    fresh.files.AddFile(kApp + "A.frm", VbModule(1));
    fresh.files.AddFile(kProject, CrLf({"Form=A.frm", "Form=Gone.frm"}));
    fresh.state.full_path = kProject;
    fresh.window.stop_at_yield = c.stop_at;
    ReportVBProject(fresh.engine, kReport);
    // Only the opening is in the report: a stop leaves out both the module blocks and the closing
    // block.
    EXPECT_EQ(fresh.files.Content(kReport), GoldenOpening(kProject, kVbpNameLine));
    EXPECT_EQ(fresh.files.exists_calls, c.exists_calls);
    EXPECT_EQ(MessageTexts(fresh.window), c.messages);
    EXPECT_EQ(fresh.state.project_total, 0);
    EXPECT_TRUE(fresh.state.aborted);
  }
}

TEST_F(VbProjectReaderTest, MakeFileStopBeforeOpeningReadsNothing) {
  run.files.AddFile(kMake, "A.FRM\r\n");
  // The total is cleared even though the stop comes before the file is opened, so a stopped run
  // does not show the figure of the project before it.
  run.state.project_total = 5;
  run.window.stop_at_yield = 1;
  CountMakeFile(run.engine, kMake, kReport);
  EXPECT_EQ(run.files.opened, 0);
  EXPECT_EQ(run.files.exists_calls, 0);
  EXPECT_EQ(run.state.project_total, 0);
  EXPECT_TRUE(run.state.aborted);
}

// A module that cannot be read gives its own message and adds nothing, so the closing total is the
// 3 lines of B.frm. The failure is remembered all the same: aborted is true at the end although
// the run went on.
TEST_F(VbProjectReaderTest, FailingModuleLeavesTheRestOfTheRunGoing) {
  AddModule("A.frm", 2);
  AddModule("B.frm", 3);
  run.files.FailReading(kApp + "A.frm", 70, "Permission denied");
  std::string report = RunFile(kProject, CrLf({"Form=A.frm", "Form=B.frm"}));
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_NE(run.window.messages[0].text.find("Input File: " + kApp + "A.frm"), std::string::npos);
  EXPECT_EQ(report, GoldenOpening(kProject, kVbpNameLine) +
                        GoldenVbBlock("C:\\Work\\App\\B.frm", "                   3") +
                        GoldenClosing("                   3"));
  EXPECT_EQ(run.state.project_total, 3);
  EXPECT_TRUE(run.state.aborted);
}

// A project path without a folder gives no prefix, so the entries are looked for and reported
// exactly as written, including the one with a subfolder.
TEST_F(VbProjectReaderTest, BareProjectNameUsesEntriesAsTheyStand) {
  run.files.AddFile("App.vbp", "Form=Form1.frm\r\nForm=Sub\\Form2.frm\r\n");
  run.files.AddFile("Form1.frm", VbModule(1));
  run.files.AddFile("Sub\\Form2.frm", VbModule(1));
  CountVBProject(run.engine, "App.vbp", kReport);
  EXPECT_EQ(ModuleNames(run.files.Content(kReport).value_or("")),
            (Names{"Form1.frm", "Sub\\Form2.frm"}));
}

// On the real host: paths do not depend on the process working folder.
TEST(VbProjectReaderOnHost, RelativeEntryWithBackslashIsTakenInsideTheProjectFolder) {
  HostDrives drives{'C'};
  drives.Write("C:\\Work\\App\\App.vbp", CrLf({"Type=Exe", "Form=..\\Shared\\frmAbout.frm",
                                               "Module=modMain; Code\\modMain.bas"}));
  drives.Write("C:\\Work\\Shared\\frmAbout.frm", VbModule(2));
  drives.Write("C:\\Work\\App\\Code\\modMain.bas", VbModule(3));
  HostRun host(drives.options);
  // Taken before the run so that the last check can show the run did not change the process's
  // working folder.
  const std::filesystem::path working = std::filesystem::current_path();
  host.state.full_path = kProject;
  ReportVBProject(host.engine, "C:\\Work\\report.txt");
  // The ".." stays in the reported path; the folder and the entry are joined, not simplified. An
  // entry with a backslash inside, such as Code\modMain.bas, is still relative to the project's
  // folder.
  EXPECT_EQ(drives.Read("C:\\Work\\report.txt"),
            GoldenOpening(kProject, kVbpNameLine) +
                GoldenVbBlock("C:\\Work\\App\\..\\Shared\\frmAbout.frm", "                   2") +
                GoldenVbBlock("C:\\Work\\App\\Code\\modMain.bas", "                   3") +
                GoldenClosing("                   5"));
  EXPECT_TRUE(host.window.messages.empty());
  EXPECT_EQ(std::filesystem::current_path(), working);
}

// The folder of C:\App.vbp is C:\, which already ends in a backslash; adding another would give
// C:\\Form1.frm. Both readers are run, as each has to build the path correctly.
TEST(VbProjectReaderOnHost, ProjectInDriveRootGetsOneBackslash) {
  HostDrives drives{'C'};
  drives.Write("C:\\App.vbp", CrLf({"Form=Form1.frm"}));
  drives.Write("C:\\App.mak", CrLf({"FORM1.FRM"}));
  drives.Write("C:\\Form1.frm", VbModule(1));
  for (const std::string path : {"C:\\App.vbp", "C:\\App.mak"}) {
    SCOPED_TRACE(path);
    HostRun host(drives.options);
    host.state.full_path = path;
    ReportProjectOrMakeFile(host.engine, path, "C:\\report.txt");
    std::string name = path.ends_with(".mak") ? "C:\\FORM1.FRM" : "C:\\Form1.frm";
    // Both passes write the same report path, so the single name also shows that the second run
    // replaced the first run's report.
    EXPECT_EQ(ModuleNames(drives.Read("C:\\report.txt")), Names{name});
    EXPECT_TRUE(host.window.messages.empty());
  }
}

}  // namespace
}  // namespace quorvik::testing
