#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <map>
#include <memory>

#include "host/folders.h"
#include "host/host_win32.h"

namespace quorvik {
namespace {

EntryType TypeOfAttributes(DWORD attributes) {
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryType::kMissing;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryType::kLink;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryType::kFolder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryType::kOther;
  return EntryType::kFile;
}

class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  ~FindHandle() {
    if (valid()) ::FindClose(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

std::string FullPath(const std::string& path) { return HostPathToWindows({}, path); }

class Win32Folders final : public Folders {
 public:
  EntryType TypeOf(const std::string& path) override {
    return TypeOfAttributes(::GetFileAttributesA(path.c_str()));
  }

  std::vector<FolderEntry> List(const std::string& folder) override {
    const std::string pattern = folder.ends_with('\\') ? folder + "*" : folder + "\\*";
    WIN32_FIND_DATAA data{};
    FindHandle find(::FindFirstFileA(pattern.c_str(), &data));
    if (!find.valid()) throw win32::Win32Error(::GetLastError());
    std::vector<FolderEntry> entries;
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      entries.push_back({name, TypeOfAttributes(data.dwFileAttributes)});
    } while (::FindNextFileA(find.get(), &data));
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) throw win32::Win32Error(error);
    return entries;
  }

  // Every component after the root that exists takes its name from the
  // folder listing.
  std::string Canonical(const std::string& path) override {
    const std::string full = FullPath(path);
    std::size_t at =
        full.starts_with("\\\\") ? full.find('\\', full.find('\\', 2) + 1) : full.find('\\');
    if (at == std::string::npos) return full;
    std::string result = full.substr(0, at);
    bool exists = true;
    while (at < full.size()) {
      const std::size_t next = std::min(full.find('\\', at + 1), full.size());
      std::string part = full.substr(at + 1, next - at - 1);
      if (exists && !part.empty() && part.find_first_of("*?") == std::string::npos) {
        WIN32_FIND_DATAA data{};
        FindHandle find(::FindFirstFileA((result + "\\" + part).c_str(), &data));
        exists = find.valid();
        if (exists) part = data.cFileName;
      }
      result += "\\" + part;
      at = next;
    }
    return result;
  }

  std::string Identity(const std::string& path) override {
    std::string identity = Canonical(path);
    if (!identity.empty()) ::CharLowerBuffA(identity.data(), static_cast<DWORD>(identity.size()));
    return identity;
  }

  std::string NativeForm(const std::string& path) override { return Canonical(path); }
  std::string NativeWorkingFolder() override { return {}; }
};

}  // namespace

std::unique_ptr<Folders> MakeFolders(const HostOptions& /*options*/) {
  return std::make_unique<Win32Folders>();
}

PathStyle DefaultPathStyle() { return PathStyle::kWindows; }

void UseBinaryStandardOutput() {
  std::fflush(stdout);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace quorvik
