// The native conversion of code pages: the C library's tables as Windows
// has them, a replacement for what a code page does not define, and no
// conversion for a code page the system lacks.
#include "host/code_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvik {
namespace {

std::string Converted(int code_page, std::string_view bytes) {
  std::string utf8 = "stale";
  EXPECT_TRUE(HostCodePages().ToUtf8(code_page, bytes, utf8)) << code_page;
  return utf8;
}

TEST(HostCodePages, EachCodePageAsWindowsReadsIt) {
  // A Shift-JIS character whose second byte is a backslash stays one
  // character, and a backslash alone stays a backslash, as in Windows.
  EXPECT_EQ(Converted(932, "src\\\x95\x5C.c"), "src\\\xE8\xA1\xA8.c");
  EXPECT_EQ(Converted(936, "\x80"), "\xE2\x82\xAC");  // GBK's euro sign, as Windows has it
  EXPECT_EQ(Converted(54936, "\x94\x39\xFC\x36"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Converted(1251, "\xD4\xE0\xE9\xEB"), "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
  EXPECT_EQ(Converted(65001, "caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(Converted(950, ""), "");
}

TEST(HostCodePages, WhatACodePageDoesNotDefineBecomesAReplacement) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  EXPECT_EQ(Converted(1253,
                      "a\xAA"
                      "b"),
            "a" + kReplacement + "b");
  EXPECT_EQ(Converted(932, "ab\x81"), "ab" + kReplacement);  // cut short by the end
  EXPECT_EQ(Converted(20127, "a\xE9"), "a" + kReplacement);
  std::string utf8;
  EXPECT_FALSE(HostCodePages().ToUtf8(12345, "abc", utf8));
}

}  // namespace
}  // namespace quorvik
