// The names project files give their encodings, and the code page each
// names.
#include "support/code_pages.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvik {
namespace {

// Letter case and spaces around the name do not matter, and the listed names with "x-" in front
// give the page of the plain name. The number must be a known one written exactly: "cp1249",
// "cp01252" and "windows-1252x" all give nothing. The page can differ from the number in the name,
// as "cp51932" gives 20932 and "iso-8859-11" gives 874.
TEST(CodePageOfEncoding, EveryNameWindowsWritesInEverySpelling) {
  const struct {
    const char* name;
    // Empty for a name that must not be recognised.
    std::optional<int> code_page;
  } cases[] = {
      {"windows-1250", 1250},
      {"Windows-1252", 1252},
      {"WINDOWS-1258", 1258},
      {"cp1251", 1251},
      {"CP1251", 1251},
      {"x-cp1251", 1251},
      {"windows-874", 874},
      {"cp874", 874},
      {"iso-8859-1", 28591},
      {"ISO-8859-2", 28592},
      {"iso-8859-11", 874},
      {"iso-8859-15", 28605},
      {"x-iso-8859-5", 28595},
      {"cp28597", 28597},
      {"koi8-r", 20866},
      {"KOI8-U", 21866},
      {"x-koi8-r", 20866},
      {"gb2312", 936},
      {"GBK", 936},
      {"x-gbk", 936},
      {"cp936", 936},
      {"gb18030", 54936},
      {"shift_jis", 932},
      {"Shift-JIS", 932},
      {"x-sjis", 932},
      {"cp932", 932},
      {"euc-jp", 20932},
      {"x-euc-jp", 20932},
      {"cp51932", 20932},
      {"big5", 950},
      {"x-big5", 950},
      {"cp950", 950},
      {"euc-kr", 949},
      {"ks_c_5601-1987", 949},
      {"cp949", 949},
      {"utf-8", 65001},
      {"UTF-8", 65001},
      {"cp65001", 65001},
      {"utf-16", 1200},
      {"us-ascii", 20127},
      {" utf-8 ", 65001},
      {"x-Klingon", std::nullopt},
      {"iso-8859-12", std::nullopt},
      {"cp1249", std::nullopt},
      {"cp", std::nullopt},
      {"cp01252", std::nullopt},
      {"x-", std::nullopt},
      {"", std::nullopt},
      {"windows-1252x", std::nullopt},
  };
  for (const auto& c : cases) {
    // Both sides are compared as optionals, so an unknown name must give no value at all, not a
    // zero.
    EXPECT_EQ(CodePageOfEncoding(c.name), c.code_page) << c.name;
  }
}

}  // namespace
}  // namespace quorvik
