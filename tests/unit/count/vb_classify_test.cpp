// The Visual Basic classifier's fast path (first-letter index, four-letter
// gate, folded word compare, lazy cleaning) against the plain rule: clean
// the line, then the first keyword of the table that the line begins with,
// letters compared without regard to case, decides.
#include "count/vb_classify.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/clean_line.h"
#include "support/line_reader.h"
#include "tests/common/fake_platform.h"

namespace quorvik {
namespace {

char FoldLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool BeginsWithNoCase(std::string_view text, std::string_view keyword) {
  if (text.size() < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    if (FoldLetter(text[i]) != FoldLetter(keyword[i])) return false;
  }
  return true;
}

// The plain rule, one keyword after the other.
VBCategory ReferenceCategory(std::string_view raw) {
  const std::string cleaned = CleanLine(raw);
  for (const VBKeyword& keyword : VBKeywords()) {
    if (BeginsWithNoCase(cleaned, keyword.text)) return keyword.category;
  }
  return VBCategory::kNone;
}

// The bytes of a line, those that do not print as \xNN.
std::string Shown(std::string_view line) {
  std::string shown;
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '\\') {
      shown += c;
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  }
  return shown;
}

// Lines that come near the keywords: whole keywords and their starts in
// mixed case, keywords one letter short, letters changed for their
// neighbours in the code table, characters that cleaning removes inside
// and around them, and bytes of 128 and more.
class LineMaker {
 public:
  // Line ends are left out for lines that go through a line reader.
  LineMaker(unsigned seed, bool with_line_ends) : random_(seed), with_line_ends_(with_line_ends) {}

  std::string Line() {
    std::string line;
    switch (Below(6)) {
      case 0:  // a short line of any bytes, the reader's and gate's edges
        line = Noise(1 + Below(5));
        break;
      case 1:  // a longer line of any bytes
        line = Noise(Below(61));
        break;
      default:  // a keyword, more or less
        line = Blanks() + Keyword();
        if (Below(4) == 0) line += Keyword();  // "Private " and "Sub ", say
        line += Noise(Below(4) == 0 ? Below(40) : Below(6));
        break;
    }
    if (line.size() > 60) line.resize(60);
    return line;
  }

 private:
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

  char Removed() {
    static constexpr char kRemoved[] = {'\t', '"', '\x01', '\x1f', '\x0b', '\0'};
    return kRemoved[Below(sizeof kRemoved)];
  }

  // Bytes of every kind that matters to the classifier and the cleaning.
  char Any() {
    static constexpr char kSpecial[] = {' ',    ' ',    '\t',   '"',    '\x01', '\x1f', '\0',
                                        '\x7f', '\x80', '\xc1', '\xd3', '\xe9', '\xff', '@',
                                        '[',    '`',    '{',    '\'',   '_',    '(',    '0'};
    const std::size_t pick = Below(sizeof kSpecial + 8 + (with_line_ends_ ? 1 : 0));
    if (pick < sizeof kSpecial) return kSpecial[pick];
    if (pick >= sizeof kSpecial + 8) return Below(2) ? '\r' : '\n';
    const std::string_view letters = "abdeilnoprstuwyEFGLNPRSTU";
    return letters[Below(letters.size())];
  }

  std::string Noise(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += Any();
    return text;
  }

  // Leading spaces and tabs, often none.
  std::string Blanks() {
    std::string text;
    for (std::size_t n = Below(3) == 0 ? Below(4) : 0; n > 0; --n) text += Below(2) ? ' ' : '\t';
    return text;
  }

  std::string Keyword() {
    const auto keywords = VBKeywords();
    std::string text(keywords[Below(keywords.size())].text);
    switch (Below(4)) {
      case 0:  // one letter short
        text.pop_back();
        break;
      case 1:  // a start of it
        text.resize(1 + Below(text.size()));
        break;
      default:
        break;
    }
    for (char& c : text) {
      if (Below(2) == 0)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : FoldLetter(c);
    }
    if (!text.empty() && Below(6) == 0) {
      // A letter becomes a neighbour of the letters in the code table.
      static constexpr char kNeighbours[] = {'@', '[', '`', '{'};
      text[Below(text.size())] = kNeighbours[Below(4)];
    }
    if (Below(3) == 0) {
      // Characters that cleaning removes, inside the keyword or at its end.
      for (std::size_t n = 1 + Below(3); n > 0; --n) {
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(Below(text.size() + 1)), Removed());
      }
    }
    return text;
  }

  std::mt19937 random_;
  bool with_line_ends_;
};

TEST(ClassifyVBLine, AgreesWithTheKeywordTableOnGeneratedLines) {
  LineMaker maker(20240305, true);
  int keyword_lines = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string line = maker.Line();
    const VBCategory expected = ReferenceCategory(line);
    keyword_lines += expected != VBCategory::kNone;
    ASSERT_EQ(ClassifyVBLine(std::string_view(line)), expected) << '"' << Shown(line) << '"';
  }
  // The lines reach the keywords often, not by luck now and then.
  EXPECT_GT(keyword_lines, 5000);
}

// The same lines read from a file: the cleaned lines that the reader hands
// out, from its path for short lines and its general one, across buffer
// refills and whatever the line ends.
TEST(ClassifyVBLine, AgreesWithTheKeywordTableOnTheLinesALineReaderCleans) {
  LineMaker maker(7, false);
  std::mt19937 random(11);
  for (int file = 0; file < 300; ++file) {
    std::vector<std::string> lines(1 + random() % 80);
    for (std::string& line : lines) line = maker.Line();
    // CR LF, LF or a lone CR, but no CR before an empty line, which would
    // make the pair; the last line ends the file now and then.
    std::string content;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool next_empty = i + 1 < lines.size() && lines[i + 1].empty();
      static constexpr std::string_view kEnds[] = {"\r\n", "\n", "\r"};
      std::string_view end = kEnds[random() % (next_empty ? 2 : 3)];
      if (i + 1 == lines.size() && !lines[i].empty() && random() % 4 == 0) end = {};
      content += lines[i];
      content += end;
    }
    testing::FakeFileSystem files;
    files.chunk = 1 + random() % 200;
    files.AddFile("C:\\a.bas", content);
    const std::size_t buffer = file % 2 == 0 ? 64 * 1024 : 16 + random() % 200;
    LineReader reader(files.OpenForReading("C:\\a.bas"), buffer);
    CleanedLine cleaned;
    std::size_t at = 0;
    while (reader.ReadCleanLine(cleaned)) {
      ASSERT_LT(at, lines.size()) << "file " << file;
      EXPECT_EQ(ClassifyVBLine(cleaned), ReferenceCategory(lines[at]))
          << "file " << file << ", line " << at << ": \"" << Shown(lines[at]) << '"';
      ++at;
    }
    EXPECT_EQ(at, lines.size()) << "file " << file;
  }
}

}  // namespace
}  // namespace quorvik
