#include <cstdio>

#include "host/host_win32.h"

namespace quorvik::win32 {

namespace {

// Both calls answer into a buffer of the longest path, filled with spaces.
constexpr DWORD kBufferLength = 260;

// The folder the system is told to use, from the variables it reads for
// it, for a message when the system itself cannot answer.
std::optional<std::string> TempVariable() {
  for (const char* name : {"TMP", "TEMP", "USERPROFILE"}) {
    const DWORD length = ::GetEnvironmentVariableA(name, nullptr, 0);
    if (length <= 1) continue;
    std::string value(length, '\0');
    value.resize(::GetEnvironmentVariableA(name, value.data(), length));
    return value + '\0';
  }
  return std::nullopt;
}

class Win32TempFiles : public TempFiles {
 public:
  // A folder longer than the buffer is answered whole all the same, so that
  // the run can name it when no report can be made there; a folder the
  // system refuses to answer is taken from its variables.
  std::optional<std::string> TempPath() override {
    std::string buffer(kBufferLength, ' ');
    const DWORD length = ::GetTempPathA(kBufferLength, buffer.data());
    if (length == 0) return TempVariable();
    if (length > kBufferLength) {
      buffer.assign(length, '\0');
      buffer.resize(::GetTempPathA(length, buffer.data()));
      buffer += '\0';
    }
    std::size_t nul = buffer.find('\0');
    if (nul != std::string::npos) buffer.resize(nul + 1);
    return buffer;
  }

  // On failure the buffer keeps its spaces: the run then tells the user
  // that no report can be made in the folder, and does not start. The
  // system makes ".tmp" names only; for another extension the names are
  // made as it makes them, from the time, and tried until one is new.
  std::string CreateTempFile(const std::string& folder, const std::string& prefix,
                             std::string_view extension) override {
    std::string buffer(kBufferLength, ' ');
    if (extension == ".tmp") {
      ::GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, buffer.data());
      return buffer;
    }
    const std::string base = folder.ends_with('\\') ? folder : folder + '\\';
    unsigned unique = (::GetTickCount() & 0xFFFF) | 1;
    for (unsigned tries = 0; tries < 0xFFFF; ++tries, unique = unique % 0xFFFF + 1) {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%X", unique);
      const std::string path = base + prefix.substr(0, 3) + digits + std::string(extension);
      HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        return path + '\0';
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return buffer;
  }
};

}  // namespace

std::unique_ptr<TempFiles> MakeTempFiles() { return std::make_unique<Win32TempFiles>(); }

}  // namespace quorvik::win32
