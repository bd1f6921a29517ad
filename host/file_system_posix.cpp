#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/fd_posix.h"
#include "host/folder_listing_posix.h"
#include "host/host.h"
#include "host/host_posix.h"

namespace quorvik::posix {

namespace {

class FileSource : public ByteSource {
 public:
  FileSource(UniqueFd fd, OpenedFile opened) : fd_(std::move(fd)), opened_(std::move(opened)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t got = ::read(fd_.get(), buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw ErrnoError(errno);
    }
  }

  OpenedFile Opened() const override { return opened_; }

 private:
  UniqueFd fd_;
  OpenedFile opened_;
};

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw ErrnoError(errno);
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(std::shared_ptr<NativePaths> paths) : paths_(std::move(paths)) {}

  bool FileExists(const std::string& path) override { return HasType(path, S_IFREG); }
  bool FolderExists(const std::string& path) override { return HasType(path, S_IFDIR); }

  // Opened without waiting, so that a pipe with no writer cannot hold the
  // run; a folder opens on POSIX but is no file to read.
  // A path spelt as on disk is opened as it is, without a look first; one
  // that is not there so is looked for without regard to case.
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    UniqueFd fd;
    std::string native;
    if (std::optional<std::string> plain = paths_->PlainNative(path)) {
      fd = UniqueFd(::open(plain->c_str(), kFlags));
      if (!fd.valid() && errno != ENOENT && errno != ENOTDIR) throw ErrnoError(errno);
      native = std::move(*plain);
    }
    if (!fd.valid()) {
      native = Native(path);
      fd = UniqueFd(::open(native.c_str(), kFlags));
    }
    if (!fd.valid()) throw ErrnoError(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw ErrnoError(errno);
    if (S_ISDIR(info.st_mode)) throw ErrnoError(EISDIR);
    if (!S_ISREG(info.st_mode)) throw FileError(EINVAL, kNotAFileText);
    // Known as the folders know every name of the file: by its device and
    // file number.
    OpenedFile opened{"#" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino),
                      std::move(native)};
    return std::make_unique<FileSource>(std::move(fd), std::move(opened));
  }

  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return ListNativeFolder(Native(folder));
  }

  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::kAppend ? O_APPEND : O_TRUNC);
    UniqueFd fd(::open(Native(path).c_str(), flags, 0666));
    if (!fd.valid()) throw ErrnoError(errno);
    WriteAll(fd.get(), text);
    fd.CloseOrThrow();
  }

 private:
  // The native path; a path that names nothing here fails as a missing file.
  std::string Native(const std::string& path) {
    std::optional<std::string> native = paths_->ToNative(path);
    if (!native) throw ErrnoError(ENOENT);
    return *native;
  }

  bool HasType(const std::string& path, mode_t type) {
    struct stat info {};
    std::optional<std::string> native = paths_->ToNative(path, &info);
    if (!native) return false;
    // A path found only without regard to case is looked at once more.
    if (info.st_mode == 0 && ::stat(native->c_str(), &info) != 0) return false;
    return (info.st_mode & S_IFMT) == type;
  }

  std::shared_ptr<NativePaths> paths_;
};

}  // namespace

std::unique_ptr<FileSystem> MakeFileSystem(std::shared_ptr<NativePaths> paths) {
  return std::make_unique<PosixFileSystem>(std::move(paths));
}

}  // namespace quorvik::posix
