// The Developer Studio workspace (.dsw): its project lines and its report,
// laid out as a group's.
#include "run/project_list_runs.h"

#include "projects/workspace_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "run/report_format.h"
#include "tests/common/fake_platform.h"
#include "tests/common/project_fixture.h"

namespace quorvik::testing {
namespace {

// The pointer RowOfKind gives is followed without a check, so the table of file kinds must hold a
// row for kDswWorkspace.
const FileKindRow& Workspace() { return *RowOfKind(FileKind::kDswWorkspace); }

const std::string kWorkspace = "C:\\Work\\Tools\\Tools.dsw";
const std::string kTools = "C:\\Work\\Tools\\";
const std::string kReport = "C:\\Temp\\rep1.tmp";

// The entry is what follows the "=" after the project's name, without its quotes. An unquoted
// entry ends before " - Package Owner", while a quoted one may hold " - " itself, as "lib -
// old.dsp" does. The keyword is known in small letters and after tabs and spaces. Another kind of
// line, a missing entry and a quote left open give an empty answer.
TEST(WorkspaceReader, ProjectLinesNameTheirFileQuotedOrNot) {
  struct Case {
    const char* line;
    const char* entry;
  } cases[] = {
      {"Project: \"zlib\"=\".\\zlib.dsp\" - Package Owner=<4>", ".\\zlib.dsp"},
      {"Project: zlib=.\\zlib.dsp - Package Owner=<4>", ".\\zlib.dsp"},
      {"Project: \"my lib\"=\"..\\My Files\\lib - old.dsp\" - Package Owner=<4>",
       "..\\My Files\\lib - old.dsp"},
      {"project: \"a=b\"=sub\\a.dsp", "sub\\a.dsp"},  // the name's "=" is not the one
      {"\t  Project: x = x.dsp  ", "x.dsp"},
      {"Project: x=", ""},
      {"Project: \"x\"=\"unclosed.dsp", ""},
      {"Package=<5>", ""},
      {"# Project: x=x.dsp", ""},
      {"Project_Dep_Name zlib", ""},
      {"", ""},
  };
  for (const Case& item : cases)
    EXPECT_EQ(WorkspaceProjectEntry(item.line), item.entry) << item.line;
}

// Puts the workspace into the fake files and makes it the run's chosen file. It must come before
// LoadProjectList, which works from this state.
void SelectWorkspace(FakeRun& run, const std::string& text) {
  run.files.AddFile(kWorkspace, text);
  run.state.mode = Mode::kC;
  run.state.full_path = kWorkspace;
  run.state.file_name = "Tools.dsw";
}

// The workspace names util before core, yet the report must give core first, so the order of the
// lines is not the order of the report.
TEST(WorkspaceRun, ReportHasProjectLinesAndSubTotalsAsAGroupHas) {
  FakeRun run;
  SelectWorkspace(run,
                  CrLf({"Microsoft Developer Studio Workspace File, Format Version 6.00", "",
                        "Project: \"util\"=\".\\util\\util.dsp\" - Package Owner=<4>", "",
                        "Project: \"core\"=core\\core.dsp - Package Owner=<4>", "", "Global:"}));
  // A SOURCE entry counts from the folder of its own project file, so ".\core.c" is found in
  // Tools\core and not beside the workspace.
  run.files.AddFile(kTools + "core\\core.dsp", CrLf({"SOURCE=.\\core.c"}));
  run.files.AddFile(kTools + "core\\core.c", CrLf({"int a;", "int b;", "", "// c"}));
  run.files.AddFile(kTools + "util\\util.dsp", CrLf({"SOURCE=.\\util.c", "SOURCE=.\\util.h"}));
  run.files.AddFile(kTools + "util\\util.c", CrLf({"int u;"}));
  run.files.AddFile(kTools + "util\\util.h", CrLf({"int u;", "int v;", "int w;"}));
  LoadProjectList(run.engine, Workspace());
  ASSERT_FALSE(run.state.aborted);
  ReportProjectList(run.engine, kReport, Workspace());

  // The sources hold only declarations and a comment, so the code lines of a module all go to misc
  // as well as to the total. Blank lines and comments are tallied beside the total and not in it:
  // core.c has four lines and gives 2, 1 and 1.
  auto c_block = [](const std::string& path, int total, int blank, int comments) {
    ModuleTally tally;
    tally.module_name = path;
    tally.total = tally.misc = total;
    tally.blank = blank;
    tally.comments = comments;
    return CModuleBlock(tally, {}, ",");
  };
  const std::string core = kTools + "core\\core.dsp";
  const std::string util = kTools + "util\\util.dsp";
  // The sums run upward: core has 2, util has 1 + 3 = 4, and the closing block has 2 + 4 = 6. The
  // date is fixed text, so the fake run must always give that same moment.
  EXPECT_EQ(run.files.Content(kReport),
            OpeningBlock("Tuesday, 5 Mar 2024  2:07 PM", kWorkspace, "   DSW Name:  ") +
                "   DSP Name:  " + core + "\r\n" + c_block(kTools + "core\\core.c", 2, 1, 1) +
                SubTotalBlock(2, core, ",") + "   DSP Name:  " + util + "\r\n" +
                c_block(kTools + "util\\util.c", 1, 0, 0) +
                c_block(kTools + "util\\util.h", 3, 0, 0) + SubTotalBlock(4, util, ",") +
                ClosingBlock(6, ","));
  EXPECT_TRUE(run.window.messages.empty());
}

// No project file is put into the fake files, so both entries fail, but at different steps: the
// relative one while loading, the rooted one while reporting.
TEST(WorkspaceRun, MissingProjectAndUnreadableWorkspaceTellAsTheGroupDoes) {
  FakeRun run;
  SelectWorkspace(run, CrLf({"Project: \"gone\"=.\\gone.dsp - Package Owner=<4>",
                             "Project: \"abs\"=D:\\Else\\abs.dsp - Package Owner=<4>"}));
  LoadProjectList(run.engine, Workspace());
  // Messages pile up in the window over the whole run: one after loading, two after the report.
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_EQ(run.window.messages[0].title, "File not found");
  EXPECT_EQ(run.window.messages[0].text, "Cannot locate:\r\n" + kTools + "gone.dsp");
  // A rooted entry is taken as written; its reading fails in the report.
  EXPECT_EQ(run.state.projects, std::vector<std::string>{"D:\\Else\\abs.dsp"});
  ReportProjectList(run.engine, kReport, Workspace());
  ASSERT_EQ(run.window.messages.size(), 2u);
  EXPECT_EQ(run.window.messages[1].title, "File I/O errors");
  // Only the end of the message is held fast. The module is empty because the project file itself
  // could not be read, so no module was reached.
  EXPECT_TRUE(run.window.messages[1].text.ends_with("\r\nDSP File: D:\\Else\\abs.dsp\r\nModule: "))
      << run.window.messages[1].text;

  // A second run starts with no messages and no projects, so nothing of the first can hide a
  // failure here.
  FakeRun unreadable;
  SelectWorkspace(unreadable, "");
  unreadable.files.FailReading(kWorkspace, 57, "Device I/O error");
  LoadProjectList(unreadable.engine, Workspace());
  EXPECT_TRUE(unreadable.state.aborted);
  ASSERT_EQ(unreadable.window.messages.size(), 1u);
  // Reading stopped at the workspace, before any project was known, so the project line of the
  // message is empty.
  EXPECT_EQ(unreadable.window.messages[0].text,
            "Error: 57  Device I/O error\r\nDSW File: " + kWorkspace + "\r\nDSP File: ");
}

}  // namespace
}  // namespace quorvik::testing
