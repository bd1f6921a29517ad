/*
 * Checks how C source is counted, at two levels. The ClassifyCLine tests hand over one cleaned
 * line and the in_comment flag that carries an open block comment from line to line. The
 * CountCModule tests run a whole file through a FakeRun, then read back the tally, the grand
 * total, the appended report block and the messages shown. A line ends up as code, comment or
 * blank, or is a brace line that enters none of the three counts.
 */
#include "count/c_counter.h"
#include "run/module_runs.h"

#include <gtest/gtest.h>

#include "tests/common/fake_platform.h"
#include "tests/common/golden_report.h"
#include "tests/common/utf16_text.h"

namespace quorvik {
namespace {

using testing::CrLf;
using testing::FakeRun;

// This path is repeated literally in the expected report blocks and in the expected failure
// message, so a change here has to be made there too.
const std::string kSource = "C:\\Work\\demo.c";
const std::string kReport = "C:\\Temp\\_k1.tmp";

// The worked example: a source file of 13 lines.
const std::string kDemoSource = CrLf({
    "/* demo module",
    "   shows the counting */",
    "#include \"demo.h\"",
    "",
    "struct point {",
    "\tint x;",
    "};",
    "",
    "int twice(int n)",
    "{",
    "    return n * 2; // doubled",
    "}",
    "// end",
});

// Options and the stop flag are set on the run before this call, so the tests rely on
// ResetModuleTally leaving include_blank, include_comments and stop_requested as they are. The
// tally comes back as a copy; grand_total, aborted and the report text have to be read from the
// run itself.
ModuleTally Count(FakeRun& run, const std::string& content) {
  run.files.AddFile(kSource, content);
  run.files.AddFile(kReport, "");
  ResetModuleTally(run.state);
  CountCModule(run.engine, kSource, kReport);
  return run.state.tally;
}

// Of the 13 lines, 3 are comments, 2 blank and 5 code; "};", "{" and "}" go uncounted. Code is
// part of the total whatever the options say, and each option adds its own count: 5, 5 + 2 = 7, 5
// + 3 = 8, and 10 with both. The separate counts stay the same in all four cases.
TEST(CountCModule, WorkedExampleCountsAndTotals) {
  const struct {
    bool blank, comments;
    std::int64_t total;
  } cases[] = {{false, false, 5}, {true, false, 7}, {false, true, 8}, {true, true, 10}};
  for (const auto& c : cases) {
    FakeRun run;
    run.state.include_blank = c.blank;
    run.state.include_comments = c.comments;
    run.state.include_auto_generated = true;  // plays no part in C
    const ModuleTally t = Count(run, kDemoSource);
    EXPECT_EQ(t.comments, 3);
    EXPECT_EQ(t.blank, 2);
    EXPECT_EQ(t.misc, 5);
    EXPECT_EQ(t.total, c.total);
    EXPECT_EQ(run.state.grand_total, c.total);
  }
}

// A source that Windows saved in UTF-16, in either byte order, counts as
// its text in UTF-8 does: its first comment is a comment, its blank lines
// are blank, and its block is the same.
TEST(CountCModule, ASourceInUtf16CountsAsTheSameTextInUtf8) {
  FakeRun utf8;
  const ModuleTally expected = Count(utf8, kDemoSource);
  for (bool big_endian : {false, true}) {
    FakeRun run;
    const ModuleTally t = Count(run, testing::Utf16Text(kDemoSource, big_endian));
    EXPECT_EQ(t.comments, expected.comments) << big_endian;
    EXPECT_EQ(t.blank, 2);
    EXPECT_EQ(t.misc, 5);
    // Comparing the whole report text also catches a difference in the module name, the total or
    // the layout, which the three counts would not show.
    EXPECT_EQ(run.files.Content(kReport), utf8.files.Content(kReport));
  }
}

TEST(ClassifyCLine, SingleLinesOutsideABlockComment) {
  const struct {
    const char* line;
    CLineKind kind;
    bool opens;
  } cases[] = {
      {"x = 1; /* note", CLineKind::kCode, false},
      {"/* a */ int y;", CLineKind::kComment, false},
      {"/*/", CLineKind::kComment, false},
      {"/* open", CLineKind::kComment, true},
      {"*/", CLineKind::kCode, false},
      {"// note", CLineKind::kComment, false},
      {"{", CLineKind::kNotCounted, false},
      {"}", CLineKind::kNotCounted, false},
      {"{ int a;", CLineKind::kCode, false},
      {"};", CLineKind::kNotCounted, false},
      {"} ;", CLineKind::kNotCounted, false},
      {"}'", CLineKind::kNotCounted, false},
      {"} // end of loop", CLineKind::kNotCounted, false},
      {"} /* end */", CLineKind::kNotCounted, false},
      {"} else {", CLineKind::kCode, false},
      {"} while (x);", CLineKind::kCode, false},
      {"#define MAX 10", CLineKind::kCode, false},
      {"*p = 0;", CLineKind::kCode, false},
      {"", CLineKind::kBlank, false},
  };
  for (const auto& c : cases) {
    bool in_comment = false;
    EXPECT_EQ(ClassifyCLine(c.line, in_comment), c.kind) << c.line;
    EXPECT_EQ(in_comment, c.opens) << c.line;
  }
}

TEST(ClassifyCLine, InsideABlockCommentEveryLineIsAComment) {
  bool in_comment = true;
  EXPECT_EQ(ClassifyCLine("", in_comment), CLineKind::kComment);
  EXPECT_EQ(ClassifyCLine("}", in_comment), CLineKind::kComment);
  EXPECT_TRUE(in_comment);
  EXPECT_EQ(ClassifyCLine("end */ x = 1;", in_comment), CLineKind::kComment);
  EXPECT_FALSE(in_comment);
}

TEST(CountCModule, LinesAreClassifiedAsCleaningLeavesThem) {
  FakeRun run;
  const ModuleTally t = Count(run, CrLf({
                                       "  {  ",     // "{": not counted
                                       "\t}\t",     // "}": not counted
                                       " \t ",      // blank
                                       "x;",        // code
                                       "}\t;",      // "};": not counted
                                       "{\t}",      // "{}": code
                                       "/*\topen",  // comment, opens a block
                                       "\t*\"/",    // "*/" once cleaned: closes it
                                       "y;",        // code
                                   }));
  EXPECT_EQ(t.misc, 3);
  EXPECT_EQ(t.blank, 1);
  EXPECT_EQ(t.comments, 2);
}

// Both files go through the same engine, so a comment state kept there between calls would show:
// "int b;" would then be a comment and misc would be 0.
TEST(CountCModule, OpenBlockCommentDoesNotCarryIntoTheNextFile) {
  FakeRun run;
  Count(run, CrLf({"/* never closed", "int a;"}));
  EXPECT_EQ(run.state.tally.comments, 2);
  ResetModuleTally(run.state);
  run.files.AddFile("C:\\Work\\next.c", "int b;\r\n");
  CountCModule(run.engine, "C:\\Work\\next.c", kReport);
  EXPECT_EQ(run.state.tally.misc, 1);
}

// Regression: an empty source file used to be a read past the end.
TEST(CountCModule, EmptyFileGetsABlockOfZerosAndNoMessage) {
  FakeRun run;
  Count(run, "");
  EXPECT_TRUE(run.window.messages.empty());
  EXPECT_FALSE(run.state.aborted);
  EXPECT_EQ(run.files.Content(kReport),
            testing::GoldenCBlock("C:\\Work\\demo.c", "                   0"));
}

// Three lines are read before the stop: two comments and the #include. The partial counts are
// still written as a complete block and added to the grand total; the total is 1 because comments
// are not included here.
TEST(CountCModule, StopMidFileStillAppendsTheLinesRead) {
  FakeRun run;
  run.window.stop_at_yield = 4;  // before the fourth line is read
  const ModuleTally t = Count(run, kDemoSource);
  EXPECT_TRUE(run.state.aborted);
  EXPECT_EQ(t.comments, 2);
  EXPECT_EQ(t.misc, 1);
  EXPECT_EQ(t.total, 1);
  EXPECT_EQ(run.state.grand_total, 1);
  EXPECT_EQ(run.files.Content(kReport), CrLf({
                                            "Module Name:  C:\\Work\\demo.c",
                                            " ",
                                            "                   1  Total number of lines of code",
                                            "                   1  Miscellaneous lines of code",
                                            "                   0  Blank lines (Not Included)",
                                            "                   2  Comment lines (Not Included)",
                                            " ",
                                            " ",
                                        }));
}

TEST(CountCModule, CalledWithTheStopSetAppendsZeros) {
  FakeRun run;
  run.state.stop_requested = true;
  const ModuleTally t = Count(run, kDemoSource);
  EXPECT_EQ(t.misc + t.comments + t.blank, 0);
  EXPECT_EQ(run.files.opened, 1);
  EXPECT_EQ(run.files.Content(kReport),
            testing::GoldenCBlock("C:\\Work\\demo.c", "                   0"));
}

// Regression: a tab, quote or control character standing exactly 24 bytes
// into a short line's cleaned text, past its last kept character, threw
// out of the line cleaning and abandoned the run with "Error: 0".
TEST(CountCModule, RemovedCharacterAtColumn24PastTheTextIsNoFailure) {
  for (const char removed : {'\t', '"', '\x01'}) {
    FakeRun run;
    // The second line has 6 characters, then 19 spaces. Cleaning drops the leading space, so the
    // removed character stands at offset 6 - 1 + 19 = 24. The line after it must still close the
    // block, or "int v = 0;" would be counted as a comment.
    const std::string content = "/*\r\n * abc" + std::string(19, ' ') + removed + "\r\n */\r\n" +
                                "int v = 0;" + std::string(60, ' ') + "\r\n";
    const ModuleTally t = Count(run, content);
    EXPECT_TRUE(run.window.messages.empty()) << int(removed);
    EXPECT_FALSE(run.state.aborted);
    EXPECT_EQ(t.comments, 3);
    EXPECT_EQ(t.misc, 1);
  }
}

// Regression: memory grew with the longest line (twice its length). Lines
// longer than the reader's buffer now stream past and count as whole.
TEST(CountCModule, LinesLongerThanTheReadersBufferCountAsWholeLines) {
  const std::string wide(100'000, 'x');
  const std::string spaces(100'000, ' ');
  FakeRun run;
  // Of the seven lines, three are comments, since "* /" with a space does not close the block. The
  // fourth is a brace line that goes uncounted. In the fourth and the last line, the text that
  // settles the kind comes 100,000 spaces after the brace, so the classification has to survive
  // across buffer refills.
  const ModuleTally t = Count(
      run, CrLf({"/* " + wide, wide + " * / still open", "ends */", "}" + spaces + "\t; // closing",
                 "int a = " + wide + ";", spaces + "\t" + spaces, "}" + spaces + "else {" + wide}));
  EXPECT_TRUE(run.window.messages.empty());
  EXPECT_EQ(t.comments, 3);
  EXPECT_EQ(t.blank, 1);
  EXPECT_EQ(t.misc, 2);  // the code line and "} else {"
}

// The steps of Count are written out here because the write failure must be in place before
// counting starts. The failure is expected to give exactly one message, naming both files, and to
// abort the run.
TEST(CountCModule, ReportThatCannotBeWrittenIsAFailure) {
  FakeRun run;
  run.files.AddFile(kSource, kDemoSource);
  run.files.FailWritingIn("C:\\Temp");
  ResetModuleTally(run.state);
  CountCModule(run.engine, kSource, kReport);
  // This has to be an ASSERT: with no message, the test must end before messages[0] reads past the
  // end of an empty list.
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_EQ(run.window.messages[0].text,
            "Error: 76  Path not found\r\nInput File: C:\\Work\\demo.c\r\n"
            "Output File: C:\\Temp\\_k1.tmp");
  EXPECT_TRUE(run.state.aborted);
}

}  // namespace
}  // namespace quorvik
