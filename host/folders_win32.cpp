#include <fcntl.h>
#include <io.h>

#include <algorithm>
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

  // A link named on the command line is taken for what it leads to: the
  // system opens and lists through it.
  EntryType TargetTypeOf(const std::string& path) override {
    const EntryType type = TypeOf(path);
    if (type != EntryType::kLink) return type;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryType::kFolder : EntryType::kFile;
  }

  // The walk's listing of a folder also gives its names to the spellings
  // of the paths in it, so that no folder is listed twice.
  std::vector<FolderEntry> List(const std::string& folder) override {
    const std::string pattern = folder.ends_with('\\') ? folder + "*" : folder + "\\*";
    WIN32_FIND_DATAA data{};
    win32::FindHandle find(::FindFirstFileA(pattern.c_str(), &data));
    if (!find.valid()) throw win32::Win32Error(::GetLastError());
    std::vector<FolderEntry> entries;
    Listing listing;
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      entries.push_back({name, win32::TypeOfAttributes(data.dwFileAttributes)});
      listing.Add(data);
    } while (::FindNextFileA(find.get(), &data));
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) throw win32::Win32Error(error);
    listing.listed = true;
    const std::string full = FullPath(folder);
    listings_.insert_or_assign(Lower(full.ends_with('\\') ? full.substr(0, full.size() - 1) : full),
                               std::move(listing));
    return entries;
  }

  // Every component after the root that exists takes its name from the
  // folder listing. Each folder is looked up once a run: the modules of a
  // project share their folders, and every look is a call to the system.
  std::string Canonical(const std::string& path) override {
    return Spelt(FullPath(path)).canonical;
  }

  std::string Identity(const std::string& path) override {
    std::string identity = Canonical(path);
    if (!identity.empty()) ::CharLowerBuffA(identity.data(), static_cast<DWORD>(identity.size()));
    return identity;
  }

  // Paths are the system's identities here: a file's names are its paths.
  std::string PathKey(const std::string& path) override { return Identity(path); }

  std::string NativeForm(const std::string& path) override { return Canonical(path); }
  std::string NativeWorkingFolder() override { return {}; }

  void Learn(const Folders& other) override {
    const auto* same = dynamic_cast<const Win32Folders*>(&other);
    if (same == nullptr) return;
    for (const auto& [folder, listing] : same->listings_) listings_.try_emplace(folder, listing);
  }

 private:
  struct Spelling {
    std::string canonical;
    bool exists = true;  // every component was found
  };

  const Spelling& Spelt(const std::string& full) {
    auto found = spellings_.find(full);
    if (found != spellings_.end()) return found->second;
    Spelling spelling;
    const std::size_t root =
        full.starts_with("\\\\") ? full.find('\\', full.find('\\', 2) + 1) : full.find('\\');
    const std::size_t last = full.rfind('\\');
    if (root == std::string::npos) {
      spelling.canonical = full;
    } else {
      const Spelling folder =
          last == root ? Spelling{full.substr(0, root), true} : Spelt(full.substr(0, last));
      std::string name = full.substr(last + 1);
      spelling.exists = folder.exists;
      if (folder.exists && !name.empty() && name.find_first_of("*?") == std::string::npos) {
        spelling.exists = LookUp(folder.canonical, name);
      }
      spelling.canonical = folder.canonical + "\\" + name;
    }
    return spellings_.emplace(full, std::move(spelling)).first->second;
  }

  // Finds the name in the folder, case-blind, by its long or its short
  // name, and gives it the long one: from the folder's listing, taken once,
  // or by itself when the folder cannot be listed.
  bool LookUp(const std::string& folder, std::string& name) {
    auto [at, added] = listings_.try_emplace(Lower(folder));
    Listing& listing = at->second;
    if (added) listing = NamesOf(folder);
    if (listing.listed) {
      const auto found = listing.names.find(Lower(name));
      if (found == listing.names.end()) return false;
      name = found->second;
      return true;
    }
    WIN32_FIND_DATAA data{};
    win32::FindHandle find(::FindFirstFileA((folder + "\\" + name).c_str(), &data));
    if (!find.valid()) return false;
    name = data.cFileName;
    return true;
  }

  struct Listing {
    bool listed = false;
    std::map<std::string, std::string> names;  // lower-case long and short names -> long
    void Add(const WIN32_FIND_DATAA& data) {
      const std::string name = data.cFileName;
      names.emplace(Lower(name), name);
      if (data.cAlternateFileName[0] != '\0') names.emplace(Lower(data.cAlternateFileName), name);
    }
  };

  static Listing NamesOf(const std::string& folder) {
    Listing listing;
    WIN32_FIND_DATAA data{};
    win32::FindHandle find(::FindFirstFileA((folder + "\\*").c_str(), &data));
    if (!find.valid()) return listing;
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      listing.Add(data);
    } while (::FindNextFileA(find.get(), &data));
    listing.listed = ::GetLastError() == ERROR_NO_MORE_FILES;
    return listing;
  }

  static std::string Lower(std::string text) {
    if (!text.empty()) ::CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
  }

  std::map<std::string, Spelling> spellings_;  // by the full path
  std::map<std::string, Listing> listings_;    // by the lower-case canonical folder
};

// A new file beside the target that takes its name when committed and is
// removed when it is not.
class Win32PendingFile final : public PendingFile {
 public:
  Win32PendingFile(std::string target, std::string temporary, HANDLE file)
      : target_(std::move(target)), temporary_(std::move(temporary)), file_(file) {}
  // A device ("NUL", "CON") is written as it stands: it cannot be replaced.
  explicit Win32PendingFile(HANDLE file) : file_(file) {}
  Win32PendingFile(const Win32PendingFile&) = delete;
  Win32PendingFile& operator=(const Win32PendingFile&) = delete;
  ~Win32PendingFile() override {
    if (committed_) return;
    // Closed first: an open file cannot be deleted.
    ::CloseHandle(file_.release());
    if (!temporary_.empty()) ::DeleteFileA(temporary_.c_str());
  }

  void Write(std::string_view text) override {
    while (!text.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 24));
      DWORD put = 0;
      if (!::WriteFile(file_.get(), text.data(), chunk, &put, nullptr)) {
        throw win32::Win32Error(::GetLastError());
      }
      text.remove_prefix(put);
    }
  }

  void Commit() override {
    file_.CloseOrThrow();
    if (!temporary_.empty() && !::MoveFileExA(temporary_.c_str(), target_.c_str(),
                                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      throw win32::Win32Error(::GetLastError());
    }
    committed_ = true;
  }

 private:
  std::string target_;
  std::string temporary_;
  win32::UniqueHandle file_;
  bool committed_ = false;
};

class Win32OutputFiles final : public OutputFiles {
 public:
  std::string Identity(const std::string& native_path) override {
    return folders_.Identity(native_path);
  }

  Found Look(const std::string& native_path) override {
    const DWORD attributes = ::GetFileAttributesA(native_path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Found::kNothing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Found::kOther;
    win32::UniqueHandle file(::CreateFileA(native_path.c_str(), 0,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return !file.valid() || ::GetFileType(file.get()) == FILE_TYPE_DISK ? Found::kFile
                                                                        : Found::kOther;
  }

  std::unique_ptr<PendingFile> Create(const std::string& native_path) override {
    const std::string target = FullPath(native_path);
    HANDLE device =
        ::CreateFileA(native_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device != INVALID_HANDLE_VALUE) {
      if (::GetFileType(device) != FILE_TYPE_DISK)
        return std::make_unique<Win32PendingFile>(device);
      ::CloseHandle(device);
    }
    const DWORD attributes = ::GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      throw win32::Win32Error(ERROR_DIRECTORY);
    }
    for (unsigned attempt = 0;; ++attempt) {
      const std::string temporary = target + "." + std::to_string(::GetCurrentProcessId()) + "-" +
                                    std::to_string(attempt) + ".tmp";
      HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        return std::make_unique<Win32PendingFile>(target, temporary, file);
      }
      const DWORD error = ::GetLastError();
      if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 1000) {
        throw win32::Win32Error(error);
      }
    }
  }

 private:
  Win32Folders folders_;
};

}  // namespace

std::unique_ptr<Folders> MakeFolders(const HostOptions& /*options*/) {
  return std::make_unique<Win32Folders>();
}

std::unique_ptr<OutputFiles> MakeOutputFiles() { return std::make_unique<Win32OutputFiles>(); }

std::optional<std::string> NativeWorkingFolderOfProcess() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = ::GetCurrentDirectoryA(sizeof buffer, buffer);
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  return std::string(buffer, length);
}

namespace {

std::atomic<bool>* g_interrupted = nullptr;

BOOL WINAPI OnInterruption(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  // The second one is the system's: the process ends.
  return g_interrupted->exchange(true) ? FALSE : TRUE;
}

}  // namespace

void CatchInterruptions(std::atomic<bool>& interrupted) {
  g_interrupted = &interrupted;
  ::SetConsoleCtrlHandler(OnInterruption, TRUE);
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

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

std::string CommandLinePathProblem(const std::string& /*path*/) { return {}; }

}  // namespace quorvik
