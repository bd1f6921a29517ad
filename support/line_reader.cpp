#include "support/line_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvik {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// High bit set in every byte of the word that equals the byte b; bits above
// a match may be set too, never below the first one.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char b) {
  const std::uint64_t x = word ^ (kOnes * b);
  return (x - kOnes) & ~x & kHighs;
}

// The index of the first CR or LF, or size when there is none.
std::size_t FindLineEnd(const char* p, std::size_t size) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      const std::uint64_t hits = BytesEqual(word, '\n') | BytesEqual(word, '\r');
      if (hits != 0) return i + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
    }
  }
  for (; i < size; ++i) {
    if (p[i] == '\n' || p[i] == '\r') return i;
  }
  return size;
}

}  // namespace

LineReader::LineReader(std::unique_ptr<ByteSource> source, std::size_t buffer_size)
    : source_(std::move(source)), buffer_(buffer_size < 16 ? 16 : buffer_size) {}

// Keeps the unread bytes and reads more behind them. False when the file
// has nothing more to give.
bool LineReader::Fill() {
  if (source_done_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t got = source_->Read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    source_done_ = true;
    return false;
  }
  end_ += got;
  return true;
}

bool LineReader::AtEnd() {
  if (!started_) {
    started_ = true;
    while (end_ - begin_ < 3 && Fill()) {
    }
    if (end_ - begin_ >= 3 && std::memcmp(buffer_.data() + begin_, "\xEF\xBB\xBF", 3) == 0) {
      begin_ += 3;
    }
  }
  for (;;) {
    if (begin_ == end_ && !Fill()) return true;
    if (!skip_lf_) return false;
    // The LF of a CR LF pair whose CR ended the previous line.
    skip_lf_ = false;
    if (buffer_[begin_] == '\n') ++begin_;
  }
}

bool LineReader::ReadLine(std::string_view& line) {
  if (AtEnd()) return false;
  bool carried = false;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const std::size_t at = FindLineEnd(start, available);
    if (at < available) {
      if (carried) {
        carry_.append(start, at);
        line = carry_;
      } else {
        line = std::string_view(start, at);
      }
      skip_lf_ = start[at] == '\r';
      begin_ += at + 1;
      return true;
    }
    // The line goes on past the buffer: keep its start and read on.
    if (!carried) carry_.clear();
    carry_.append(start, available);
    carried = true;
    begin_ = end_;
    if (!Fill()) {
      line = carry_;
      return true;
    }
  }
}

}  // namespace quorvik
