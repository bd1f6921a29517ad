/*
 * Gathers text in a string and hands it to the file in blocks of about a megabyte. Line() ends in
 * End(), which counts the line and flushes a full buffer, and Close() writes the remainder. Stream
 * errors persist, so the test in Close() also catches a block that failed earlier.
 */
#include "bench/text_sink.h"

#include <stdexcept>

namespace quorvik::bench {

namespace {
constexpr std::size_t kFlushAt = 1 << 20;
}

TextSink::TextSink(const std::string& path)
    : out_(path, std::ios::binary | std::ios::trunc), path_(path) {
  if (!out_) throw std::runtime_error("cannot create " + path);
  buffer_.reserve(kFlushAt + 4096);
}

TextSink::~TextSink() {
  if (closed_) return;
  try {
    Close();
  } catch (const std::exception&) {
    // A destructor reached while unwinding has nothing better to do.
  }
}

void TextSink::Line(std::string_view indent, std::string_view text) {
  buffer_ += indent;
  buffer_ += text;
  End();
}

void TextSink::End() {
  buffer_ += "\r\n";
  ++lines_;
  FlushIfFull();
}

void TextSink::FlushIfFull() {
  if (buffer_.size() < kFlushAt) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  bytes_ += static_cast<std::int64_t>(buffer_.size());
  buffer_.clear();
}

void TextSink::Close() {
  // Set before writing, so that the destructor does not try again after Close() has thrown.
  closed_ = true;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  bytes_ += static_cast<std::int64_t>(buffer_.size());
  buffer_.clear();
  out_.close();
  if (!out_) throw std::runtime_error("cannot write " + path_);
}

}  // namespace quorvik::bench
