// The encodings that project files declare, by the names Windows machines
// write, and the conversion of text in a Windows code page to UTF-8, which
// each platform does its own way (host/code_pages.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvik {

// Windows code pages of the encodings read without a conversion of the
// platform's: Expat's own, and the one it is given a table for.
inline constexpr int kCodePageUtf8 = 65001;
inline constexpr int kCodePageUtf16 = 1200;
inline constexpr int kCodePageLatin1 = 28591;
inline constexpr int kCodePageAscii = 20127;
inline constexpr int kCodePageWindows1252 = 1252;

// The Windows code page of an encoding named as an XML declaration names
// it, compared without regard to case: "windows-1251" (also "cp1251",
// "x-cp1251"), "iso-8859-1" to "-15", "koi8-r", "koi8-u", "windows-874",
// "gb2312", "gbk", "gb18030", "shift_jis", "euc-jp", "big5", "euc-kr",
// "ks_c_5601-1987", "utf-8", "utf-16", "us-ascii", each also with "x-"
// before it, and "cp" with the number of any of their code pages. Nothing
// for a name of none of these.
std::optional<int> CodePageOfEncoding(std::string_view name);

// The platform's conversion of text in a code page to UTF-8.
class CodePages {
 public:
  virtual ~CodePages() = default;
  // The text of the bytes, in UTF-8; a byte or sequence the code page does
  // not define becomes a replacement. False when this system has no such
  // code page.
  virtual bool ToUtf8(int code_page, std::string_view bytes, std::string& utf8) const = 0;
};

}  // namespace quorvik
