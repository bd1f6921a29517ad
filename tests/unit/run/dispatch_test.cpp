/*
 * Starts runs against fake files, a fake window, viewer and temporary folder, and checks which run
 * a selection leads to and what it leaves behind. A run test fills a FakeRun with fixture files,
 * copies a selection into its state, sets up any stop or failure, and only then starts the run,
 * which reads all of these. StartRun makes its report in the temporary folder and opens it in the
 * viewer when the run finishes; RunSelection writes to the path it is given and opens nothing. The
 * results are read back from the fakes: the report's text, the files created and opened, the
 * messages shown and the calls that restore the window.
 */
#include "run/dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/common/project_fixture.h"

namespace quorvik::testing {
namespace {

using Names = std::vector<std::string>;

// The selection the window leaves behind for a chosen file.
struct Selection {
  Mode mode;
  // Needed beside the path, because the extension does not settle the run: App.mak is a Visual
  // Basic project as kVbMake and a C project as kNmake.
  FileKind kind;
  std::string path;
};

void Select(FakeRun& run, const Selection& selection) {
  run.state.mode = selection.mode;
  run.state.kind = selection.kind;
  run.state.full_path = selection.path;
  // The name is what follows the last backslash: C:\Work\a.c gives a.c. For a path without one,
  // rfind returns npos, and adding 1 wraps to 0, so the whole path is taken.
  run.state.file_name = selection.path.substr(selection.path.rfind('\\') + 1);
}

// Fixture files for every kind of selection, all in C:\Work.
void AddSelectableFiles(FakeRun& run) {
  // The files form a chain, group to project to form, so a run started from Suite.vbg ends up
  // counting A.frm. App.mak names both A.FRM and a.c, and its total therefore shows which mode
  // read it: 2 for Visual Basic, 3 for C.
  run.files.AddFile("C:\\Work\\Suite.vbg", "Project=App.vbp\r\n");
  run.files.AddFile("C:\\Work\\App.vbp", "Form=A.frm\r\n");
  run.files.AddFile("C:\\Work\\App.mak", "A.FRM\r\nSOURCE=a.c\r\n");
  run.files.AddFile("C:\\Work\\App.dsp", "SOURCE=a.c\r\n");
  run.files.AddFile("C:\\Work\\A.frm", VbModule(2));
  run.files.AddFile("C:\\Work\\a.c", CSource(3));
}

TEST(DispatchTest, ModeAndKindChooseTheRun) {
  struct Case {
    Selection selection;
    // An nmake file in C mode also shows itself as "DSP Name", so for it the line tells the C
    // project run from the Visual Basic one, not a .mak from a .dsp.
    std::string name_line;  // the run shows itself by its name line
    std::string total;      // A.frm holds 2 lines of code, a.c 3
  };
  const std::vector<Case> cases = {
      {{Mode::kVisualBasic, FileKind::kVbGroup, "C:\\Work\\Suite.vbg"},
       "   VBG Name:  C:\\Work\\Suite.vbg",
       "                   2"},
      {{Mode::kVisualBasic, FileKind::kVbProject, "C:\\Work\\App.vbp"},
       "   VBP Name:  C:\\Work\\App.vbp",
       "                   2"},
      {{Mode::kVisualBasic, FileKind::kVbMake, "C:\\Work\\App.mak"},
       "   MAK Name:  C:\\Work\\App.mak",
       "                   2"},
      {{Mode::kC, FileKind::kDspProject, "C:\\Work\\App.dsp"},
       "   DSP Name:  C:\\Work\\App.dsp",
       "                   3"},
      {{Mode::kC, FileKind::kNmake, "C:\\Work\\App.mak"},
       "   DSP Name:  C:\\Work\\App.mak",
       "                   3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection.path +
                 (c.selection.mode == Mode::kVisualBasic ? " in VB mode" : " in C mode"));
    FakeRun run;
    AddSelectableFiles(run);
    Select(run, c.selection);
    StartRun(run.engine);
    // An assertion that ends the test, since the next line indexes the list.
    ASSERT_EQ(run.temp.created.size(), 1u);
    std::string report = run.files.Content(run.temp.created[0]).value_or("");
    // Only the opening and the closing are compared here, because what stands between them differs
    // from run to run. The whole text goes into the failure message.
    EXPECT_TRUE(report.starts_with(GoldenOpening(c.selection.path, c.name_line))) << report;
    EXPECT_TRUE(report.ends_with(GoldenClosing(c.total))) << report;
    EXPECT_GT(run.state.grand_total, 0);
    EXPECT_TRUE(run.window.messages.empty());
  }
}

TEST(DispatchTest, OtherFilesTakeTheSingleFileRunOfTheMode) {
  struct Case {
    Selection selection;
    std::string block;
    std::string total;
  };
  const std::vector<Case> cases = {
      {{Mode::kVisualBasic, FileKind::kVbModule, "C:\\Work\\A.frm"},
       GoldenVbBlock("C:\\Work\\A.frm", "                   2"),
       "                   2"},
      {{Mode::kC, FileKind::kCSource, "C:\\Work\\a.c"},
       GoldenCBlock("C:\\Work\\a.c", "                   3"),
       "                   3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection.path);
    FakeRun run;
    AddSelectableFiles(run);
    Select(run, c.selection);
    StartRun(run.engine);
    // A single file has no name line, so the report is exactly the opening, one block and the
    // closing. at(0) throws when no report was made, which fails the test instead of reading past
    // the end.
    EXPECT_EQ(run.files.Content(run.temp.created.at(0)),
              GoldenOpening(c.selection.path) + c.block + GoldenClosing(c.total));
  }
}

TEST(DispatchTest, FinishedRunRestoresTheWindowAndOpensTheReport) {
  FakeRun run;
  AddSelectableFiles(run);
  Select(run, {Mode::kVisualBasic, FileKind::kVbProject, "C:\\Work\\App.vbp"});
  StartRun(run.engine);
  ASSERT_EQ(run.temp.created.size(), 1u);
  EXPECT_TRUE(run.temp.created[0].starts_with("C:\\Temp\\"));
  // The viewer must get the very path the run wrote to, and get it once.
  EXPECT_EQ(run.viewer.opened, Names{run.temp.created[0]});
  EXPECT_EQ(run.window.default_pointer_calls, 1);
  EXPECT_EQ(run.window.review_enabled_calls, 1);
  EXPECT_FALSE(run.state.aborted);
}

// Stopped by the user or broken off by a file error, a run ends the same way: the report file
// stays on the disk, the viewer is not called, and neither the pointer nor the review button is
// restored by the run. The aborted flag is what tells this end from a finished one.
TEST(DispatchTest, AbandonedRunLeavesItsReportUnopened) {
  struct Case {
    std::string why;
    Selection selection;
    // The count of the yield at which the fake window asks for the stop; without a value, no stop
    // is asked for.
    std::optional<long> stop_at;
    std::string failing_file;
  };
  const std::vector<Case> cases = {
      {"stop in a project", {Mode::kVisualBasic, FileKind::kVbProject, "C:\\Work\\App.vbp"}, 1, ""},
      {"stop in a C project", {Mode::kC, FileKind::kDspProject, "C:\\Work\\App.dsp"}, 2, ""},
      {"failing module",
       {Mode::kVisualBasic, FileKind::kVbProject, "C:\\Work\\App.vbp"},
       std::nullopt,
       "C:\\Work\\A.frm"},
      {"stop loading a group",
       {Mode::kVisualBasic, FileKind::kVbGroup, "C:\\Work\\Suite.vbg"},
       1,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FakeRun run;
    AddSelectableFiles(run);
    Select(run, c.selection);
    run.window.stop_at_yield = c.stop_at;
    if (!c.failing_file.empty()) run.files.FailReading(c.failing_file, 70, "Permission denied");
    StartRun(run.engine);
    EXPECT_TRUE(run.files.Content(run.temp.created.at(0)).has_value());
    EXPECT_TRUE(run.viewer.opened.empty());
    EXPECT_EQ(run.window.default_pointer_calls, 0);
    EXPECT_EQ(run.window.review_enabled_calls, 0);
    EXPECT_TRUE(run.state.aborted);
  }
}

TEST(DispatchTest, AbandonedGroupLoadStartsNoReport) {
  FakeRun run;
  AddSelectableFiles(run);
  Select(run, {Mode::kVisualBasic, FileKind::kVbGroup, "C:\\Work\\Suite.vbg"});
  run.window.stop_at_yield = 1;
  StartRun(run.engine);
  // The report file was created before the group was loaded, so it is there but empty. A file that
  // did not exist would give no content at all, which does not equal the empty string.
  EXPECT_EQ(run.files.Content(run.temp.created.at(0)), "");
  EXPECT_EQ(run.files.opened, 1);  // the group file only
  EXPECT_TRUE(run.viewer.opened.empty());
}

// Regression: a temporary folder that is gone, or that the system could not
// name, handed the run 260 spaces (or the root of drive C:) as its report.
// Now the user is told of the folder, and no run starts.
TEST(DispatchTest, NoReportFileInTheTemporaryFolderStartsNoRun) {
  // Two ways to fail: a folder is named but no file can be made in it, or no folder is named at
  // all. The first path ends in a NUL character, which must not show up in the message.
  struct Case {
    std::optional<std::string> temp_path;
    bool refuse_files;
    std::string text;
  };
  const std::vector<Case> cases = {
      {std::string("C:\\Gone\\") + '\0', true,
       "Cannot make a report file in the temporary folder:\r\nC:\\Gone\\"},
      {std::nullopt, false,
       "Cannot make a report file in the temporary folder:\r\n"
       "(the system names no temporary folder)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeRun run;
    AddSelectableFiles(run);
    Select(run, {Mode::kVisualBasic, FileKind::kVbProject, "C:\\Work\\App.vbp"});
    run.temp.temp_path = c.temp_path;
    run.temp.refuse_files = c.refuse_files;
    StartRun(run.engine);
    // One message, and an assertion because the lines below index it.
    ASSERT_EQ(run.window.messages.size(), 1u);
    EXPECT_EQ(run.window.messages[0].title, "Temporary folder");
    EXPECT_EQ(run.window.messages[0].text, c.text);
    EXPECT_EQ(run.window.messages[0].icon, MessageIcon::kCritical);
    // The report file is settled before any input is touched, so a failure here costs no reading
    // and leaves nothing written.
    EXPECT_EQ(run.files.opened, 0);  // the project was never read
    EXPECT_EQ(run.files.writes, 0);
    EXPECT_TRUE(run.viewer.opened.empty());
    EXPECT_TRUE(run.state.aborted);
  }
}

TEST(DispatchTest, RunSelectionWritesTheGivenReportAndOpensNothing) {
  FakeRun run;
  AddSelectableFiles(run);
  Select(run, {Mode::kC, FileKind::kDspProject, "C:\\Work\\App.dsp"});
  // The caller supplies the report's path, so no temporary file is made, and the pointer is left
  // for the caller to see to.
  RunSelection(run.engine, "C:\\Out\\App.txt");
  EXPECT_EQ(run.files.Content("C:\\Out\\App.txt"),
            GoldenOpening("C:\\Work\\App.dsp", "   DSP Name:  C:\\Work\\App.dsp") +
                GoldenCBlock("C:\\Work\\a.c", "                   3") +
                GoldenClosing("                   3"));
  EXPECT_TRUE(run.temp.created.empty());
  EXPECT_TRUE(run.viewer.opened.empty());
  EXPECT_EQ(run.window.default_pointer_calls, 0);
}

// The path is quoted in every case, not only when it holds blanks. Unquoted, the second path would
// break apart at its blanks, and "/p" would look like a switch instead of a file name.
TEST(DispatchTest, ViewerCommandLineQuotesThePath) {
  struct Case {
    std::string path;
    std::string command_line;
  };
  const std::vector<Case> cases = {
      {"C:\\Temp\\qv_1A2B.tmp", "notepad.exe \"C:\\Temp\\qv_1A2B.tmp\""},
      {"C:\\Documents and Settings\\Al\\Local Settings\\Temp\\qv1.tmp",
       "notepad.exe \"C:\\Documents and Settings\\Al\\Local Settings\\Temp\\qv1.tmp\""},
      {"/p", "notepad.exe \"/p\""},
  };
  for (const Case& c : cases) EXPECT_EQ(NotepadCommandLine(c.path), c.command_line);
}

}  // namespace
}  // namespace quorvik::testing
