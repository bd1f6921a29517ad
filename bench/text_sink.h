// Writes generated text to a file line by line, CR LF after each line, in
// memory bounded by one buffer whatever the size of the file.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace quorvik::bench {

class TextSink {
 public:
  explicit TextSink(const std::string& path);
  ~TextSink();
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;

  // One line: the indentation, then the parts, then CR LF.
  void Line(std::string_view indent, std::string_view text);
  void Line(std::string_view text) { Line({}, text); }
  // The line is built by the caller in pieces: Part() ... then End().
  void Part(std::string_view text) { buffer_ += text; }
  void End();

  std::int64_t lines() const { return lines_; }
  std::int64_t bytes() const { return bytes_ + static_cast<std::int64_t>(buffer_.size()); }

  // Writes what is buffered and closes the file; throws when writing failed.
  void Close();

 private:
  void FlushIfFull();

  std::ofstream out_;
  std::string path_;
  std::string buffer_;
  std::int64_t lines_ = 0;
  std::int64_t bytes_ = 0;
  bool closed_ = false;
};

}  // namespace quorvik::bench
