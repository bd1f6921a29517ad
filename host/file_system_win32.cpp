#include <limits>

#include "host/host.h"
#include "host/host_win32.h"

namespace quorvik::win32 {

namespace {

// Each read asks for at most this much, well within a DWORD.
constexpr std::size_t kLargestRead = 1 << 24;

class FileSource : public ByteSource {
 public:
  explicit FileSource(HANDLE file) : file_(file) {}

  // Returns 0 at the end of the file. A request above 16,777,216 bytes is cut to that, so a short
  // answer does not mean the end.
  std::size_t Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    DWORD wanted = static_cast<DWORD>(size < kLargestRead ? size : kLargestRead);
    if (!::ReadFile(file_.get(), buffer, wanted, &got, nullptr)) throw Win32Error(::GetLastError());
    return got;
  }

 private:
  UniqueHandle file_;
};

// Moves on by what was written, not by what was asked: 40 MiB goes out as 16, 16 and 8 when each
// write is complete.
void WriteAll(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    DWORD chunk = static_cast<DWORD>(text.size() < kLargestRead ? text.size() : kLargestRead);
    DWORD put = 0;
    if (!::WriteFile(file, text.data(), chunk, &put, nullptr)) throw Win32Error(::GetLastError());
    text.remove_prefix(put);
  }
}

// A path past ASCII goes to the system in UTF-16, so that a name the
// system's code page cannot spell (one a project in another code page
// gives) is found as it is on the disk.
DWORD AttributesOf(const std::string& path) {
  if (NeedsWidePath(path)) return ::GetFileAttributesW(WidePath(path).c_str());
  return ::GetFileAttributesA(path.c_str());
}

HANDLE OpenToRead(const std::string& path) {
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
  if (NeedsWidePath(path)) {
    return ::CreateFileW(WidePath(path).c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  }
  return ::CreateFileA(path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

class Win32FileSystem : public FileSystem {
 public:
  bool FileExists(const std::string& path) override {
    DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool FolderExists(const std::string& path) override {
    DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  // A device ("NUL", "CON", a port) or a pipe opens like a file but would
  // block the run or never end: only a file on a disk is read.
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    HANDLE file = OpenToRead(path);
    if (file == INVALID_HANDLE_VALUE) throw Win32Error(::GetLastError());
    auto source = std::make_unique<FileSource>(file);
    if (::GetFileType(file) != FILE_TYPE_DISK)
      throw FileError(ERROR_INVALID_FUNCTION, kNotAFileText);
    return source;
  }

  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return ListWindowsFolder(folder);
  }

  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
    bool append = mode == WriteMode::kAppend;
    // FILE_APPEND_DATA without general write access puts each write at the end of the file.
    // OPEN_ALWAYS keeps what is there; CREATE_ALWAYS empties it.
    UniqueHandle file(::CreateFileA(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw Win32Error(::GetLastError());
    WriteAll(file.get(), text);
    file.CloseOrThrow();
  }
};

}  // namespace

std::string ErrorText(DWORD error) {
  char buffer[512] = {};
  // Inserts are ignored because no arguments are passed for placeholders such as %1.
  DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, buffer, sizeof buffer, nullptr);
  // A failed lookup gives length 0 and so an empty text, which becomes, for example, "Error 5".
  std::string text(buffer, length);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) text = "Error " + std::to_string(error);
  return text;
}

std::unique_ptr<FileSystem> MakeFileSystem() { return std::make_unique<Win32FileSystem>(); }

}  // namespace quorvik::win32
