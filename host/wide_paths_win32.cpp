#include <string>

#include "host/host_win32.h"
#include "support/utf8.h"

namespace quorvik::win32 {
namespace {

// One name of a path in UTF-16: read as UTF-8 when it is, else in the
// system's code page, as the data shows names.
void AppendName(std::string_view name, std::wstring& wide) {
  if (name.empty()) return;
  const UINT page = IsUtf8(name) ? CP_UTF8 : CP_ACP;
  const int size = static_cast<int>(name.size());
  const int length = ::MultiByteToWideChar(page, 0, name.data(), size, nullptr, 0);
  if (length <= 0) return;
  const std::size_t at = wide.size();
  wide.resize(at + static_cast<std::size_t>(length));
  ::MultiByteToWideChar(page, 0, name.data(), size, wide.data() + at, length);
}

}  // namespace

bool NeedsWidePath(std::string_view path) {
  for (char c : path) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

std::wstring WidePath(std::string_view path) {
  std::wstring wide;
  std::size_t from = 0;
  for (std::size_t at = 0; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '\\' && path[at] != '/') continue;
    AppendName(path.substr(from, at - from), wide);
    if (at < path.size()) wide += static_cast<wchar_t>(path[at]);
    from = at + 1;
  }
  return wide;
}

}  // namespace quorvik::win32
