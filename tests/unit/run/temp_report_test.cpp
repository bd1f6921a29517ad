/*
 * Covers the making of a report's temporary file, from random prefix and folder to the finished
 * name. The first tests use fakes and check the text functions and the random draws, which take
 * their seed from the clock. The later ones run the real host services on a scratch directory that
 * stands for drive T:, because the rule that an existing file is never overwritten shows only on a
 * real file system. CreateTempFile returns a raw buffer, so its result is cut with StripNulls or,
 * after a failure, compared with a buffer of blanks.
 */
#include "run/temp_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/host_posix.h"
#include "tests/common/fake_platform.h"
#include "tests/common/scoped_temp_dir.h"

namespace quorvik {
namespace {

using testing::FakeClock;
using testing::ScopedTempDir;

bool IsDigitOrSmallLetter(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

// A count of 7 gives "_" and five random characters, and larger counts give no more. A count of 1
// is the exception to one less: it still yields the underscore, while zero and negative counts
// yield nothing.
TEST(MakeRandomPrefix, HasOneCharacterLessThanTheCountUpToSix) {
  struct {
    int count;
    std::size_t length;
  } const cases[] = {{-2, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2},
                     {4, 3},  {5, 4},  {6, 5}, {7, 6}, {8, 6}, {9, 6}};
  FakeClock clock;
  for (const auto& c : cases) {
    for (int draw = 0; draw < 20; ++draw) {
      std::string prefix = MakeRandomPrefix(clock, c.count);
      ASSERT_EQ(prefix.size(), c.length) << "count " << c.count << ": \"" << prefix << '"';
      // An empty prefix has no first character to check, and substr(1) on it would throw.
      if (prefix.empty()) continue;
      EXPECT_EQ(prefix[0], '_') << "count " << c.count;
      for (char ch : prefix.substr(1)) {
        EXPECT_TRUE(IsDigitOrSmallLetter(ch)) << "count " << c.count << ": \"" << prefix << '"';
      }
    }
  }
}

// Each draw gives five characters, so 1000 draws give 5000 picks from 36 possible ones. The prefix
// depends on the clock's moment, so this variety needs a clock that moves between calls.
TEST(MakeRandomPrefix, DrawsDigitsAndLettersButNeverACapital) {
  FakeClock clock;
  std::set<char> seen;
  for (int draw = 0; draw < 1000; ++draw) {
    for (char ch : MakeRandomPrefix(clock, 7).substr(1)) seen.insert(ch);
  }
  for (char ch : seen) EXPECT_TRUE(IsDigitOrSmallLetter(ch)) << ch;
  EXPECT_TRUE(seen.count('0') || seen.count('5') || seen.count('9'));
  EXPECT_GT(seen.size(), 30u) << "the draws should reach most digits and letters";
}

// Regression: every draw seeded the generator from the clock anew, so with
// a clock that stands still a rejected draw came again and again, forever.
TEST(MakeRandomPrefix, EndsWhenTheClockStandsStill) {
  class FrozenClock : public Clock {
   public:
    LocalTime Now() override { return {2024, 3, 5, 2, 14, 7, 0, 3}; }
    LocaleNames Names() override { return EnglishUnitedStatesNames(); }
  } clock;
  // Counts 3 and 7 cover a prefix with one random character and one of full length.
  for (int count : {3, 7}) {
    const std::string prefix = MakeRandomPrefix(clock, count);
    EXPECT_EQ(prefix.size(), static_cast<std::size_t>(count - 1));
    EXPECT_EQ(prefix, MakeRandomPrefix(clock, count)) << "the same moment draws the same prefix";
  }
}

// The lower bound can be drawn and the upper one cannot. The two extremes start outside the range,
// so the first draw replaces both, and the last checks make sure that the draws come close to
// either end.
TEST(GetRandomNumber, StaysWithinItsBounds) {
  FakeClock clock;
  float lowest = 1000;
  float highest = -1000;
  for (int draw = 0; draw < 5000; ++draw) {
    float number = GetRandomNumber(clock, 48, 122);
    ASSERT_GE(number, 48.0f);
    ASSERT_LT(number, 122.0f);
    lowest = std::min(lowest, number);
    highest = std::max(highest, number);
  }
  EXPECT_LT(lowest, 50.0f);
  EXPECT_GT(highest, 120.0f);
}

// Two fresh clocks pass through the same moments, so their draws match pair by pair. A clock set a
// day later may agree now and then by chance, so the test asks only that not all ten draws are
// equal.
TEST(GetRandomNumber, IsSeededFromTheClockAtEveryCall) {
  FakeClock first;
  FakeClock second;
  for (int draw = 0; draw < 10; ++draw) {
    EXPECT_EQ(GetRandomNumber(first, 0, 1), GetRandomNumber(second, 0, 1)) << draw;
  }
  FakeClock later;
  later.now.day += 1;
  int same = 0;
  for (int draw = 0; draw < 10; ++draw) {
    same += GetRandomNumber(first, 0, 1) == GetRandomNumber(later, 0, 1);
  }
  EXPECT_LT(same, 10) << "another day should seed other numbers";
}

// The s suffix keeps the NULs inside the literals; built from a plain C string, the text would end
// at the first one. Whatever follows the first NUL is dropped, later NULs and spaces included, and
// a NUL at the start leaves nothing.
TEST(StripNulls, CutsAtTheFirstNul) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Temp\\", "C:\\Temp\\"},
      {"\0C:\\Temp\\"s, ""},
      {"C:\\Temp\\\0   \0 "s, "C:\\Temp\\"},
      {"", ""},
  };
  for (const auto& [buffer, expected] : cases) EXPECT_EQ(StripNulls(buffer), expected);
}

// The answer is cut at its NUL before the end is looked at, so the backslash is added to "C:\Temp"
// and not after the padding.
TEST(GetTempFolder, EndsWithOneBackslash) {
  using namespace std::string_literals;
  testing::FakeFileSystem files;
  testing::FakeTempFiles temp(files);
  // When the system cannot say, there is no folder: no report is written
  // into the root of drive C: behind the user's back.
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {"C:\\Temp\\\0    "s, "C:\\Temp\\"},
      {"C:\\Temp\0    "s, "C:\\Temp\\"},
      {"C:\\Temp"s, "C:\\Temp\\"},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [answer, expected] : cases) {
    temp.temp_path = answer;
    EXPECT_EQ(GetTempFolder(temp), expected);
  }
}

// Maps drive T: to a real scratch directory. The directory is declared first, so it exists before
// the host is built from its path and is removed only after the host is gone.
class TempFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options.drives['T'] = dir.path();
    host = MakeHostServices(options);
  }
  ScopedTempDir dir;
  HostOptions options;
  HostServices host;
  FakeClock clock;
};

TEST_F(TempFileTest, ThreeRunsLeaveThreeEmptyReportFiles) {
  // Must be set before the folder is asked for. The host turns this directory back into its drive
  // form, hence "T:\".
  testing::ScopedEnv tmpdir("TMPDIR", dir.path().c_str());
  std::string folder = GetTempFolder(*host.temp).value_or("");
  ASSERT_EQ(folder, "T:\\");
  std::set<std::string> paths;
  for (int run = 0; run < 3; ++run)
    paths.insert(CreateTempFileName(*host.temp, clock, folder, kTempExtension));
  ASSERT_EQ(paths.size(), 3u);
  for (const std::string& path : paths) {
    std::string name = path.substr(folder.size());
    ASSERT_EQ(path.substr(0, folder.size()), folder);
    EXPECT_EQ(name[0], '_') << name;
    EXPECT_TRUE(IsDigitOrSmallLetter(name[1])) << name;
    // Takes off the two prefix characters and the four of ".tmp": "_74E20.tmp" has ten characters,
    // which leaves "4E20".
    std::string number = name.substr(2, name.size() - 6);
    EXPECT_GE(number.size(), 1u) << name;
    EXPECT_LE(number.size(), 4u) << name;
    EXPECT_EQ(number.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp") << name;
    EXPECT_EQ(dir.Read(name), "") << name;  // exists, empty
  }
  // Counts the directory entries, so a stray file left by a rejected name would fail here.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

// A folder on drive T: whose names "_7<number>.tmp" of the given numbers are
// taken by files that hold "keep" and were last written an hour ago, and the
// host's temporary files trying the numbers from the chosen start.
class TakenNames {
 public:
  // temp_ is built from the path of dir_, which works because dir_ is declared before it. Members
  // are built in the order of their declaration, whatever the initializer list says.
  TakenNames(const std::vector<unsigned>& taken, posix::TempFileNumbers numbers)
      : temp_(posix::MakeTempFiles(
            std::make_shared<posix::NativePaths>(std::map<char, std::string>{{'T', dir_.path()}}),
            numbers)) {
    for (unsigned number : taken) {
      const std::string name = Name(number);
      dir_.Write(name, "keep");
      std::filesystem::last_write_time(dir_.path(name), kAnHourAgo);
      taken_.push_back(name);
    }
  }

  // The number is written in capital hex digits without leading zeros, so 1 gives "_71.tmp" and
  // 0x4E20 gives "_74E20.tmp".
  static std::string Name(unsigned number) {
    char name[16];
    std::snprintf(name, sizeof name, "_7%X.tmp", number);
    return name;
  }

  std::string Create() { return temp_->CreateTempFile("T:\\", "_7", ".tmp"); }

  // Every taken file still holds "keep" and was not written since.
  void ExpectKept() const {
    // The time is checked as well as the content, since a file rewritten with the same text would
    // pass the first check alone.
    for (const std::string& name : taken_) {
      EXPECT_EQ(dir_.Read(name), "keep") << name;
      EXPECT_EQ(std::filesystem::last_write_time(dir_.path(name)), kAnHourAgo) << name;
    }
  }

  // The names in the folder, the taken ones included.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::optional<std::string> Read(const std::string& name) const { return dir_.Read(name); }

 private:
  inline static const std::filesystem::file_time_type kAnHourAgo =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  ScopedTempDir dir_;
  std::unique_ptr<TempFiles> temp_;
  std::vector<std::string> taken_;
};

// Numbers are tried upwards from the start, and 0 is never used. In the fourth row 0xFFFD, 0xFFFE
// and 0xFFFF are taken, so the search goes on at 1 and makes "_71.tmp".
TEST_F(TempFileTest, NeverOverwritesAFileThatExists) {
  struct Case {
    const char* what;
    unsigned first;
    std::vector<unsigned> taken;
    std::string made;
  };
  const Case cases[] = {
      {"the first name free", 0x4E20, {0x4E1F, 0x4E21}, "_74E20.tmp"},
      {"taken names passed over", 0x4E1D, {0x4E1D, 0x4E1E, 0x4E1F, 0x4E21}, "_74E20.tmp"},
      {"0xFFFF is tried", 0xFFFE, {0xFFFE, 0x1}, "_7FFFF.tmp"},
      {"after 0xFFFF comes 1", 0xFFFD, {0xFFFD, 0xFFFE, 0xFFFF, 0x2}, "_71.tmp"},
      {"on past the wrap", 0xFFFF, {0xFFFF, 0x1, 0x2, 0x3}, "_74.tmp"},
      {"from 1", 0x1, {0x1, 0xFFFF}, "_72.tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TakenNames folder(c.taken, {.first = c.first});
    EXPECT_EQ(StripNulls(folder.Create()), "T:\\" + c.made);
    EXPECT_EQ(folder.Read(c.made), "");
    folder.ExpectKept();
    std::set<std::string> expected{c.made};
    for (unsigned number : c.taken) expected.insert(TakenNames::Name(number));
    // Comparing the full set of names shows that exactly one file was added and none was removed.
    EXPECT_EQ(folder.Names(), expected);
  }
}

// The range ends early so that a few files take every name; each number of
// it is tried once, the one just before the start last.
TEST_F(TempFileTest, WhenEveryNameIsTakenTheBufferStaysBlank) {
  struct Case {
    const char* what;
    posix::TempFileNumbers numbers;
    std::vector<unsigned> taken;
    std::optional<std::string> made;
  };
  // With a start of 3 and an end of 5 the order is 3, 4, 5, 1, 2. The second row leaves only 2
  // free, so it succeeds on the very last try.
  const Case cases[] = {
      {"all five taken", {.first = 3, .last = 5}, {1, 2, 3, 4, 5}, std::nullopt},
      {"the last one tried is free", {.first = 3, .last = 5}, {3, 4, 5, 1}, "_72.tmp"},
      {"a range of one", {.first = 1, .last = 1}, {1}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TakenNames folder(c.taken, c.numbers);
    const std::string buffer = folder.Create();
    std::set<std::string> expected;
    for (unsigned number : c.taken) expected.insert(TakenNames::Name(number));
    if (c.made) {
      EXPECT_EQ(StripNulls(buffer), "T:\\" + *c.made);
      EXPECT_EQ(folder.Read(*c.made), "");
      expected.insert(*c.made);
    } else {
      // A failure is told only by the buffer: it keeps its 260 blanks and holds no NUL, so it is
      // compared whole, without StripNulls.
      EXPECT_EQ(buffer, std::string(260, ' '));
    }
    folder.ExpectKept();
    EXPECT_EQ(folder.Names(), expected);
  }
}

// "T:" gets its missing backslash, and of "_abcdef" only "_ab" reaches the name. Cutting off the
// three characters of "T:\" gives the name to look for in the real directory.
TEST_F(TempFileTest, AddsTheBackslashAndKeepsThreePrefixCharacters) {
  std::string path = StripNulls(host.temp->CreateTempFile("T:", "_abcdef", ".tmp"));
  EXPECT_EQ(path.substr(0, 6), "T:\\_ab") << path;
  EXPECT_TRUE(std::filesystem::exists(dir.path(path.substr(3))));
}

// The missing folder is not created on the way, and the caller sees the same blank buffer as when
// all names are taken.
TEST_F(TempFileTest, AFolderThatDoesNotExistLeavesTheBufferBlank) {
  std::string buffer = host.temp->CreateTempFile("T:\\Gone\\", "_k", ".tmp");
  EXPECT_EQ(buffer, std::string(260, ' '));
  EXPECT_FALSE(std::filesystem::exists(dir.path("Gone")));
}

}  // namespace
}  // namespace quorvik
