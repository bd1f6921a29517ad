// The runner's console: message lines with their control characters
// escaped, and the progress line.
#include "tools/console_window.h"
#include "tools/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace quorvik {
namespace {

// A CR LF pair becomes " / ", so a message of several lines stays on one console line, while a
// lone CR or LF is escaped as \r or \n. Bytes from 0x80 up, such as \xe9, pass unchanged.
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
  // The progress line reads this variable through the lambda, so the test moves time by adding to
  // it and never has to sleep.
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
  // The one drawing so far is a carriage return and 51 characters. An unchanged size of 52 shows
  // that the update 10 ms later drew nothing.
  EXPECT_EQ(errors.str().size(), 52u) << "redrawn at most ten times a second";
  now += std::chrono::milliseconds(200);
  line.Update({2, 10, 30, 100});
  EXPECT_TRUE(errors.str().ends_with("\rquorvik-report: projects 2 of 10, modules 30 of 100"));
  errors.str("");
  line.Clear();
  // The 51 blanks cover the drawn text exactly, and the second carriage return leaves the cursor
  // at the start for the message.
  EXPECT_EQ(errors.str(), "\r" + std::string(51, ' ') + "\r");
  errors.str("");
  line.Finish();
  EXPECT_EQ(errors.str(), "") << "nothing left to clear";
}

}  // namespace
}  // namespace quorvik
