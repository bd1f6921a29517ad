#include "support/code_pages.h"

#include <array>
#include <charconv>

#include "support/text.h"

namespace quorvik {
namespace {

struct Named {
  std::string_view name;  // lower case
  int code_page;
};

// The names of each encoding as XML declarations spell them; "x-" before
// any of them, and "cp" with the number, are read too. ISO-8859-11 is read
// as Windows' Thai code page, which is it but for the C1 controls, so that
// both builds read it alike.
constexpr std::array<Named, 44> kNames{{
    {"utf-8", kCodePageUtf8},
    {"utf8", kCodePageUtf8},
    {"utf-16", kCodePageUtf16},
    {"us-ascii", kCodePageAscii},
    {"ascii", kCodePageAscii},
    {"windows-1250", 1250},
    {"windows-1251", 1251},
    {"windows-1252", 1252},
    {"windows-1253", 1253},
    {"windows-1254", 1254},
    {"windows-1255", 1255},
    {"windows-1256", 1256},
    {"windows-1257", 1257},
    {"windows-1258", 1258},
    {"windows-874", 874},
    {"tis-620", 874},
    {"iso-8859-1", kCodePageLatin1},
    {"latin1", kCodePageLatin1},
    {"iso-8859-2", 28592},
    {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},
    {"iso-8859-5", 28595},
    {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},
    {"iso-8859-9", 28599},
    {"iso-8859-10", 28600},
    {"iso-8859-11", 874},
    {"iso-8859-13", 28603},
    {"iso-8859-14", 28604},
    {"iso-8859-15", 28605},
    {"koi8-r", 20866},
    {"koi8-u", 21866},
    {"gb2312", 936},
    {"gbk", 936},
    {"gb18030", 54936},
    {"shift_jis", 932},
    {"shift-jis", 932},
    {"sjis", 932},
    {"euc-jp", 20932},
    {"big5", 950},
    {"euc-kr", 949},
    {"ks_c_5601-1987", 949},
    {"ks_c_5601", 949},
}};

// What "cp" and a number may name: the code pages above, and those .NET
// names the same encodings by.
constexpr std::array<Named, 2> kOtherNumbers{{
    {"cp51932", 20932},  // EUC-JP
    {"cp51949", 949},    // EUC-KR, which the Korean code page holds
}};

std::optional<int> ByName(std::string_view lower) {
  for (const Named& named : kNames) {
    if (named.name == lower) return named.code_page;
  }
  for (const Named& named : kOtherNumbers) {
    if (named.name == lower) return named.code_page;
  }
  if (!lower.starts_with("cp")) return std::nullopt;
  int number = 0;
  const char* end = lower.data() + lower.size();
  const auto [stop, error] = std::from_chars(lower.data() + 2, end, number);
  if (error != std::errc() || stop != end || lower.size() < 3 || lower[2] == '0') {
    return std::nullopt;
  }
  for (const Named& named : kNames) {
    if (named.code_page == number) return number;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> CodePageOfEncoding(std::string_view name) {
  std::string lower = ToLowerAscii(TrimSpaces(name));
  if (std::optional<int> found = ByName(lower)) return found;
  if (lower.starts_with("x-")) return ByName(std::string_view(lower).substr(2));
  return std::nullopt;
}

}  // namespace quorvik
