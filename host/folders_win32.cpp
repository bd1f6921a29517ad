#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <map>
#include <memory>

#include "host/folders.h"
#include "host/host_win32.h"

namespace quorvik {
namespace {

std::string FullPath(const std::string& path) { return HostPathToWindows({}, path); }

class Win32Folders final : public Folders {
 public:
  EntryType TypeOf(const std::string& path) override {
    return win32::TypeOfAttributes(::GetFileAttributesA(path.c_str()));
  }

  std::vector<FolderEntry> List(const std::string& folder) override {
    return win32::ListWindowsFolder(folder);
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
        win32::FindHandle find(::FindFirstFileA((result + "\\" + part).c_str(), &data));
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
