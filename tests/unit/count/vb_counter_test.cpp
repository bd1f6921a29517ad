/*
 * Drives the Visual Basic module counter over module text held in memory and checks what it leaves
 * behind: the tally, the grand total, the report block, the messages and the stop flags. Nearly
 * every case goes through one helper that registers the module and an empty report, resets the
 * tally, runs the counter and returns the tally. Each case builds its own FakeRun, so state never
 * carries over, and options, queued answers and stop points must be set before the helper is
 * called. The last test calls the line classifiers directly, without a run.
 */
#include "count/vb_counter.h"
#include "run/module_runs.h"

#include <gtest/gtest.h>

#include "count/vb_classify.h"
#include "run/report_runs.h"
#include "tests/common/fake_platform.h"
#include "tests/common/utf16_text.h"
#include "tests/common/vb_demo.h"

namespace quorvik {
namespace {

using testing::CrLf;
using testing::FakeRun;

// The expected progress label, report block and error text spell this path out, so a change here
// must be made there too.
const std::string kModule = "C:\\Work\\modDemo.bas";
const std::string kReport = "C:\\Temp\\_k1.tmp";

// The worked example: the demo's standard module, of 22 lines.
const std::string kDemoModule = testing::ReadVbDemo(testing::kDemoStandardModule);

// Counts one module as a single-file run does after its opening block.
ModuleTally Count(FakeRun& run, const std::string& content) {
  run.files.AddFile(kModule, content);
  // The report starts out empty, so a later content of "" shows that the counter wrote no block.
  run.files.AddFile(kReport, "");
  ResetModuleTally(run.state);
  CountVBModule(run.engine, kModule, kReport);
  // The tally is returned by value: a caller may alter its copy, as CountAfterHeader does, without
  // touching the run's state.
  return run.state.tally;
}

TEST(CountVBModule, WorkedExampleCountsEveryCategory) {
  FakeRun run;
  const ModuleTally t = Count(run, kDemoModule);
  EXPECT_EQ(t.auto_generated, 1);
  EXPECT_EQ(t.blank, 4);
  EXPECT_EQ(t.comments, 1);
  EXPECT_EQ(t.misc, 6);
  EXPECT_EQ(t.subs, 1);
  EXPECT_EQ(t.functions, 1);
  EXPECT_EQ(t.property_lets, 0);
  EXPECT_EQ(t.property_gets, 1);
  EXPECT_EQ(t.property_sets, 0);
  EXPECT_EQ(t.declares, 1);
  EXPECT_EQ(t.constants, 1);
  EXPECT_EQ(t.types, 0);
  // The total is 6 misc + 1 sub + 1 function + 1 declare + 1 constant = 10. The Property Get
  // heading stays out, and so do the header, blank and comment lines while their options are off.
  // All categories together hold 17 of the 22 lines; the other five fall in none.
  EXPECT_EQ(t.total, 10);
  EXPECT_EQ(run.state.grand_total, 10);
  EXPECT_TRUE(run.window.messages.empty());
  EXPECT_FALSE(run.state.aborted);
}

// A module that Windows saved in UTF-16, in either byte order, counts as
// its text in UTF-8 does, and writes the same block: its blank lines are
// blank and its header the header.
TEST(CountVBModule, AModuleInUtf16CountsAsTheSameTextInUtf8) {
  FakeRun utf8;
  // Both runs need the same options, since the two report blocks are compared as whole texts
  // below.
  utf8.state.include_auto_generated = utf8.state.include_blank = true;
  const ModuleTally expected = Count(utf8, kDemoModule);
  for (bool big_endian : {false, true}) {
    FakeRun run;
    run.state.include_auto_generated = run.state.include_blank = true;
    const ModuleTally t = Count(run, testing::Utf16Text(kDemoModule, big_endian));
    EXPECT_EQ(t.total, expected.total) << big_endian;
    EXPECT_EQ(t.blank, 4);
    EXPECT_EQ(t.auto_generated, 1);
    EXPECT_EQ(t.comments, 1);
    EXPECT_EQ(t.subs, 1);
    EXPECT_EQ(run.files.Content(kReport), utf8.files.Content(kReport));
  }
}

TEST(CountVBModule, WorkedExampleTotalsSixteenWithEveryOptionOn) {
  FakeRun run;
  run.state.include_auto_generated = run.state.include_blank = run.state.include_comments = true;
  // The 10 lines of the default total, plus 1 header line, 4 blank lines and 1 comment line.
  EXPECT_EQ(Count(run, kDemoModule).total, 16);
}

TEST(CountVBModule, ShowsTheShortenedPathOnTheLabelsSecondLine) {
  FakeRun run;
  Count(run, kDemoModule);
  ASSERT_EQ(run.window.progress.size(), 1u);
  EXPECT_EQ(run.window.progress[0], "\r\nC:\\Work\\modDemo.bas");
  EXPECT_EQ(run.state.status, run.window.progress[0]);
}

// Classifies one line met after the header and one code line.
ModuleTally CountAfterHeader(const std::string& line) {
  FakeRun run;
  // The attribute line gives the header an end; without one the whole module would be taken as
  // header. Option Explicit then closes the header, so that a tested line that is itself an
  // attribute line is classified as a comment and does not extend the header.
  ModuleTally tally = Count(run, CrLf({"Attribute VB_Name = \"m\"", "Option Explicit", line}));
  // Takes the helper's own line out again, so that only the tested line shows in the ten
  // categories.
  --tally.misc;  // Option Explicit
  return tally;
}

// Keywords match in any case, but a bare "Sub" or "Rem" with nothing after it is miscellaneous.
// Static is not accepted before a heading, and Friend is accepted before a property but not before
// a constant. Block ends match by their first letters, so "NextIndex = 1" and "Looping = True"
// land in no category, while "End With", "End Select" and "Exit Sub" are miscellaneous.
TEST(CountVBModule, SingleLinesAfterTheHeader) {
  // The order must match the counts array in the loop below, because a kind is compared with an
  // index into it. kNone is 10, one past the last index, so it expects zero in every category.
  enum Kind { kSub, kFunction, kLet, kGet, kSet, kDeclare, kConst, kType, kComment, kMisc, kNone };
  const struct {
    const char* line;
    Kind kind;
  } cases[] = {
      {"sub Main()", kSub},
      {"PRIVATE FUNCTION F() As Long", kFunction},
      {"Friend Property Let Value(ByVal v As Long)", kLet},
      {"Global Property Get G()", kGet},
      {"Public Property Set S(o)", kSet},
      {"Declare Function A Lib \"x\" ()", kDeclare},
      {"Global Const X = 1", kConst},
      {"Private Type T", kType},
      {"Static Sub Main()", kMisc},
      {"Public Static Function F()", kMisc},
      {"Public Enum Colors", kMisc},
      {"'", kComment},
      {"Rem", kMisc},
      {"Rem note", kComment},
      {"Attribute Value.VB_UserMemId = 0", kComment},
      {"Sub", kMisc},
      {"End With", kMisc},
      {"End Select", kMisc},
      {"Exit Sub", kMisc},
      {"Friend Const X = 1", kMisc},
      {"Loop Until i = 10", kNone},
      {"NextIndex = 1", kNone},
      {"Looping = True", kNone},
      {"End Type", kNone},
      {"end if", kNone},
      {"Wend", kNone},
  };
  for (const auto& c : cases) {
    const ModuleTally t = CountAfterHeader(c.line);
    const std::int64_t counts[] = {t.subs,          t.functions, t.property_lets, t.property_gets,
                                   t.property_sets, t.declares,  t.constants,     t.types,
                                   t.comments,      t.misc};
    // Checks all ten categories, so a line counted twice or in the wrong place fails as well as
    // one that is missed.
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(counts[k], k == c.kind ? 1 : 0) << c.line << " category " << k;
    }
    EXPECT_EQ(t.auto_generated, 1) << c.line;
  }
}

TEST(CountVBModule, HeaderOfAFormRunsToTheLastAttributeLine) {
  std::vector<std::string> lines = {"VERSION 5.00"};
  // Two of the 20 form lines are empty, to show that blank lines inside a header are counted as
  // blank.
  for (int i = 0; i < 20; ++i) lines.push_back(i == 4 || i == 9 ? "" : "   Caption = \"x\"");
  for (int i = 0; i < 5; ++i) lines.push_back("Attribute VB_" + std::to_string(i) + " = 0");
  lines.push_back("Option Explicit");
  lines.push_back("Attribute X = 1");
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  FakeRun run;
  const ModuleTally t = Count(run, content);
  // One VERSION line, 18 filled form lines and 5 attribute lines make 24; the two empty lines are
  // counted as blank instead.
  EXPECT_EQ(t.auto_generated, 24);
  EXPECT_EQ(t.blank, 2);
  EXPECT_EQ(t.misc, 1);      // Option Explicit, classified normally
  EXPECT_EQ(t.comments, 1);  // a later attribute line is a comment
}

// The first line decides whether there is a header at all. When it is a comment or holds only
// spaces and tabs, the attribute lines after it are counted as comments, which gives the first
// case its 2 comments.
TEST(CountVBModule, FirstLineCommentOrBlankMeansNoHeader) {
  const struct {
    const char* what;
    std::string content;
    std::int64_t comments, blank, misc;
  } cases[] = {
      {"comment first", CrLf({"' header comment", "Attribute VB_Name = \"m\"", "x = 1"}), 2, 0, 1},
      {"blank first", CrLf({"  \t ", "Attribute VB_Name = \"m\""}), 1, 1, 0},
  };
  for (const auto& c : cases) {
    FakeRun run;
    const ModuleTally t = Count(run, c.content);
    EXPECT_EQ(t.auto_generated, 0) << c.what;
    EXPECT_EQ(t.comments, c.comments) << c.what;
    EXPECT_EQ(t.blank, c.blank) << c.what;
    EXPECT_EQ(t.misc, c.misc) << c.what;
  }
}

TEST(CountVBModule, ModuleWithoutAttributeLinesIsHeaderToItsEnd) {
  FakeRun run;
  const ModuleTally t = Count(run, CrLf({"Option Explicit", "Dim a", "", "Sub Main()"}));
  // With no attribute line to end it, the header takes in Option Explicit, Dim a and even the Sub
  // heading; only the empty line is counted apart.
  EXPECT_EQ(t.auto_generated, 3);
  EXPECT_EQ(t.blank, 1);
  EXPECT_EQ(t.subs + t.misc, 0);
}

TEST(CountVBModule, OldVersionAnsweredOkCountsWithoutHeader) {
  FakeRun run;
  // No answer is queued here, and the fake window's reply then lets the count go on as OK does.
  const ModuleTally t = Count(run, CrLf({"VERSION 2.00", "Attribute VB_Name = \"m\"", "x = 1"}));
  ASSERT_EQ(run.window.messages.size(), 1u);
  const Message& m = run.window.messages[0];
  EXPECT_EQ(m.title, "Out of date");
  EXPECT_EQ(m.text, "Cannot accurately process project created with Visual Basic 3.0 or below");
  EXPECT_EQ(m.icon, MessageIcon::kInformation);
  EXPECT_EQ(m.buttons, MessageButtons::kOkCancel);
  // Going on after the message means that no header is looked for, so the version line and the
  // attribute line are classified like ordinary lines.
  EXPECT_EQ(t.auto_generated, 0);
  EXPECT_EQ(t.misc, 2);  // the version line itself and x = 1
  EXPECT_EQ(t.comments, 1);
  EXPECT_FALSE(run.state.aborted);
}

TEST(CountVBModule, OldVersionAnsweredCancelWritesNothingAndAbandons) {
  // The second text is a single line without a line end, so the version check must also work when
  // the file stops right there.
  for (const std::string& content : {CrLf({"version 3.0", "x = 1"}), std::string("Version 2.0")}) {
    FakeRun run;
    // The answer has to be queued before the count, which asks for it while it runs.
    run.window.answers.push_back(MessageAnswer::kCancel);
    Count(run, content);
    EXPECT_TRUE(run.state.stop_requested) << content;
    EXPECT_TRUE(run.state.aborted) << content;
    EXPECT_EQ(run.files.Content(kReport), "") << content;
    EXPECT_EQ(run.state.grand_total, 0) << content;
  }
}

// A line that ends in "_" takes the next line with it, and that next line is counted nowhere. So
// "' more" adds no second comment, and the empty line after "x = 1 _" is not blank. Spaces or tabs
// after the "_" do not stop the continuation: "y)" belongs to the Sub heading.
TEST(CountVBModule, ContinuationLines) {
  const struct {
    const char* what;
    std::string content;
    std::int64_t comments, blank, misc, subs;
  } cases[] = {
      {"continued comment", CrLf({"Attribute A = 1", "' note _", "' more", "x = 1"}), 1, 0, 1, 0},
      {"continued code before a blank line", CrLf({"Attribute A = 1", "x = 1 _", "", "y = 2"}), 0,
       0, 2, 0},
      // "z = 1 _" and "w": a lone "_" ends the continuation.
      {"continued heading with a trailing tab",
       CrLf({"Attribute A = 1", "Sub A(x, _ \t", "y)", "z = 1 _", "_", "w"}), 0, 0, 2, 1},
  };
  for (const auto& c : cases) {
    FakeRun run;
    const ModuleTally t = Count(run, c.content);
    EXPECT_EQ(t.comments, c.comments) << c.what;
    EXPECT_EQ(t.blank, c.blank) << c.what;
    EXPECT_EQ(t.misc, c.misc) << c.what;
    EXPECT_EQ(t.subs, c.subs) << c.what;
  }
}

TEST(CountVBModule, PropertyHeadingsStayOutOfEveryTotal) {
  FakeRun run;
  const ModuleTally t =
      Count(run, CrLf({"Attribute VB_Name = \"m\"", "Property Get P()", "P = 1", "End Property"}));
  EXPECT_EQ(t.property_gets, 1);
  // Only "P = 1" is in the total; the heading has its own count, and "End Property" has none.
  EXPECT_EQ(t.total, 1);
  EXPECT_EQ(run.state.grand_total, 1);
}

// Regression: an empty module used to be a read past the end of the file.
TEST(CountVBModule, EmptyModuleIsCountedWithZerosAndNoMessage) {
  FakeRun run;
  const ModuleTally t = Count(run, "");
  EXPECT_EQ(t.total, 0);
  EXPECT_TRUE(run.window.messages.empty());
  EXPECT_FALSE(run.state.aborted);
  // The whole block is compared, so this also fixes the order, the wording and the column width of
  // the labels, and the "(Not Included)" marks shown while the three options are off.
  EXPECT_EQ(run.files.Content(kReport),
            CrLf({
                "Module Name:  C:\\Work\\modDemo.bas",
                " ",
                "                   0  Total number of lines of code",
                "                   0  Miscellaneous lines of code",
                "                   0  Sub routine headings",
                "                   0  Function routine headings",
                "                   0  Property Let routine headings",
                "                   0  Property Get routine headings",
                "                   0  Property Set routine headings",
                "                   0  API Declare statements",
                "                   0  Constant variables",
                "                   0  Type Structures",
                "                   0  Auto generated lines (Not Included)",
                "                   0  Blank lines (Not Included)",
                "                   0  Comment lines (Not Included)",
                " ",
                " ",
            }));
}

// Regression: a one-line module used to fail in the header scan or leave
// its only code line uncounted.
TEST(CountVBModule, OneLineAndLastLineModulesAreCountedWhole) {
  // A line end closes the last line and does not open another, so the same text with and without
  // it gives the same counts, and "\r\n" alone is one blank line. A lone "\n" ends a line as well.
  // "x = 1" alone counts as header, for no attribute line follows it.
  const struct {
    std::string content;
    std::int64_t auto_generated, misc, blank, comments;
  } cases[] = {
      {"Attribute VB_Name = \"m\"", 1, 0, 0, 0},
      {"Attribute VB_Name = \"m\"\r\n", 1, 0, 0, 0},
      {"x = 1", 1, 0, 0, 0},
      {"", 0, 0, 0, 0},
      {"\r\n", 0, 0, 1, 0},
      {"' only a comment", 0, 0, 0, 1},
      {"Attribute VB_Name = \"m\"\r\nOption Explicit", 1, 1, 0, 0},
      {"Attribute VB_Name = \"m\"\r\nOption Explicit\r\n", 1, 1, 0, 0},
      {"Attribute VB_Name = \"m\"\nOption Explicit\n", 1, 1, 0, 0},
      {"VERSION 5.00\r\nAttribute VB_Name = \"f\"\r\nOption Explicit\r\n", 2, 1, 0, 0},
      {"Option Explicit\r\n\r\n", 1, 0, 1, 0},
  };
  for (const auto& c : cases) {
    FakeRun run;
    const ModuleTally t = Count(run, c.content);
    EXPECT_EQ(t.auto_generated, c.auto_generated) << c.content;
    EXPECT_EQ(t.misc, c.misc) << c.content;
    EXPECT_EQ(t.blank, c.blank) << c.content;
    EXPECT_EQ(t.comments, c.comments) << c.content;
    EXPECT_TRUE(run.window.messages.empty()) << c.content;
    EXPECT_FALSE(run.state.aborted) << c.content;
  }
}

TEST(CountVBModule, StopAtAnyYieldWritesNoBlock) {
  FakeRun probe;
  Count(probe, kDemoModule);
  // An undisturbed run gives the number of yields, so the loop below can stop the count at each of
  // them in turn.
  const long yields = probe.window.yields;
  // Without this check a counter that never yielded would pass, as the loop would have nothing to
  // do.
  ASSERT_GT(yields, 20);
  // The last yield is included: a stop that arrives there must still be noticed before the block
  // is written.
  for (long at = 1; at <= yields; ++at) {
    FakeRun run;
    run.window.stop_at_yield = at;
    Count(run, kDemoModule);
    EXPECT_TRUE(run.state.aborted) << at;
    EXPECT_EQ(run.files.Content(kReport), "") << at;
  }
}

TEST(CountVBModule, CalledWithTheStopSetReadsNothing) {
  FakeRun run;
  // The flag is set before the helper resets the tally, so this also relies on that reset leaving
  // a requested stop in place.
  run.state.stop_requested = true;
  const ModuleTally t = Count(run, kDemoModule);
  EXPECT_EQ(t.misc + t.auto_generated, 0);
  // One file is still opened before the stop takes effect, but no line is counted and the report
  // stays empty.
  EXPECT_EQ(run.files.opened, 1);
  EXPECT_EQ(run.files.Content(kReport), "");
  EXPECT_TRUE(run.state.aborted);
}

TEST(CountVBModule, UnreadableModuleShowsTheErrorAndGoesOn) {
  FakeRun run;
  run.files.AddFile(kModule, "x = 1\r\n");
  // The helper is not used here, because the read failure has to be set up between adding the
  // module and counting it.
  run.files.FailReading(kModule, 70, "Permission denied");
  run.files.AddFile(kReport, "");
  CountVBModule(run.engine, kModule, kReport);
  ASSERT_EQ(run.window.messages.size(), 1u);
  const Message& m = run.window.messages[0];
  EXPECT_EQ(m.title, "File I/O errors");
  EXPECT_EQ(m.text,
            "Error: 70  Permission denied\r\nInput File: C:\\Work\\modDemo.bas\r\n"
            "Output File: C:\\Temp\\_k1.tmp");
  EXPECT_EQ(m.icon, MessageIcon::kCritical);
  EXPECT_EQ(m.buttons, MessageButtons::kOk);
  // The error is shown and the call returns normally; the flag is how a caller learns that the
  // module was not counted.
  EXPECT_TRUE(run.state.aborted);
  EXPECT_EQ(run.files.Content(kReport), "");
}

// Regression: a removed character exactly 24 bytes into a short line's
// cleaned text, past its last kept character, threw out of the header scan
// (first line, header line) and the classifiers, abandoning the run.
TEST(CountVBModule, RemovedCharacterAtColumn24PastTheTextIsNoFailure) {
  // Twelve spaces and a tab: after a text of 12 characters, such as "VERSION 5.00", the tab stands
  // at offset 24. "Begin VB.Form" has 13 characters, so its case uses 11 spaces instead. A change
  // to these texts must keep that sum.
  const std::string tab_at_24 = std::string(12, ' ') + "\t";
  const std::string padding = "x = 1" + std::string(70, ' ');
  const std::string cases[] = {
      CrLf({"VERSION 5.00" + tab_at_24, "Begin VB.Form F", "End", padding}),
      CrLf({"VERSION 5.00", "Begin VB.Form" + std::string(11, ' ') + "\t", "End", padding}),
      CrLf({"Attribute VB_Name = \"m\"", "' notes here" + tab_at_24, padding}),
  };
  for (const std::string& content : cases) {
    FakeRun run;
    Count(run, content);
    EXPECT_TRUE(run.window.messages.empty()) << content;
    EXPECT_FALSE(run.state.aborted) << content;
  }
}

// Regression: memory grew with the longest line. Lines longer than the
// reader's buffer now stream past and count as whole: the first line of a
// header, a heading continued past its end, a comment, trailing spaces.
TEST(CountVBModule, LinesLongerThanTheReadersBufferCountAsWholeLines) {
  const std::string wide(100'000, 'a');
  const std::string spaces(100'000, ' ');
  FakeRun run;
  // Of the eight lines, one is header, one a Sub heading, one a comment, one miscellaneous and one
  // blank. The line after the heading belongs to it, and the "End Sub" and "Next" lines are
  // counted nowhere, the latter although a long word is joined to it.
  const ModuleTally t =
      Count(run, CrLf({"Attribute VB_Name = \"" + wide + "\"",
                       "Private Sub Work(ByVal " + wide + " _", "  ByVal b)", "' " + wide,
                       "x = 1" + spaces + "\t", "End Sub" + spaces, "Next" + wide, spaces}));
  EXPECT_TRUE(run.window.messages.empty());
  EXPECT_EQ(t.auto_generated, 1);
  EXPECT_EQ(t.subs, 1);
  EXPECT_EQ(t.comments, 1);
  EXPECT_EQ(t.misc, 1);
  EXPECT_EQ(t.blank, 1);
  // The Sub heading and "x = 1".
  EXPECT_EQ(t.total, 2);
}

TEST(IsSubHeading, SetsTheContinuationOnlyOnAMatch) {
  bool continued = false;
  // The line does end in "_", but as it is no Sub heading the flag must stay as it was, or a
  // classifier that fails to match would disturb the ones tried after it.
  EXPECT_FALSE(IsSubHeading("Function F( _", continued));
  EXPECT_FALSE(continued);
  EXPECT_TRUE(IsSubHeading("Public Sub S( _", continued));
  EXPECT_TRUE(continued);
  // The flag is still true from the line before, and this heading has no "_". The caller therefore
  // has to clear it before it classifies a new line.
  EXPECT_TRUE(IsSubHeading("Sub T()", continued));
  EXPECT_TRUE(continued);  // never cleared by a classifier
  // A fresh flag, since the one above stays true.
  bool unset = false;
  EXPECT_TRUE(IsFunctionHeading("friend function f()", unset));
  EXPECT_TRUE(IsTrailer("NEXT i"));
  EXPECT_FALSE(IsTrailer("End Enum"));
}

}  // namespace
}  // namespace quorvik
