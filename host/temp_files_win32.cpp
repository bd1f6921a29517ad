#include "host/host_win32.h"

namespace quorvik::win32 {

namespace {

// Both calls answer into a buffer of the longest path, filled with spaces.
constexpr DWORD kBufferLength = 260;

class Win32TempFiles : public TempFiles {
 public:
  std::optional<std::string> TempPath() override {
    std::string buffer(kBufferLength, ' ');
    if (::GetTempPathA(kBufferLength, buffer.data()) == 0) return std::nullopt;
    std::size_t nul = buffer.find('\0');
    if (nul != std::string::npos) buffer.resize(nul + 1);
    return buffer;
  }

  // On failure the buffer keeps its spaces; the run then fails to write
  // that name and says so in its error message.
  std::string CreateTempFile(const std::string& folder, const std::string& prefix) override {
    std::string buffer(kBufferLength, ' ');
    ::GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, buffer.data());
    return buffer;
  }
};

}  // namespace

std::unique_ptr<TempFiles> MakeTempFiles() { return std::make_unique<Win32TempFiles>(); }

}  // namespace quorvik::win32
