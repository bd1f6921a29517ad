#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "host/fd_posix.h"
#include "host/folders.h"
#include "host/native_paths_posix.h"

namespace quorvik {
namespace {

EntryType TypeOfMode(mode_t mode) {
  if (S_ISLNK(mode)) return EntryType::kLink;
  if (S_ISDIR(mode)) return EntryType::kFolder;
  if (S_ISREG(mode)) return EntryType::kFile;
  return EntryType::kOther;
}

EntryType TypeOfNative(const std::string& native) {
  struct stat info {};
  if (::lstat(native.c_str(), &info) != 0) return EntryType::kMissing;
  return TypeOfMode(info.st_mode);
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

class PosixFolders final : public Folders {
 public:
  explicit PosixFolders(const HostOptions& options) : paths_(options.drives) {}

  EntryType TypeOf(const std::string& path) override {
    const std::optional<std::string> native = paths_.ToNative(path);
    return native ? TypeOfNative(*native) : EntryType::kMissing;
  }

  std::vector<FolderEntry> List(const std::string& folder) override {
    const std::optional<std::string> native = paths_.ToNative(folder);
    if (!native) throw posix::ErrnoError(ENOENT);
    std::unique_ptr<DIR, DirCloser> dir(::opendir(native->c_str()));
    if (!dir) throw posix::ErrnoError(errno);
    std::vector<FolderEntry> entries;
    const std::string base = native->ends_with('/') ? *native : *native + '/';
    while (const dirent* entry = ::readdir(dir.get())) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      entries.push_back({name, TypeOfNative(base + name)});
    }
    return entries;
  }

  std::string Canonical(const std::string& path) override {
    const std::optional<std::string> native = paths_.ToNative(path);
    return native ? paths_.ToWindows(*native) : path;
  }

  std::string Identity(const std::string& path) override {
    const std::optional<std::string> native = paths_.ToNative(path);
    if (!native) return path;
    std::unique_ptr<char, decltype(&::free)> real(::realpath(native->c_str(), nullptr), ::free);
    return real ? std::string(real.get()) : *native;
  }

  std::string NativeForm(const std::string& canonical) override {
    return paths_.ToNative(canonical).value_or(canonical);
  }

  std::string NativeWorkingFolder() override { return posix::AbsoluteNative("."); }

 private:
  posix::NativePaths paths_;
};

}  // namespace

std::unique_ptr<Folders> MakeFolders(const HostOptions& options) {
  return std::make_unique<PosixFolders>(options);
}

PathStyle DefaultPathStyle() { return PathStyle::kNative; }

void UseBinaryStandardOutput() {}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace quorvik
