/*
 * Checks the pieces of text from which the report is built: number fields, the date line,
 * shortened paths and the blocks around them. All the functions take their separator, names or
 * width as arguments, so the expected texts do not depend on the machine's regional settings. The
 * blocks are compared with their line ends and trailing spaces, because the layout counts to the
 * character.
 */
#include "run/report_format.h"

#include <gtest/gtest.h>

#include "tests/fake_platform.h"

namespace quorvik {
namespace {

// Ten is a minimum width: "1,269" gets five spaces in front, and a longer number is written whole
// and pushes the column out. The sign counts toward the width, so "-1,234" gets four. An empty
// separator turns grouping off.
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

TEST(DateLine, FollowsTheLocalesNamesOnTheTwelveHourClock) {
  const LocaleNames us = EnglishUnitedStatesNames();
  const struct {
    // The fields are year, month, day, weekday counted from Sunday as 0, hour and minute. The
    // weekday is taken as given: {2024, 3, 5, 2, 14, 7} has weekday 2, Tuesday, and hour 14 shown
    // as 2 PM. Hours 0 and 12 both show as 12, and only the minute is padded to two digits.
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

  LocaleNames german = us;
  // Index 2 is Tuesday here, but in the next line it is March: weekdays come numbered from 0,
  // months from 1, so the month needs one taken off.
  german.day_names[2] = "Dienstag";
  german.month_abbreviations[2] = "Mrz";
  german.am = "vorm.";
  german.pm = "nachm.";
  EXPECT_EQ(FormatDateLine({2024, 3, 5, 2, 14, 7}, german), "Dienstag, 5 Mrz 2024  2:07 nachm.");
}

// Whole folders after the drive or server give way to "...". The file name is never cut, even if
// the result stays longer than fifty. A path that starts with neither drive nor server comes back
// unshortened, and so does a long name directly in the root, where there is no folder to drop.
// Outer spaces are removed.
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

TEST(ShortenPath, FiftyCharactersStayFiftyOneLoseTheirFirstFolder) {
  const std::string fifty = "C:\\Folder\\" + std::string(36, 'x') + ".bas";
  ASSERT_EQ(fifty.size(), 50u);
  EXPECT_EQ(ShortenPath(fifty, 50), fifty);
  const std::string fifty_one = "C:\\Folder\\" + std::string(37, 'x') + ".bas";
  // The path is one character too long: 3 for the drive, 7 for "Folder\\", 37 and 4 for the name
  // make 51. Replacing the folder by "...\\" saves three, which gives 48.
  EXPECT_EQ(ShortenPath(fifty_one, 50), "C:\\...\\" + std::string(37, 'x') + ".bas");
  const std::string relative(80, 'r');
  EXPECT_EQ(ShortenPath(relative, 50), relative);
}

TEST(ReportBlocks, SubTotalBlockKeepsItsTrailingSpaceAndIndent) {
  // The number sits in a ten-character field after ten spaces, so it ends under the last dash of
  // the rule above. The closing line holds one space and is not empty.
  EXPECT_EQ(SubTotalBlock(1269, "C:\\Work\\Inventory\\Inventory.vbp", ","),
            testing::CrLf({"          ----------", "               1,269  Sub-total for project ",
                           "                      C:\\Work\\Inventory\\Inventory.vbp", " "}));
  EXPECT_EQ(ProjectLine("C:\\Work\\Inventory\\Inventory.vbp"),
            "   VBP Name:  C:\\Work\\Inventory\\Inventory.vbp\r\n");
}

TEST(ReportBlocks, OpeningBlockShowsThePathWholeAndTheNameLineShortened) {
  const std::string path =
      "C:\\Projects\\Accounting\\General Ledger\\Posting Engine\\Forms\\App.vbp";
  const std::string six = testing::CrLf(
      {"DATE", std::string(65, '-'), "Lines of Code Report on", path, std::string(65, '-'), " "});
  // An empty label means no name line at all. With a label the path appears twice: whole in the
  // heading, and in the name line cut from 66 characters to exactly 50.
  EXPECT_EQ(OpeningBlock("DATE", path, ""), six);
  EXPECT_EQ(OpeningBlock("DATE", path, kVbpNameLabel),
            six + "   VBP Name:  C:\\...\\General Ledger\\Posting Engine\\Forms\\App.vbp\r\n");
}

}  // namespace
}  // namespace quorvik
