// The runner's console: message lines with their control characters
// escaped, and the progress line.
#include "estate/commands/output.h"
#include "tools/console_window.h"
#include "tools/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace quorvik {
namespace {

TEST(Console, ControlCharactersInMessagesAreEscaped) {
  struct Case {
    std::string text;
    std::string line;
  } cases[] = {
      {"Cannot locate:\r\nC:\\a.vbp", "T | Cannot locate: / C:\\a.vbp"},
      {"tab\there", "T | tab\\there"},
      {std::string("nul\0byte", 8), "T | nul\\x00byte"},
      {"\x1b[31mred", "T | \\x1b[31mred"},
      {"bell\x07 del\x7f", "T | bell\\x07 del\\x7f"},
      {"lone\rCR and lone\nLF", "T | lone\\rCR and lone\\nLF"},
      {"caf\xe9 stays", "T | caf\xe9 stays"},
      {"\x1f\x01", "T | \\x1f\\x01"},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(MessageLine({.title = "T", .text = item.text}), item.line) << item.line;
  }
  EXPECT_EQ(MessageLine({.title = "a\x02", .text = ""}), "a\\x02 | ");
}

TEST(Console, ProgressShowsAfterASecondInPlaceAndClearsBeforeAMessage) {
  using Clock = ProgressLine::Clock;
  Clock::time_point now{};
  std::ostringstream errors;
  ProgressLine line(errors, [&] { return now; });
  line.Update({0, 10, 5, 100});
  EXPECT_EQ(errors.str(), "") << "nothing in the first second";
  now += std::chrono::milliseconds(1200);
  line.Update({1, 10, 20, 100});
  EXPECT_EQ(errors.str(), "\rquorvik-report: projects 1 of 10, modules 20 of 100");
  now += std::chrono::milliseconds(10);
  line.Update({1, 10, 21, 100});
  EXPECT_EQ(errors.str().size(), 52u) << "redrawn at most ten times a second";
  now += std::chrono::milliseconds(200);
  line.Update({2, 10, 30, 100});
  EXPECT_TRUE(errors.str().ends_with("\rquorvik-report: projects 2 of 10, modules 30 of 100"));
  errors.str("");
  line.Clear();
  EXPECT_EQ(errors.str(), "\r" + std::string(51, ' ') + "\r");
  errors.str("");
  line.Finish();
  EXPECT_EQ(errors.str(), "") << "nothing left to clear";
}

// Regression: on a terminal the progress line was glued to the first line of
// standard output and stood in the middle of a text report. Whatever is
// written to standard output now clears it first.
TEST(Console, TheProgressLineIsClearedBeforeStandardOutputIsWritten) {
  using Clock = ProgressLine::Clock;
  Clock::time_point now{};
  std::ostringstream terminal;  // standard error and output on one terminal
  ProgressLine line(terminal, [&] { return now; });
  StreamOutput output(terminal, [&line] { line.Clear(); });
  now += std::chrono::milliseconds(1200);
  line.Update({1, 2, 3, 4});
  output.Write("DATE\r\n");
  output.Write("more\r\n");
  output.Finish();
  const std::string drawn = "\rquorvik-report: projects 1 of 2, modules 3 of 4";
  EXPECT_EQ(terminal.str(),
            drawn + "\r" + std::string(drawn.size() - 1, ' ') + "\rDATE\r\nmore\r\n");
}

}  // namespace
}  // namespace quorvik
