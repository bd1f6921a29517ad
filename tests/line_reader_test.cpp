/*
 * Checks how file content is cut into lines and how a raw line is cleaned. ReadAll puts the
 * content into a fake file system, reads it through a LineReader and returns the lines, so a case
 * is just content and expected lines. The same content is read with several chunk sizes and a
 * buffer of 16, because the result must not depend on where the data happens to be split.
 * CleanLine is tested on its own, from string to string.
 */
#include "support/line_reader.h"

#include <gtest/gtest.h>

#include "support/clean_line.h"
#include "tests/fake_platform.h"

namespace quorvik {
namespace {

using testing::FakeFileSystem;

std::vector<std::string> ReadAll(const std::string& content, std::size_t chunk,
                                 std::size_t buffer) {
  FakeFileSystem files;
  files.chunk = chunk;
  files.AddFile("C:\\a.bas", content);
  LineReader reader(files.OpenForReading("C:\\a.bas"), buffer);
  std::vector<std::string> lines;
  // A string_view owns nothing, so each line is copied into the list before the next ReadLine can
  // change the bytes behind it.
  std::string_view line;
  while (reader.ReadLine(line)) lines.emplace_back(line);
  EXPECT_TRUE(reader.AtEnd());
  return lines;
}

struct LineEndCase {
  const char* name;
  std::string content;
  std::vector<std::string> lines;
};

// CR LF is one line end, and a CR or LF alone is one too, so "a\r\r\nb" gives "a", "" and "b". A
// line end at the very end of the file starts no further empty line.
TEST(LineReader, EveryLineEndEndsALine) {
  const LineEndCase cases[] = {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lf", "a\nb\n", {"a", "b"}},
      {"lone cr", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"last line without line end", "a\r\nb", {"a", "b"}},
      {"empty lines kept", "\r\n\r\nx\r\n\n", {"", "", "x", ""}},
      {"cr cr lf is two lines", "a\r\r\nb", {"a", "", "b"}},
      {"empty file", "", {}},
      {"only a line end", "\r\n", {""}},
      {"byte-order mark skipped",
       "\xEF\xBB\xBF"
       "a\r\nb",
       {"a", "b"}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"byte-order mark only at the start",
       "a\r\n\xEF\xBB\xBF"
       "b",
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
  };
  for (const LineEndCase& c : cases) {
    // Chunks of 1, 2 and 3 are there to split a CR LF pair and the three-byte mark at different
    // places; the last size is larger than any content here.
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1 << 20}}) {
      EXPECT_EQ(ReadAll(c.content, chunk, 16), c.lines) << c.name << ", chunk " << chunk;
    }
  }
}

TEST(LineReader, LinesLongerThanTheBufferArriveWhole) {
  const std::string long_line(1000, 'x');
  const std::string content = long_line + "\r\n" + "y\r" + long_line;
  for (std::size_t chunk : {std::size_t{7}, std::size_t{1 << 20}}) {
    // With a buffer of 16, a line of 1000 characters must be put together from many pieces, both
    // at the start of the file and at its end, where no line end closes it.
    EXPECT_EQ(ReadAll(content, chunk, 16), (std::vector<std::string>{long_line, "y", long_line}));
  }
}

TEST(LineReader, AtEndIsTrueAfterTheLastLineAndKeepsThatLine) {
  FakeFileSystem files;
  files.chunk = 1;
  files.AddFile("C:\\a.bas", "first\r\nlast\r\n");
  LineReader reader(files.OpenForReading("C:\\a.bas"), 16);
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "last");
  // The answer is already true here, before any ReadLine has failed, although a CR LF follows the
  // last line.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));
}

struct CleanCase {
  std::string raw;
  std::string cleaned;
};

// The order matters: quotes go first, so the spaces inside "\" padded \"" become outer spaces and
// are trimmed as well. A tab is removed and not turned into a space, so "a\tb" becomes "ab". Bytes
// from 0x7F up stay.
TEST(CleanLine, RemovesControlCharactersAndQuotesThenTrimsSpaces) {
  const CleanCase cases[] = {
      {"  Dim a As Long  ", "Dim a As Long"},
      {"\t\tx = 1\t", "x = 1"},
      {" \t \t ", ""},
      {"", ""},
      {"MsgBox \"Hello, world\"", "MsgBox Hello, world"},
      {"\" padded \"", "padded"},
      {"a\tb", "ab"},
      {"a \t b", "a  b"},
      {"x = \"\" _ \t", "x =  _"},
      {std::string("a\0b", 3), "ab"},
      {"\x7F\x80\xFF", "\x7F\x80\xFF"},
      {"#include \"demo.h\"", "#include demo.h"},
      {"0123456789abcdef\x1f"
       "0123456789abcdef",
       "0123456789abcdef0123456789abcdef"},
  };
  for (const CleanCase& c : cases) {
    EXPECT_EQ(CleanLine(c.raw), c.cleaned) << "raw: " << c.raw;
  }
}

}  // namespace
}  // namespace quorvik
