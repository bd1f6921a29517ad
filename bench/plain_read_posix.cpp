/*
 * Reads files one after another with plain POSIX calls and adds up their bytes and line feeds.
 * PlainRead owns the one buffer and the tally, and ReadOne fills both for each file in turn. The
 * first file that fails ends the whole read with an exception.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "bench/plain_read.h"

namespace quorvik::bench {

namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    // A constructor that throws gets no destructor call, so close never sees the -1.
    if (fd_ < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  }
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::int64_t CountLineFeeds(const char* data, std::size_t size) {
  std::int64_t count = 0;
  const char* end = data + size;
  // The loop's ++at steps past the line feed just found, so "a\n\nb" gives 2.
  for (const char* at = data; at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    if (at == nullptr) break;
    ++count;
  }
  return count;
}

void ReadOne(const std::string& path, std::vector<char>& buffer, ReadTally& tally) {
  Descriptor file(path);
  for (;;) {
    ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
    // A signal interrupted the read before any data came, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    if (got == 0) return;
    tally.bytes += got;
    // Only the first got bytes are new; the rest of the buffer may hold an earlier read.
    tally.lines += CountLineFeeds(buffer.data(), static_cast<std::size_t>(got));
  }
}

}  // namespace

ReadTally PlainRead(const std::vector<std::string>& native_paths) {
  // Must not be empty: a read of zero bytes returns 0, which ReadOne takes for the end of the
  // file.
  std::vector<char> buffer(64 * 1024);
  ReadTally tally;
  for (const std::string& path : native_paths) ReadOne(path, buffer, tally);
  return tally;
}

}  // namespace quorvik::bench
