// Text for the data formats: UTF-8 kept, anything else read as Windows-1252.
#include "support/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvik {
namespace {

TEST(Utf8, WellFormedUtf8IsKeptAndAnythingElseIsReadAsWindows1252) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},      // UTF-8 stays
      {"caf\xe9", "caf\xc3\xa9"},          // é in Windows-1252
      {"\x80 euro", "\xe2\x82\xac euro"},  // 0x80 is the euro sign, not U+0080
      {"\x93quoted\x94", "\xe2\x80\x9cquoted\xe2\x80\x9d"},
      {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},  // undefined bytes
      {"\xff", "\xc3\xbf"},
      {"\xc3", "\xc3\x83"},                              // a lone lead byte is no UTF-8
      {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                  // an overlong "/" is no UTF-8
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},  // nor is a surrogate
      {"\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},  // nor past U+10FFFF
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},                          // four bytes, well formed
      {"", ""},
      // Past whole words of ASCII, read eight bytes at a time.
      {"C:\\Projects\\caf\xc3\xa9.bas", "C:\\Projects\\caf\xc3\xa9.bas"},
      {"C:\\Projects\\caf\xe9.bas", "C:\\Projects\\caf\xc3\xa9.bas"},
      {"sixteen bytes ok\xed\xa0\x80", "sixteen bytes ok\xc3\xad\xc2\xa0\xe2\x82\xac"},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(AsUtf8(item.in), item.out) << item.in;
    EXPECT_TRUE(IsUtf8(AsUtf8(item.in))) << item.in;
  }
}

TEST(Utf8, EveryByteOfWindows1252BecomesOneCharacter) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string converted = Windows1252ToUtf8(all);
  EXPECT_TRUE(IsUtf8(converted));
  std::size_t characters = 0;
  for (char c : converted) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  EXPECT_EQ(characters, 255u);
}

}  // namespace
}  // namespace quorvik
