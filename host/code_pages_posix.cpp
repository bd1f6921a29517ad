#include <errno.h>
#include <iconv.h>

#include <array>
#include <cstddef>

#include "host/code_pages.h"

namespace quorvik {
namespace {

struct IconvName {
  int code_page;
  const char* name;
};

// The C library's names of the Windows code pages: its CP9xx tables are
// Microsoft's, so that a backslash in Shift-JIS stays a backslash (plain
// SHIFT_JIS makes it a yen sign) and GBK's, Big5's and UHC's extensions
// are there.
constexpr std::array<IconvName, 33> kIconvNames{{
    {874, "CP874"},         {932, "CP932"},         {936, "CP936"},
    {949, "CP949"},         {950, "CP950"},         {1250, "CP1250"},
    {1251, "CP1251"},       {1252, "CP1252"},       {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},       {1256, "CP1256"},
    {1257, "CP1257"},       {1258, "CP1258"},       {kCodePageUtf16, "UTF-16LE"},
    {20127, "ASCII"},       {20866, "KOI8-R"},      {20932, "EUC-JP"},
    {21866, "KOI8-U"},      {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},  {28600, "ISO-8859-10"}, {28603, "ISO-8859-13"},
    {28604, "ISO-8859-14"}, {28605, "ISO-8859-15"}, {54936, "GB18030"},
}};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

class Conversion {
 public:
  explicit Conversion(iconv_t handle) : handle_(handle) {}
  ~Conversion() { iconv_close(handle_); }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  // A sequence the code page does not define becomes one replacement, and
  // the conversion goes on after its first byte; one cut short by the end
  // of the text, a replacement too.
  void Convert(std::string_view bytes, std::string& utf8) {
    utf8.clear();
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    std::array<char, 4096> out_buffer;
    while (in_left > 0) {
      char* out = out_buffer.data();
      std::size_t out_left = out_buffer.size();
      const std::size_t done = iconv(handle_, &in, &in_left, &out, &out_left);
      utf8.append(out_buffer.data(), out_buffer.size() - out_left);
      if (done != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) continue;
      utf8 += kReplacement;
      if (errno == EINVAL) break;
      ++in;
      --in_left;
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
  }

 private:
  iconv_t handle_;
};

class PosixCodePages final : public CodePages {
 public:
  bool ToUtf8(int code_page, std::string_view bytes, std::string& utf8) const override {
    if (code_page == kCodePageUtf8) {
      utf8.assign(bytes);
      return true;
    }
    for (const IconvName& known : kIconvNames) {
      if (known.code_page != code_page) continue;
      const iconv_t handle = iconv_open("UTF-8", known.name);
      if (handle == reinterpret_cast<iconv_t>(-1)) return false;
      Conversion(handle).Convert(bytes, utf8);
      return true;
    }
    return false;
  }
};

}  // namespace

const CodePages& HostCodePages() {
  static const PosixCodePages kCodePages;
  return kCodePages;
}

}  // namespace quorvik
