// A file open for reading, as the line reader consumes it, and the one
// failure the file layer reports.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace quorvik {

// A failure of the file layer: the system's own error number and text,
// which the run error path shows as they are.
class FileError : public std::runtime_error {
 public:
  FileError(long number, std::string description)
      : std::runtime_error(description), number_(number), description_(std::move(description)) {}
  long number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  long number_;
  std::string description_;
};

// What the file system learnt of a file as it opened it, so that nobody
// need look again: its identity, as the host's folders give it for any of
// its names, and its path in the host's own form. Either is empty when the
// file system does not know it.
struct OpenedFile {
  std::string identity;
  std::string native_path;
  bool operator==(const OpenedFile&) const = default;
};

// The bytes of one file, handed out in order.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to size bytes; returns 0 only at the end of the file.
  // Throws FileError when the read fails.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  virtual OpenedFile Opened() const { return {}; }
};

}  // namespace quorvik
