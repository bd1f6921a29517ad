#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

#include "host/fd_posix.h"
#include "host/folder_listing_posix.h"
#include "host/folders.h"
#include "host/native_paths_posix.h"

namespace quorvik {
namespace {

class PosixFolders final : public Folders {
 public:
  explicit PosixFolders(const HostOptions& options) : paths_(options.drives) {}

  EntryType TypeOf(const std::string& path) override {
    const std::optional<std::string> native = paths_.ToNative(path);
    return native ? posix::TypeOfNative(*native) : EntryType::kMissing;
  }

  std::vector<FolderEntry> List(const std::string& folder) override {
    const std::optional<std::string> native = paths_.ToNative(folder);
    if (!native) throw posix::ErrnoError(ENOENT);
    return posix::ListNativeFolder(*native);
  }

  std::string Canonical(const std::string& path) override {
    const std::optional<std::string> native = paths_.ToNative(path);
    return native ? paths_.ToWindows(*native) : path;
  }

  // The device and file number of what the path leads to, links followed:
  // one look however the path is spelt. A path that leads nowhere is known
  // by its native form.
  std::string Identity(const std::string& path) override {
    auto [at, added] = identities_.try_emplace(path);
    if (!added) return at->second;
    struct stat info {};
    const std::optional<std::string> native = paths_.ToNative(path, &info);
    if (!native) {
      at->second = path;
    } else if (info.st_mode != 0 || ::stat(native->c_str(), &info) == 0) {
      at->second = "#" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    } else {
      at->second = *native;
    }
    return at->second;
  }

  std::string NativeForm(const std::string& path) override {
    return paths_.ToNative(path).value_or(path);
  }

  std::string NativeWorkingFolder() override { return posix::AbsoluteNative("."); }

 private:
  posix::NativePaths paths_;
  std::map<std::string, std::string> identities_;
};

}  // namespace

std::unique_ptr<Folders> MakeFolders(const HostOptions& options) {
  return std::make_unique<PosixFolders>(options);
}

PathStyle DefaultPathStyle() { return PathStyle::kNative; }

void UseBinaryStandardOutput() {}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace quorvik
