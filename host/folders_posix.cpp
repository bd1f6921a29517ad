#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "host/fd_posix.h"
#include "host/folder_listing_posix.h"
#include "host/folders.h"
#include "host/native_paths_posix.h"
#include "support/path_helpers.h"

namespace quorvik {
namespace {

class PosixFolders final : public Folders {
 public:
  explicit PosixFolders(const HostOptions& options) : paths_(options.drives) {}

  // Does not follow a link, so a link is reported as such; TargetTypeOf reports what it leads to.
  EntryType TypeOf(const std::string& path) override {
    const std::optional<std::string> native = paths_.ToNative(path);
    return native ? posix::TypeOfNative(*native, false) : EntryType::kMissing;
  }

  EntryType TargetTypeOf(const std::string& path) override {
    const std::optional<std::string> native = paths_.ToNative(path);
    return native ? posix::TypeOfNative(*native, true) : EntryType::kMissing;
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
    // One call both looks up and reserves the entry; the empty text it reserves is filled in by
    // one of the branches below.
    auto [at, added] = identities_.try_emplace(path);
    if (!added) return at->second;
    struct stat info {};
    const std::optional<std::string> native = paths_.ToNative(path, &info);
    if (!native) {
      at->second = path;
    } else if (info.st_mode != 0 || ::stat(native->c_str(), &info) == 0) {
      // Two spellings, or two hard links, of one file give the same text, such as "#2049:131".
      at->second = "#" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    } else {
      at->second = *native;
    }
    return at->second;
  }

  // The real path, links followed, when there is one; else the native
  // path as the mapping finds it. A file that is no link is its real
  // folder and its name: one look at the file, and one real path per
  // folder.
  std::string PathKey(const std::string& path) override {
    auto [at, added] = keys_.try_emplace(path);
    if (!added) return at->second;
    const std::optional<std::string> native = paths_.ToNative(path);
    if (!native) return at->second = path;
    const std::size_t slash = native->rfind('/');
    struct stat info {};
    if (slash != std::string::npos && slash > 0 && ::lstat(native->c_str(), &info) == 0 &&
        !S_ISLNK(info.st_mode)) {
      const std::string folder = RealPath(native->substr(0, slash));
      if (!folder.empty()) return at->second = folder + native->substr(slash);
    }
    const std::string real = RealPath(*native);
    return at->second = real.empty() ? *native : real;
  }

  std::string NativeForm(const std::string& path) override {
    return paths_.ToNative(path).value_or(path);
  }

  std::string NativeWorkingFolder() override { return posix::AbsoluteNative("."); }

 private:
  posix::NativePaths paths_;
  std::unordered_map<std::string, std::string> identities_;
  std::unordered_map<std::string, std::string> keys_;
  std::unordered_map<std::string, std::string> real_paths_;  // native folder -> its real path

  // A folder that is no link is its parent's real path and its name: one
  // look at it, and one real path per folder of the tree, however many
  // paths pass through it. A link, or a name to be resolved ("." or ".."),
  // is resolved by the system.
  std::string RealPath(const std::string& native) {
    auto [at, added] = real_paths_.try_emplace(native);
    if (!added) return at->second;
    const std::size_t slash = native.rfind('/');
    struct stat info {};
    if (slash != std::string::npos && slash + 1 < native.size() && native[0] == '/' &&
        native.compare(slash + 1, std::string::npos, ".") != 0 &&
        native.compare(slash + 1, std::string::npos, "..") != 0 &&
        ::lstat(native.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) {
      const std::string parent = slash == 0 ? std::string("/") : RealPath(native.substr(0, slash));
      if (!parent.empty()) {
        std::string real =
            parent == "/" ? parent + native.substr(slash + 1) : parent + native.substr(slash);
        return real_paths_[native] = std::move(real);
      }
    }
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(native.c_str(), nullptr),
                                                     &std::free);
    return real_paths_[native] = real ? std::string(real.get()) : std::string();
  }
};

}  // namespace

std::unique_ptr<Folders> MakeFolders(const HostOptions& options) {
  return std::make_unique<PosixFolders>(options);
}

std::optional<std::string> NativeWorkingFolderOfProcess() {
  // The buffer doubles, 4096 then 8192 and so on, for as long as the path does not fit; any other
  // error gives nothing.
  std::string buffer(4096, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  // Copying from c_str cuts the text at its NUL, leaving out the unused rest of the buffer.
  return std::string(buffer.c_str());
}

namespace {

// A signal handler takes no context argument, so the flag is reached through this pointer.
std::atomic<bool>* g_interrupted = nullptr;

void OnInterruption(int signal_number) {
  // The exchange returns the old value: false the first time, so only the flag is set, and true
  // the second time, so the default action is restored and the signal raised again. Both signals
  // share the flag, so SIGTERM after SIGINT counts as the second.
  if (g_interrupted->exchange(true)) {
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
  }
}

}  // namespace

void CatchInterruptions(std::atomic<bool>& interrupted) {
  // Set before the handlers are installed, since a signal may arrive at once. The flag must
  // outlive them, as they are never removed here.
  g_interrupted = &interrupted;
  struct sigaction action {};
  action.sa_handler = OnInterruption;
  // A write under way goes on: what is written stays whole.
  action.sa_flags = SA_RESTART;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

PathStyle DefaultPathStyle() { return PathStyle::kNative; }

// POSIX streams do not translate line ends, so there is nothing to switch.
void UseBinaryStandardOutput() {}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

std::string CommandLinePathProblem(const std::string& path) {
  // A Windows path is taken as it is written.
  if (HasDriveLetter(path) || path.starts_with("\\\\")) return {};
  std::size_t at = 0;
  while (at <= path.size()) {
    // Without a further slash the name runs to the end of the path, and the next start lies past
    // it, which ends the loop. "src/a./b" gives "src", then stops at "a." with its dot reported.
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string name = path.substr(at, end - at);
    at = end + 1;
    // Empty names come from a leading, doubled or trailing slash; the two dot names are steps in a
    // path, not names ending in a dot.
    if (name.empty() || name == "." || name == "..") continue;
    if (name.find('\\') != std::string::npos) {
      return "the name " + name + " holds a backslash, which no Windows path can hold";
    }
    if (name.back() == '.' || name.back() == ' ') {
      return "the name " + name + " ends in " + (name.back() == '.' ? "a dot" : "a space") +
             ", which no Windows path can hold";
    }
  }
  return {};
}

}  // namespace quorvik
