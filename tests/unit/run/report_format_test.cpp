/*
 * Pins the text of the line-count report character by character, from single fields up to a whole
 * report. The small tests fix the count field, the date line and the path shortening. The block
 * tests then fix the pieces built from them, and the worked example joins opening, module and
 * closing blocks in the order they appear in a report. Everything is passed in as arguments, the
 * separator, the names of days and months and the counts included, so the expected strings depend
 * on neither the machine's locale nor its clock. Lines end in CR LF, and spaces at their ends
 * count.
 */
#include "run/report_format.h"

#include <gtest/gtest.h>

#include "tests/common/fake_platform.h"

namespace quorvik {
namespace {

// The number is grouped first and then padded on the left, so separators and sign use up the
// width: 1269 becomes "1,269", five characters, and gets five spaces, while -1234 becomes six
// characters and gets four. Grouping starts at 1000, so 999 has no separator, and an empty
// separator leaves the digits ungrouped. Ten is a minimum width, not a maximum.
TEST(CountField, GroupsThousandsAndPadsToTenCharacters) {
  const struct {
    std::int64_t count;
    const char* separator;
    std::string field;
  } cases[] = {
      {0, ",", "         0"},
      {1269, ",", "     1,269"},
      {1234567, ",", " 1,234,567"},
      {999, ",", "       999"},
      {1000, ".", "     1.000"},
      {1234567, "", "   1234567"},
      {1234567890, ",", "1,234,567,890"},    // longer than ten: never cut
      {5000000000LL, ",", "5,000,000,000"},  // beyond 32 bits
      {-1234, ",", "    -1,234"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCountField(c.count, c.separator), c.field);
}

// The fourth number of each time is the day of the week counted from Sunday as 0, and hour and
// minute follow it. Hour 0 shows as 12 AM, 12 stays 12 PM and 14 becomes 2 PM. Minutes take two
// digits, while day and hour are not padded. Two spaces part the date from the time.
TEST(DateLine, FollowsTheLocalesNamesOnTheTwelveHourClock) {
  const LocaleNames us = EnglishUnitedStatesNames();
  const struct {
    LocalTime time;
    std::string line;
  } cases[] = {
      {{2024, 3, 5, 2, 14, 7}, "Tuesday, 5 Mar 2024  2:07 PM"},
      {{2024, 3, 5, 2, 0, 5}, "Tuesday, 5 Mar 2024  12:05 AM"},
      {{2024, 3, 5, 2, 12, 59}, "Tuesday, 5 Mar 2024  12:59 PM"},
      {{1999, 12, 31, 5, 23, 0}, "Friday, 31 Dec 1999  11:00 PM"},
      {{2026, 1, 18, 0, 9, 30}, "Sunday, 18 Jan 2026  9:30 AM"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateLine(c.time, us), c.line);

  // Only the names that this date uses are replaced. Both indexes are 2 for different reasons:
  // days count from Sunday as 0, so 2 is Tuesday, while month 3 is the third entry of a list that
  // starts at 0. The layout and the twelve-hour clock stay the same; only the words change.
  LocaleNames german = us;
  german.day_names[2] = "Dienstag";
  german.month_abbreviations[2] = "Mrz";
  german.am = "vorm.";
  german.pm = "nachm.";
  EXPECT_EQ(FormatDateLine({2024, 3, 5, 2, 14, 7}, german), "Dienstag, 5 Mrz 2024  2:07 nachm.");
}

// Shortening keeps the root, which is a drive or a server name, puts "..." in place of the folders
// after it and keeps the end of the path. The file name is never cut, so a long one still leaves a
// result of more than 50 characters. A file directly in the root has no folder to give up, and a
// path without drive or server is returned unchanged however long it is. Spaces around the path go
// even when it is short enough.
TEST(ShortenPath, WorkedExamples) {
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {"C:\\Work\\Sources\\Ledger.bas", "C:\\Work\\Sources\\Ledger.bas"},
      {"C:\\Projects\\Accounting\\General Ledger\\Posting Engine\\Forms\\frmPostBatch.frm",
       "C:\\...\\Posting Engine\\Forms\\frmPostBatch.frm"},
      {"\\\\fileserver\\teamshare\\Legacy\\Payroll\\Source\\clsEmployee.cls",
       "\\\\fileserver\\...\\Source\\clsEmployee.cls"},
      {"C:\\Archive\\A Source File Whose Own Name Is Far Longer Than Fifty Characters.cpp",
       "C:\\...\\A Source File Whose Own Name Is Far Longer Than Fifty Characters.cpp"},
      {"C:\\AVeryLongModuleFileNameThatSitsInTheRootOfTheDrive.bas",
       "C:\\AVeryLongModuleFileNameThatSitsInTheRootOfTheDrive.bas"},
      {"Projects\\Accounting\\General Ledger\\Posting Engine\\Forms\\frmPostBatch.frm",
       "Projects\\Accounting\\General Ledger\\Posting Engine\\Forms\\frmPostBatch.frm"},
      {"   C:\\Work\\a.bas  ", "C:\\Work\\a.bas"},
      // One-character folders at the front of the remainder go with the next.
      {"C:\\a\\b\\Folder Number One\\Folder Number Two\\Folder Three\\file.bas",
       "C:\\...\\Folder Number Two\\Folder Three\\file.bas"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenPath(c.path, 50), c.shown) << c.path;
}

// The limit is inclusive. "C:\Folder\" is 10 characters and ".bas" is 4, so 36 x's make exactly 50
// and the path stays whole. One more x makes 51, and the folder gives way to "...", which leaves 7
// + 37 + 4 = 48 characters.
TEST(ShortenPath, FiftyCharactersStayFiftyOneLoseTheirFirstFolder) {
  const std::string fifty = "C:\\Folder\\" + std::string(36, 'x') + ".bas";
  ASSERT_EQ(fifty.size(), 50u);
  EXPECT_EQ(ShortenPath(fifty, 50), fifty);
  const std::string fifty_one = "C:\\Folder\\" + std::string(37, 'x') + ".bas";
  EXPECT_EQ(ShortenPath(fifty_one, 50), "C:\\...\\" + std::string(37, 'x') + ".bas");
  const std::string relative(80, 'r');
  EXPECT_EQ(ShortenPath(relative, 50), relative);
}

// The space after "project" and the last line of a single space are part of the format, so an
// editor or a cleanup that trims line ends breaks this test. The ten dashes stand exactly over the
// ten-character count field. ProjectLine adds only the line break to the label and the path; this
// path is short enough to stay whole.
TEST(ReportBlocks, SubTotalBlockKeepsItsTrailingSpaceAndIndent) {
  EXPECT_EQ(SubTotalBlock(1269, "C:\\Work\\Inventory\\Inventory.vbp", ","),
            testing::CrLf({"          ----------", "               1,269  Sub-total for project ",
                           "                      C:\\Work\\Inventory\\Inventory.vbp", " "}));
  EXPECT_EQ(ProjectLine("C:\\Work\\Inventory\\Inventory.vbp", "   VBP Name:  "),
            "   VBP Name:  C:\\Work\\Inventory\\Inventory.vbp\r\n");
}

// The same path appears twice with different treatment. The line under the heading shows all 66
// characters, while the name line goes through the shortening and comes out at exactly 50: 7 for
// "C:\...\" and 43 for the rest.
TEST(ReportBlocks, OpeningBlockShowsThePathWholeAndTheNameLineShortened) {
  const std::string path =
      "C:\\Projects\\Accounting\\General Ledger\\Posting Engine\\Forms\\App.vbp";
  // These six lines are common to both calls. An empty label leaves the name line out altogether
  // instead of printing it without a label.
  const std::string six =
      testing::CrLf({"DATE", "-----------------------------------------------------------------",
                     "Lines of Code Report on", path,
                     "-----------------------------------------------------------------", " "});
  EXPECT_EQ(OpeningBlock("DATE", path, ""), six);
  EXPECT_EQ(OpeningBlock("DATE", path, "   VBP Name:  "),
            six + "   VBP Name:  C:\\...\\General Ledger\\Posting Engine\\Forms\\App.vbp\r\n");
}

// Builds a tally from positional arguments in the order in which the Visual Basic block prints its
// lines. All the counts have the same type, so two swapped arguments still compile and show up
// only as wrong numbers in the expected text. Nothing is added up here: the total is whatever the
// caller passes.
ModuleTally Tally(std::string path, std::int64_t total, std::int64_t misc, std::int64_t subs,
                  std::int64_t functions, std::int64_t lets, std::int64_t gets, std::int64_t sets,
                  std::int64_t declares, std::int64_t constants, std::int64_t types,
                  std::int64_t auto_generated, std::int64_t blank, std::int64_t comments) {
  ModuleTally t;
  t.module_name = std::move(path);
  t.total = total;
  t.misc = misc;
  t.subs = subs;
  t.functions = functions;
  t.property_lets = lets;
  t.property_gets = gets;
  t.property_sets = sets;
  t.declares = declares;
  t.constants = constants;
  t.types = types;
  t.auto_generated = auto_generated;
  t.blank = blank;
  t.comments = comments;
  return t;
}

// The worked example: a project of two modules, only blank lines included.
TEST(ReportBlocks, WorkedExampleReportLineByLine) {
  // Only blank lines count towards a total here. For frmStock.frm that gives 1046 + 24 + 6 + 9 +
  // 57 = 1142, with the 42 generated and 63 comment lines left out. The closing block is handed
  // 1269, which is 1142 + 127, because the block functions print the totals they get and keep no
  // running sum.
  const Inclusion blank_only{.auto_generated = false, .blank = true, .comments = false};
  const std::string report =
      OpeningBlock(FormatDateLine({2024, 3, 5, 2, 14, 7}, EnglishUnitedStatesNames()),
                   "C:\\Work\\Inventory\\Inventory.vbp", "   VBP Name:  ") +
      VBModuleBlock(Tally("C:\\Work\\Inventory\\frmStock.frm", 1142, 1046, 24, 6, 0, 0, 0, 0, 9, 0,
                          42, 57, 63),
                    blank_only, ",") +
      VBModuleBlock(
          Tally("C:\\Work\\Inventory\\modStock.bas", 127, 88, 3, 7, 2, 2, 0, 4, 11, 2, 1, 12, 21),
          blank_only, ",") +
      ClosingBlock(1269, ",");
  // A kind that is left out of the total still shows its own count, and only the words in brackets
  // change. Kinds with a count of zero keep their line, so each Visual Basic module block has the
  // same number of lines. Two lines of a single space end each module block and part it from what
  // follows.
  EXPECT_EQ(report, testing::CrLf({
                        "Tuesday, 5 Mar 2024  2:07 PM",
                        "-----------------------------------------------------------------",
                        "Lines of Code Report on",
                        "C:\\Work\\Inventory\\Inventory.vbp",
                        "-----------------------------------------------------------------",
                        " ",
                        "   VBP Name:  C:\\Work\\Inventory\\Inventory.vbp",
                        "Module Name:  C:\\Work\\Inventory\\frmStock.frm",
                        " ",
                        "               1,142  Total number of lines of code",
                        "               1,046  Miscellaneous lines of code",
                        "                  24  Sub routine headings",
                        "                   6  Function routine headings",
                        "                   0  Property Let routine headings",
                        "                   0  Property Get routine headings",
                        "                   0  Property Set routine headings",
                        "                   0  API Declare statements",
                        "                   9  Constant variables",
                        "                   0  Type Structures",
                        "                  42  Auto generated lines (Not Included)",
                        "                  57  Blank lines (Included)",
                        "                  63  Comment lines (Not Included)",
                        " ",
                        " ",
                        "Module Name:  C:\\Work\\Inventory\\modStock.bas",
                        " ",
                        "                 127  Total number of lines of code",
                        "                  88  Miscellaneous lines of code",
                        "                   3  Sub routine headings",
                        "                   7  Function routine headings",
                        "                   2  Property Let routine headings",
                        "                   2  Property Get routine headings",
                        "                   0  Property Set routine headings",
                        "                   4  API Declare statements",
                        "                  11  Constant variables",
                        "                   2  Type Structures",
                        "                   1  Auto generated lines (Not Included)",
                        "                  12  Blank lines (Included)",
                        "                  21  Comment lines (Not Included)",
                        " ",
                        " ",
                        "          ==========",
                        "               1,269  Total number of lines of code",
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
}

// The C block has no auto-generated line, whatever the option; a count
// longer than its field pushes the label right.
TEST(ReportBlocks, CModuleBlockWithEveryOptionOnAndALongCount) {
  const Inclusion every{.auto_generated = true, .blank = true, .comments = true};
  EXPECT_EQ(CModuleBlock(Tally("C:\\Work\\big.c", 1234567890, 1234567000, 0, 0, 0, 0, 0, 0, 0, 0, 5,
                               400, 490),
                         every, "."),
            testing::CrLf({
                "Module Name:  C:\\Work\\big.c",
                " ",
                "          1.234.567.890  Total number of lines of code",
                "          1.234.567.000  Miscellaneous lines of code",
                "                 400  Blank lines (Included)",
                "                 490  Comment lines (Included)",
                " ",
                " ",
            }));
}

}  // namespace
}  // namespace quorvik
