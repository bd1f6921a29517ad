// A native file descriptor that closes itself, and the file layer's error
// for an errno value.
#pragma once

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

#include "support/byte_source.h"

namespace quorvik::posix {

// The file layer's failure for an errno value, with the system's own text.
inline FileError ErrnoError(int error) { return FileError(error, std::strerror(error)); }

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = other.release();
    }
    return *this;
  }
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // Closes the descriptor and throws when the close reports a failure
  // (a write that the system could not complete).
  void CloseOrThrow() {
    int fd = release();
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throw ErrnoError(errno);
  }

 private:
  int fd_;
};

}  // namespace quorvik::posix
