#include <climits>
#include <string>

#include "host/code_pages.h"
#include "host/windows_api_win32.h"

namespace quorvik {
namespace {

// The system's own code pages, as the Visual Studio that wrote the project
// read them. A byte a code page does not define becomes what the system
// makes of it. ISO-8859-10 and -14 are no code pages of Windows: a project
// in them is told it cannot be read.
class Win32CodePages final : public CodePages {
 public:
  bool ToUtf8(int code_page, std::string_view bytes, std::string& utf8) const override {
    utf8.clear();
    if (code_page == kCodePageUtf8) {
      utf8.assign(bytes);
      return true;
    }
    if (!IsValidCodePage(static_cast<UINT>(code_page)) || bytes.size() > INT_MAX) return false;
    if (bytes.empty()) return true;
    const int size = static_cast<int>(bytes.size());
    const UINT page = static_cast<UINT>(code_page);
    const int wide_size = MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0);
    if (wide_size <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(page, 0, bytes.data(), size, wide.data(), wide_size);
    const int utf8_size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, nullptr, 0, nullptr, nullptr);
    if (utf8_size <= 0) return false;
    utf8.resize(static_cast<std::size_t>(utf8_size));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, utf8.data(), utf8_size, nullptr,
                        nullptr);
    return true;
  }
};

}  // namespace

const CodePages& HostCodePages() {
  static const Win32CodePages kCodePages;
  return kCodePages;
}

}  // namespace quorvik
