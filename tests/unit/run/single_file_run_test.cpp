/*
 * Runs the report for one source file from start to end on fake files and a fake window, and
 * compares the whole output. Each test puts the input and the mode into the run's state, calls
 * ReportSingleFile or WriteReportFooter and then looks at the report's content, the messages and
 * the aborted flag. The golden texts cover both counters. The other tests fix what remains in the
 * report when writing, reading or the user's stop ends a run early.
 */
#include <gtest/gtest.h>

#include "run/report_runs.h"
#include "tests/common/fake_platform.h"
#include "tests/common/golden_report.h"

namespace quorvik {
namespace {

using testing::CrLf;
using testing::FakeRun;
using testing::GoldenClosing;
using testing::GoldenOpening;

const std::string kReport = "C:\\Temp\\_k1.tmp";

// Counts line ends, not lines: "a\r\nb" gives 1, since the text after the last CR LF is left out.
// The search resumes two characters on, past the pair just found.
std::size_t LineCount(const std::string& text) {
  std::size_t lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lines;
  return lines;
}

// ReportSingleFile takes only the engine and the report path, so its input has to be in the state
// before the call. Options such as include_blank are set by the tests that need them.
void Select(FakeRun& run, const std::string& path, const std::string& content, bool vb) {
  run.files.AddFile(path, content);
  run.state.full_path = path;
  run.state.mode = vb ? Mode::kVisualBasic : Mode::kC;
}

// Of the eleven lines, "End Type" and "End Function" are not counted at all. The total of 7 is 3
// miscellaneous, 1 function, 1 constant, 1 type and 1 blank line; the Attribute line and the
// comment are reported but not included.
TEST(ReportSingleFile, VisualBasicModuleGoldenReport) {
  FakeRun run;
  Select(run, "C:\\Work\\modStock.bas",
         CrLf({"Attribute VB_Name = \"modStock\"", "Option Explicit", "", "' Stock levels",
               "Public Const MAX_STOCK = 1000", "Public Type Item", "  Qty As Long", "End Type",
               "Public Function Count() As Long", "  Count = 1", "End Function"}),
         true);
  run.state.include_blank = true;
  ReportSingleFile(run.engine, kReport);
  const std::string expected =
      GoldenOpening("C:\\Work\\modStock.bas") +
      CrLf({"Module Name:  C:\\Work\\modStock.bas", " ",
            "                   7  Total number of lines of code",
            "                   3  Miscellaneous lines of code",
            "                   0  Sub routine headings",
            "                   1  Function routine headings",
            "                   0  Property Let routine headings",
            "                   0  Property Get routine headings",
            "                   0  Property Set routine headings",
            "                   0  API Declare statements",
            "                   1  Constant variables", "                   1  Type Structures",
            "                   1  Auto generated lines (Not Included)",
            "                   1  Blank lines (Included)",
            "                   1  Comment lines (Not Included)", " ", " "}) +
      GoldenClosing("                   7");
  EXPECT_EQ(run.files.Content(kReport), expected);
  // Guards the golden text itself: the opening has 6 lines, the module block 17 and the closing
  // 15.
  EXPECT_EQ(LineCount(expected), 38u);
  EXPECT_FALSE(run.state.aborted);
  EXPECT_TRUE(run.window.messages.empty());
}

// The two lines that hold only a brace count as nothing. The total of 3 is 2 miscellaneous lines
// and the comment; the blank line is shown but not included. The C block has 8 lines, hence 29
// instead of 38.
TEST(ReportSingleFile, CSourceGoldenReport) {
  FakeRun run;
  Select(run, "C:\\Work\\main.c",
         CrLf({"/* entry */", "int main(void)", "{", "", "  return 0;", "}"}), false);
  run.state.include_comments = true;
  ReportSingleFile(run.engine, kReport);
  const std::string expected = GoldenOpening("C:\\Work\\main.c") +
                               CrLf({"Module Name:  C:\\Work\\main.c", " ",
                                     "                   3  Total number of lines of code",
                                     "                   2  Miscellaneous lines of code",
                                     "                   1  Blank lines (Not Included)",
                                     "                   1  Comment lines (Included)", " ", " "}) +
                               GoldenClosing("                   3");
  EXPECT_EQ(run.files.Content(kReport), expected);
  EXPECT_EQ(LineCount(expected), 29u);
}

// The report is opened before the source, so a missing folder ends the run with no input file
// opened. The message names both files.
TEST(ReportSingleFile, ReportFolderMissingCountsNothing) {
  FakeRun run;
  Select(run, "C:\\Work\\a.bas", "x = 1\r\n", true);
  run.files.FailWritingIn("C:\\Gone");
  ReportSingleFile(run.engine, "C:\\Gone\\_k1.tmp");
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_EQ(run.window.messages[0].title, "File I/O errors");
  EXPECT_EQ(run.window.messages[0].text,
            "Error: 76  Path not found\r\nInput File: C:\\Work\\a.bas\r\n"
            "Output File: C:\\Gone\\_k1.tmp");
  EXPECT_EQ(run.files.opened, 0);
  EXPECT_TRUE(run.state.aborted);
}

// A read error does not stop the report from being completed: the module block is missing, and the
// closing block shows a total of 0. The flag still marks the run as aborted.
TEST(ReportSingleFile, CounterFailureStillAppendsTheClosingBlock) {
  FakeRun run;
  Select(run, "C:\\Work\\a.bas", "x = 1\r\n", true);
  run.files.FailReading("C:\\Work\\a.bas", 57, "Device I/O error");
  ReportSingleFile(run.engine, kReport);
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_EQ(run.files.Content(kReport),
            GoldenOpening("C:\\Work\\a.bas") + GoldenClosing("                   0"));
  EXPECT_TRUE(run.state.aborted);
}

// Unlike a read error, a stop leaves out the closing block. The opening block was already written
// and stays in the file.
TEST(ReportSingleFile, StopWhileCountingEndsWithoutClosingBlock) {
  for (bool vb : {true, false}) {
    FakeRun run;
    Select(run, "C:\\Work\\a.src", CrLf({"Attribute A = 1", "x = 1", "y = 2", "z = 3"}), vb);
    run.window.stop_at_yield = 3;
    ReportSingleFile(run.engine, kReport);
    const std::string content = *run.files.Content(kReport);
    EXPECT_TRUE(content.starts_with(GoldenOpening("C:\\Work\\a.src"))) << vb;
    EXPECT_EQ(content.find("=========="), std::string::npos) << vb;
    // The Visual Basic counter writes nothing more; the C counter appends
    // the lines it read.
    EXPECT_EQ(content.find("Module Name:") != std::string::npos, !vb) << vb;
    EXPECT_TRUE(run.state.aborted);
  }
}

// The footer takes its total from the state, and appending must also work when no report exists
// yet.
TEST(WriteReportFooter, CreatesTheFileWhenThereIsNone) {
  FakeRun run;
  run.state.grand_total = 1234567;
  WriteReportFooter(run.engine, "C:\\Temp\\new.tmp");
  EXPECT_EQ(run.files.Content("C:\\Temp\\new.tmp"), GoldenClosing("           1,234,567"));
}

// The footer has no input file, so its message carries a single "File:" line in place of the input
// and output pair.
TEST(WriteReportFooter, FailureNamesTheFile) {
  FakeRun run;
  run.files.FailWritingIn("C:\\Gone");
  WriteReportFooter(run.engine, "C:\\Gone\\r.tmp");
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_EQ(run.window.messages[0].text, "Error: 76  Path not found\r\nFile: C:\\Gone\\r.tmp");
  EXPECT_TRUE(run.state.aborted);
}

TEST(ReportSingleFile, RunsEndWithABoundaryYield) {
  FakeRun run;
  Select(run, "C:\\Work\\a.c", "x;\r\n", false);
  ReportSingleFile(run.engine, kReport);
  EXPECT_EQ(run.window.boundary_yields, 1);
}

}  // namespace
}  // namespace quorvik
