/*
 * Checks that text read through a small buffer gives the same lines, raw or cleaned, however its
 * bytes arrive. A fake file system hands the content over in chunks of a set size, a LineReader
 * with a chosen buffer splits it, and the result is held against a fixed list, against CleanLine
 * run on the raw lines, or against a reader with room for everything. Lines longer than the buffer
 * may keep only parts of their cleaned text, so for them the tests compare answers instead of
 * text. The random tests have fixed seeds, so a failing round comes back on the next run.
 */
#include "support/line_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "support/clean_line.h"
#include "tests/common/fake_platform.h"
#include "tests/common/utf16_text.h"

namespace quorvik {
namespace {

using testing::FakeFileSystem;

// Reads the content to its end through a reader with the given buffer, fed in the given chunks.
// Other tests use its result as the raw lines to clean, so it must give whole lines even where the
// buffer is shorter.
std::vector<std::string> ReadAll(const std::string& content, std::size_t chunk,
                                 std::size_t buffer) {
  FakeFileSystem files;
  files.chunk = chunk;
  files.AddFile("C:\\a.bas", content);
  LineReader reader(files.OpenForReading("C:\\a.bas"), buffer);
  std::vector<std::string> lines;
  // A view owns no text, so each line is copied into the vector before the reader moves on.
  std::string_view line;
  while (reader.ReadLine(line)) lines.emplace_back(line);
  // Once ReadLine has refused, AtEnd must agree, for an empty file too.
  EXPECT_TRUE(reader.AtEnd());
  return lines;
}

struct LineEndCase {
  const char* name;
  std::string content;
  std::vector<std::string> lines;
};

// CR LF is one line end, and a CR or LF alone is one as well, so "a\r\r\nb" holds an empty line
// between its two ends. A line end at the close of the file starts no further line: "a\r\nb\r\n"
// gives two lines, not three.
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
    // Chunks of one byte part every CR from its LF and break the three-byte mark, so the reader
    // has to carry both over from one read to the next. The largest chunk hands over everything at
    // once.
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1 << 20}}) {
      EXPECT_EQ(ReadAll(c.content, chunk, 16), c.lines) << c.name << ", chunk " << chunk;
    }
  }
}

// A file that Windows saved in UTF-16, in either byte order, gives the
// lines of the same text in UTF-8, the mark and every NUL gone, however its
// bytes arrive; cleaned too.
TEST(LineReader, Utf16GivesTheLinesOfTheSameTextInUtf8) {
  // Characters of two, three and four bytes are all here; the last needs a surrogate pair in
  // UTF-16. An empty line, a lone LF and a last line without an end are in it too.
  const std::string utf8 =
      "' caf\xc3\xa9\r\n\r\nx = \"\xe4\xb8\xad\"\r\n\tlast \xf0\x9f\x98\x80\nend";
  const std::vector<std::string> lines = ReadAll(utf8, 1 << 20, 16);
  // These lines are the measure for both byte orders, so a wrong split here ends the test at once.
  ASSERT_EQ(lines.size(), 5u);
  for (bool big_endian : {false, true}) {
    const std::string utf16 = testing::Utf16Text(utf8, big_endian);
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1 << 20}}) {
      EXPECT_EQ(ReadAll(utf16, chunk, 16), lines) << big_endian << ", chunk " << chunk;
      FakeFileSystem files;
      files.chunk = chunk;
      files.AddFile("C:\\a.bas", utf16);
      LineReader reader(files.OpenForReading("C:\\a.bas"), 16);
      std::vector<std::string> cleaned;
      std::string scratch;
      // The longest of these lines has ten bytes in UTF-8, less than the buffer of 16, so each is
      // held whole and its full text may be asked for.
      CleanedLine line;
      while (reader.ReadCleanLine(line)) cleaned.emplace_back(line.Text(scratch));
      std::vector<std::string> expected;
      for (const std::string& each : lines) expected.push_back(CleanLine(each));
      EXPECT_EQ(cleaned, expected) << big_endian << ", chunk " << chunk;
    }
  }
  // A mark alone is an empty file; a mark later in the file is text.
  EXPECT_EQ(ReadAll("\xFF\xFE", 1, 16), std::vector<std::string>{});
  EXPECT_EQ(ReadAll("a\r\n\xFF\xFE", 1, 16), (std::vector<std::string>{"a", "\xFF\xFE"}));
}

// A line of 1000 bytes has to be put together from many fillings of a 16-byte buffer. The short
// "y" between the two shows that nothing of the first long line is left over in the next.
TEST(LineReader, LinesLongerThanTheBufferArriveWhole) {
  const std::string long_line(1000, 'x');
  const std::string content = long_line + "\r\n" + "y\r" + long_line;
  for (std::size_t chunk : {std::size_t{7}, std::size_t{1 << 20}}) {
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
  // One line is still to come, so the end must not be told yet.
  EXPECT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "last");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));
}

// Reading and cleaning in one pass gives what reading, then cleaning, gives,
// whatever the line ends and however the bytes arrive: short lines, and
// lines of one to two windows of 64 bytes, which are cleaned from the masks
// of both windows.
TEST(LineReader, ReadCleanLineEqualsCleanLineOfEveryLine) {
  std::mt19937 random(7);
  // Built from a list of characters, so the NUL is part of the alphabet. A character listed twice
  // is drawn twice as often.
  const std::string short_lines{'a', 'b', ' ', ' ', '\t', '"', '\r', '\n', '\n', '_', '\0'};
  std::string long_lines = "ab  \t\"_";
  // The alphabet has 7 + 80 + 30 + 2 = 119 characters, two of which end a line. So about one
  // character in sixty does, and many lines run past one window of 64 bytes.
  long_lines += std::string(80, 'x') + std::string(30, ' ') + "\r\n";
  for (const std::string& alphabet : {short_lines, long_lines}) {
    for (int round = 0; round < 1500; ++round) {
      std::string content;
      const int length = static_cast<int>(random() % 600);
      for (int i = 0; i < length; ++i) content += alphabet[random() % alphabet.size()];
      const std::size_t chunk = 1 + random() % 300;
      const std::size_t buffer = 16 + random() % 300;

      // A line longer than the buffer is not whole: it answers with its
      // start and its end only.
      auto answers = [](std::string_view text, bool whole) {
        if (whole) return std::string(text);
        // The text must have at least kStreamedTail characters, or the subtraction wraps round and
        // substr throws.
        return std::string(text.substr(0, CleanedLine::kStreamedHead)) + "..." +
               std::string(text.substr(text.size() - CleanedLine::kStreamedTail));
      };
      std::vector<std::string> expected;
      for (const std::string& line : ReadAll(content, chunk, buffer)) {
        const std::string clean = CleanLine(line);
        // A raw line shorter than the buffer is whole. A longer one still counts as whole when its
        // cleaned text fits in kStreamedHead: with a buffer of 16, sixteen spaces clean to nothing
        // and are expected as an empty line.
        expected.push_back(
            answers(clean, line.size() < buffer || clean.size() <= CleanedLine::kStreamedHead));
      }
      FakeFileSystem files;
      files.chunk = chunk;
      files.AddFile("C:\\a.bas", content);
      LineReader reader(files.OpenForReading("C:\\a.bas"), buffer);
      std::vector<std::string> cleaned;
      std::string scratch;
      CleanedLine line;
      while (reader.ReadCleanLine(line)) {
        if (line.whole()) {
          cleaned.emplace_back(line.Text(scratch));
          continue;
        }
        // A streamed line does not give its end as text, only yes or no through EndsWith. So the
        // end is found from the last character backwards, by trying each printable character in
        // front of what is known. That range is enough, as cleaning leaves only printable
        // characters of these alphabets.
        std::string tail;
        for (std::size_t k = CleanedLine::kStreamedTail; k > 0; --k) {
          for (char c = ' '; c <= '~'; ++c) {
            if (line.EndsWith(std::string(1, c) + tail)) {
              tail.insert(tail.begin(), c);
              break;
            }
          }
        }
        // The middle gives the head, and answers() adds three dots and an end of its own. The cut
        // at kStreamedHead + 3 drops that end, and the one found through EndsWith takes its place.
        cleaned.push_back(answers(line.middle(), false).substr(0, CleanedLine::kStreamedHead + 3) +
                          tail);
      }
      EXPECT_EQ(cleaned, expected) << "round " << round;
    }
  }
}

// The parts of a cleaned line that the counters ask for are the parts of
// the cleaned text.
TEST(CleanedLine, PrefixEndAndTextAgreeWithCleanLine) {
  std::mt19937 random(11);
  // Spaces are listed twice to make runs of them likely at both ends. The tab, the quote and \x1f
  // are removed by cleaning, while the high byte \xe9 stays.
  const char alphabet[] = {'a', 'B', ' ', ' ', '\t', '"', '\x1f', '_', '\xe9', '*'};
  for (int round = 0; round < 2000; ++round) {
    std::string raw;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) raw += alphabet[random() % sizeof alphabet];
    const std::string cleaned = CleanLine(raw);
    const CleanedLine line = CleanedLine::Of(raw);
    std::string scratch;
    EXPECT_EQ(line.Text(scratch), cleaned) << raw;
    EXPECT_EQ(line.empty(), cleaned.empty()) << raw;
    for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{9}, std::size_t{21}}) {
      // Room for the longest prefix asked for, 21. A shorter line gives all it has, as substr
      // does.
      char buffer[32];
      EXPECT_EQ(line.Prefix(n, buffer), cleaned.substr(0, n)) << raw << " prefix " << n;
    }
    // Cleaned text is trimmed, so no line can end in "* " and both sides must say no.
    for (std::string_view suffix : {" _", "_", "a", "* "}) {
      EXPECT_EQ(line.EndsWith(suffix), std::string_view(cleaned).ends_with(suffix)) << raw;
    }
  }
}

// What the counters ask of a line, answered by a line the reader holds
// whole and by the same line streamed past in pieces.
void ExpectSameAnswers(const CleanedLine& whole, const CleanedLine& line, const std::string& raw) {
  // Each side has a scratch string of its own. An answer may lie in the scratch it was given, and
  // a shared one could be overwritten by the second call before the two are compared.
  std::string scratch;
  std::string other_scratch;
  EXPECT_EQ(line.empty(), whole.empty()) << raw;
  for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{10},
                        std::size_t{21}, std::size_t{24}}) {
    char buffer[32];
    char other_buffer[32];
    EXPECT_EQ(line.Prefix(n, buffer), whole.Prefix(n, other_buffer)) << raw << " prefix " << n;
  }
  // An empty line has no first character to look at.
  if (!whole.empty()) {
    EXPECT_EQ(line.middle()[0], whole.middle()[0]) << raw;
  }
  // A streamed line need not hold all of its middle, so the sizes are compared only as one or not
  // one.
  EXPECT_EQ(line.middle().size() == 1, whole.middle().size() == 1) << raw;
  for (std::string_view suffix : {" _", "_", "a", "* "}) {
    EXPECT_EQ(line.EndsWith(suffix), whole.EndsWith(suffix)) << raw << " ends " << suffix;
  }
  EXPECT_EQ(line.ContainsCommentClose(scratch), whole.ContainsCommentClose(other_scratch)) << raw;
  EXPECT_EQ(line.AfterFirst(scratch), whole.AfterFirst(other_scratch)) << raw;
  // The full text may be asked only of a line that is held whole.
  if (line.whole()) {
    EXPECT_EQ(line.Text(scratch), whole.Text(other_scratch)) << raw;
  }
}

// A line too long to hold streams past in pieces and keeps only what the
// counters ask of it; its answers are those of the whole line.
TEST(StreamedLine, AnswersAsTheWholeLine) {
  std::mt19937 random(2026);
  const char alphabet[] = {'a', 'B', ' ', ' ', ' ',  '\t', '"',
                           '*', '/', '}', ';', '\'', '_',  '\x01'};
  for (int round = 0; round < 3000; ++round) {
    std::string raw;
    // Every fifth round may reach 399 characters and the others 89, so both short and long lines
    // are streamed.
    const int length = static_cast<int>(random() % (round % 5 == 0 ? 400 : 90));
    for (int i = 0; i < length; ++i) raw += alphabet[random() % sizeof alphabet];
    StreamedLine streamed;
    // Start comes before the first piece and Finish after the last. An empty line gets no piece at
    // all and must still answer.
    streamed.Start();
    for (std::size_t at = 0; at < raw.size();) {
      const std::size_t piece = 1 + random() % 40;
      // The last piece may ask for more than is left; substr cuts it short, and the loop ends once
      // the position has passed the end.
      streamed.Add(std::string_view(raw).substr(at, piece));
      at += piece;
    }
    ExpectSameAnswers(CleanedLine::Of(raw), streamed.Finish(), raw);
  }
}

// Lines far longer than the reader's buffer are streamed, and answer what
// the lines would answer whole.
TEST(LineReader, LinesLongerThanTheBufferAnswerAsTheirWholeText) {
  std::mt19937 random(64);
  const char alphabet[] = {'a', ' ', ' ', '\t', '"', '*', '/', '}', ';', '_', '\r', '\n'};
  for (int round = 0; round < 300; ++round) {
    std::string content;
    const int length = static_cast<int>(random() % 3000);
    for (int i = 0; i < length; ++i) {
      // The two line ends stand last in the alphabet, and seven draws in eight leave them out. So
      // 1/8 of 2/12, about one character in 48, ends a line, while the buffer can be as small as
      // 16.
      content += alphabet[random() % (random() % 8 == 0 ? sizeof alphabet : sizeof alphabet - 2)];
    }
    const std::size_t buffer = 16 + random() % 100;
    FakeFileSystem files;
    files.chunk = 1 + random() % 200;
    files.AddFile("C:\\a.c", content);
    LineReader small(files.OpenForReading("C:\\a.c"), buffer);
    // No content reaches 3000 bytes, so this reader holds every line whole and its answers are the
    // measure for the small one.
    LineReader large(files.OpenForReading("C:\\a.c"), 1 << 16);
    CleanedLine streamed;
    CleanedLine whole;
    for (;;) {
      const bool more = small.ReadCleanLine(streamed);
      // Both readers must run out after the same line, or the comparison would pair up different
      // lines.
      ASSERT_EQ(large.ReadCleanLine(whole), more) << "round " << round;
      if (!more) break;
      ExpectSameAnswers(whole, streamed, content);
    }
  }
}

struct CleanCase {
  std::string raw;
  std::string cleaned;
};

// Control characters and quotes are taken out, not replaced by a space, so "a\tb" becomes "ab".
// Trimming comes after that, so the spaces inside a quoted " padded " go too. Spaces within the
// text stay as they are, and so do the bytes from \x7F up.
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
