// The lines of the files that list projects and modules: UTF-16 read as
// UTF-8, and lines longer than any path passed over in bounded memory.
#include "projects/listing_lines.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/utf16_source.h"
#include "tests/common/recording_reader.h"

namespace quorvik::testing {
namespace {

std::string ReadAll(std::unique_ptr<ByteSource> source) {
  std::string text;
  // Seven bytes, so longer outputs take several reads, such as the 13 bytes of "VBGROUP 5.0" with
  // its line end.
  char buffer[7];
  while (std::size_t got = source->Read(buffer, sizeof buffer)) text.append(buffer, got);
  return text;
}

// Takes the codes as numbers because the UTF-16 texts contain zero bytes, at which a string built
// from a plain literal would stop.
std::string Bytes(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += static_cast<char>(code);
  return text;
}

// The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8. A
// surrogate without its partner becomes U+FFFD (EF BF BD), and the unit after it is still decoded,
// hence the x. An odd last byte is dropped.
TEST(DecodeUtf16, TextWithAByteOrderMarkIsReadAsUtf8) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"little-endian", Bytes({0xFF, 0xFE, 'A', 0, '=', 0, 0xE9, 0, '\r', 0, '\n', 0}),
       "A=\xC3\xA9\r\n"},
      {"big-endian", Bytes({0xFE, 0xFF, 0, 'A', 0x20, 0xAC}), "A\xE2\x82\xAC"},
      {"a surrogate pair", Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80"},
      {"a lone high surrogate", Bytes({0xFF, 0xFE, 0x3D, 0xD8, 'x', 0}), "\xEF\xBF\xBDx"},
      {"a lone low surrogate", Bytes({0xFF, 0xFE, 0x00, 0xDE}), "\xEF\xBF\xBD"},
      {"a surrogate at the end", Bytes({0xFF, 0xFE, 0x3D, 0xD8}), "\xEF\xBF\xBD"},
      {"an odd last byte", Bytes({0xFF, 0xFE, 'a', 0, 'b'}), "a"},
      {"no mark", "VBGROUP 5.0\r\n", "VBGROUP 5.0\r\n"},
      {"a UTF-8 mark is not UTF-16", "\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
      {"one byte", "x", "x"},
      {"nothing", "", ""},
  };
  for (const Case& item : cases) {
    // Pieces of 1 and 3 bytes split the mark, code units and surrogate pairs between reads, while
    // the largest covers the whole text; the result must not differ.
    for (std::size_t piece : {1, 3, 1 << 20}) {
      EXPECT_EQ(ReadAll(DecodeUtf16(std::make_unique<PieceSource>(item.in, piece))), item.out)
          << item.what << ", pieces of " << piece;
    }
  }
}

std::vector<std::string> Lines(ListingLines& lines) {
  std::vector<std::string> all;
  // Next lends a view, so the line is copied before the next call.
  std::string_view line;
  while (lines.Next(line)) all.emplace_back(line);
  return all;
}

TEST(ListingLines, ALineLongerThanAnyPathIsToldOfAndPassedOver) {
  FakeFileSystem files;
  files.chunk = 4096;
  const std::string longest(kLongestEntry, 'x');
  files.AddFile("C:\\a.vbg", "Project=a.vbp\r\n" + longest +
                                 "\r\nProject=" + std::string(kLongestEntry, 'y') + "\r\n" +
                                 std::string(200000, 'z') + "\nProject=b.vbp");
  FileSystemInput input(files);
  Reading reading(input);
  ListingLines lines(reading, "C:\\a.vbg");
  EXPECT_EQ(Lines(lines), (std::vector<std::string>{"Project=a.vbp", longest, "Project=b.vbp"}));
  EXPECT_EQ(TooLongLines(reading.log()), (std::vector<std::string>{"C:\\a.vbg:3", "C:\\a.vbg:4"}));
}

// A source of one line of a chosen length, made as it is read.
class OneLongLine : public ByteSource {
 public:
  explicit OneLongLine(std::size_t length) : left_(length) {}
  // Hands out the a's, then the 17-byte tail in a single read, then 0 for the end. The tail is not
  // continued in a later read, so the buffer has to hold at least 17 bytes.
  std::size_t Read(char* buffer, std::size_t size) override {
    if (left_ == 0 && !tail_done_) {
      tail_done_ = true;
      const char tail[] = "\r\nProject=p.vbp\r\n";
      std::memcpy(buffer, tail, std::min(size, sizeof tail - 1));
      return std::min(size, sizeof tail - 1);
    }
    const std::size_t n = std::min(size, left_);
    std::memset(buffer, 'a', n);
    left_ -= n;
    return n;
  }

 private:
  std::size_t left_;
  bool tail_done_ = false;
};

// A high-water mark for the whole process, which does not fall when memory is released; Linux
// gives it in kilobytes.
long PeakKilobytes() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Regression: a 300 MB line in a workspace was held whole, about nine times
// over; now the memory is that of the longest path, whatever the line.
TEST(ListingLines, AGiantLineIsStreamedPastInBoundedMemory) {
  class GiantFiles final : public FakeFileSystem {
   public:
    std::unique_ptr<ByteSource> OpenForReading(const std::string&) override {
      // 256 MiB made up read by read, so the test itself does not hold the line.
      return std::make_unique<OneLongLine>(std::size_t{256} << 20);
    }
  } files;
  FileSystemInput input(files);
  Reading reading(input);
  const long before = PeakKilobytes();
  ListingLines lines(reading, "C:\\w.dsw");
  EXPECT_EQ(Lines(lines), std::vector<std::string>{"Project=p.vbp"});
  EXPECT_EQ(TooLongLines(reading.log()), std::vector<std::string>{"C:\\w.dsw:1"});
  // The limit of 16 MiB is a sixteenth of the line: room for buffers, but not for the line.
  EXPECT_LT(PeakKilobytes() - before, 16 * 1024) << "kilobytes grown";
}

}  // namespace
}  // namespace quorvik::testing
