#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/fd_posix.h"
#include "host/folders.h"
#include "host/native_paths_posix.h"

namespace quorvik {
namespace {

// Writes everything; a write cut short goes on where it stopped.
void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw posix::ErrnoError(errno);
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

// A new file named after the target, hidden beside it, that takes the
// target's name when committed and is removed when it is not.
//
// A target that is no file on a disk (/dev/null, a pipe, a terminal) is
// written as it stands: it cannot be replaced, and holds nothing to lose.
class PosixPendingFile final : public PendingFile {
 public:
  PosixPendingFile(std::string target, std::string temporary, posix::UniqueFd fd)
      : target_(std::move(target)), temporary_(std::move(temporary)), fd_(std::move(fd)) {}
  explicit PosixPendingFile(posix::UniqueFd fd) : fd_(std::move(fd)) {}
  PosixPendingFile(const PosixPendingFile&) = delete;
  PosixPendingFile& operator=(const PosixPendingFile&) = delete;
  ~PosixPendingFile() override {
    if (committed_) return;
    fd_.reset();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }

  void Write(std::string_view text) override { WriteAll(fd_.get(), text); }

  void Commit() override {
    fd_.CloseOrThrow();
    if (!temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
      throw posix::ErrnoError(errno);
    }
    committed_ = true;
  }

 private:
  std::string target_;
  std::string temporary_;
  posix::UniqueFd fd_;
  bool committed_ = false;
};

class PosixOutputFiles final : public OutputFiles {
 public:
  // As the walk's folders know a file: its device and file number.
  std::string Identity(const std::string& native_path) override {
    struct stat info {};
    if (::stat(native_path.c_str(), &info) == 0) {
      return "#" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    }
    return posix::AbsoluteNative(native_path);
  }

  Found Look(const std::string& native_path) override {
    struct stat info {};
    if (::stat(native_path.c_str(), &info) != 0) return Found::kNothing;
    return S_ISREG(info.st_mode) ? Found::kFile : Found::kOther;
  }

  std::unique_ptr<PendingFile> Create(const std::string& native_path) override {
    const std::size_t slash = native_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : native_path.substr(0, slash + 1);
    const std::string name =
        slash == std::string::npos ? native_path : native_path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") throw posix::ErrnoError(EISDIR);
    struct stat info {};
    if (::stat(native_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      throw posix::ErrnoError(EISDIR);
    }
    if (::stat(native_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      posix::UniqueFd fd(::open(native_path.c_str(), O_WRONLY | O_CLOEXEC));
      if (!fd.valid()) throw posix::ErrnoError(errno);
      return std::make_unique<PosixPendingFile>(std::move(fd));
    }
    for (unsigned attempt = 0;; ++attempt) {
      const std::string temporary = folder + "." + name + "." + std::to_string(::getpid()) + "-" +
                                    std::to_string(attempt) + ".tmp";
      posix::UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (fd.valid()) {
        return std::make_unique<PosixPendingFile>(native_path, temporary, std::move(fd));
      }
      if (errno != EEXIST || attempt == 1000) throw posix::ErrnoError(errno);
    }
  }
};

}  // namespace

std::unique_ptr<OutputFiles> MakeOutputFiles() { return std::make_unique<PosixOutputFiles>(); }

}  // namespace quorvik
