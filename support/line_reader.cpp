#include "support/line_reader.h"

#include "support/byte_masks.h"
#include "support/clean_line.h"
#include "support/utf16_source.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvik {
namespace {

// The index of the first CR or LF, or size when there is none.
std::size_t FindLineEnd(const char* p, std::size_t size) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= size; i += 8) {
      const std::uint64_t word = LoadWord(p + i);
      const std::uint64_t hits = EqualMask(word, '\n') | EqualMask(word, '\r');
      if (hits != 0) return i + FirstMarkedByte(hits);
    }
  }
  for (; i < size; ++i) {
    if (p[i] == '\n' || p[i] == '\r') return i;
  }
  return size;
}

}  // namespace

LineReader::LineReader(std::unique_ptr<ByteSource> source, std::size_t buffer_size)
    : source_(std::move(source)),
      buffer_(new char[buffer_size < 16 ? 16 : buffer_size]),
      capacity_(buffer_size < 16 ? 16 : buffer_size) {}

// Keeps the unread bytes and reads more behind them. False when the file
// has nothing more to give.
bool LineReader::Fill() {
  if (source_done_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t got = source_->Read(buffer_.get() + end_, capacity_ - end_);
  if (got == 0) {
    source_done_ = true;
    return false;
  }
  end_ += got;
  window_valid_ = false;
  return true;
}

bool LineReader::AtEndSlow() {
  if (!started_) {
    started_ = true;
    while (end_ - begin_ < 3 && Fill()) {
    }
    TakeUtf16();
    if (end_ - begin_ >= 3 && std::memcmp(buffer_.get() + begin_, "\xEF\xBB\xBF", 3) == 0) {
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

// A file of UTF-16 is read from then on through its decoder: what the
// buffer holds after the mark, then the rest of the file.
void LineReader::TakeUtf16() {
  const Utf16Mark mark = Utf16MarkOf(buffer_.get() + begin_, end_ - begin_);
  if (mark == Utf16Mark::kNone) return;
  std::string head(buffer_.get() + begin_ + 2, end_ - begin_ - 2);
  source_ = DecodeUtf16After(mark == Utf16Mark::kBigEndian, std::move(head), std::move(source_));
  begin_ = end_ = 0;
  source_done_ = false;
  window_valid_ = false;
  while (end_ < 3 && Fill()) {
  }
}

// Makes the buffer hold the next line's end: reads on, moving the unread
// bytes to the front, until a CR or LF is in it, the file ends, or the line
// fills the whole buffer. Answers where the end stands from begin_, or npos.
std::size_t LineReader::GatherLine() {
  std::size_t scanned = 0;
  for (;;) {
    const std::size_t available = end_ - begin_;
    const std::size_t at =
        scanned + FindLineEnd(buffer_.get() + begin_ + scanned, available - scanned);
    if (at < available) return at;
    scanned = available;
    if (available == capacity_ || !Fill()) return std::string_view::npos;
  }
}

// Passes over the line of length bytes and its line end: CR LF, LF or CR.
void LineReader::TakeLine(std::size_t length) {
  const bool cr = buffer_[begin_ + length] == '\r';
  begin_ += length + 1;
  if (!cr) return;
  // The LF of a CR LF pair, or a note to look for it after the next fill.
  if (begin_ < end_) {
    begin_ += buffer_[begin_] == '\n' ? 1 : 0;
  } else {
    skip_lf_ = true;
  }
}

bool LineReader::ReadLine(std::string_view& line) {
  cut_ = false;
  if (AtEnd()) return false;
  const std::size_t at = GatherLine();
  const char* start = buffer_.get() + begin_;
  if (at != std::string_view::npos) {
    cut_ = at > longest_kept_;
    line = std::string_view(start, cut_ ? longest_kept_ : at);
    TakeLine(at);
    return true;
  }
  // The file ends inside the line, or the line fills the whole buffer and
  // is carried on past it, up to the longest line kept: what lies beyond
  // is read and passed over, so memory stays that of the longest line kept.
  auto keep = [this](const char* bytes, std::size_t size) {
    const std::size_t room = longest_kept_ - std::min(longest_kept_, carry_.size());
    if (size > room) cut_ = true;
    carry_.append(bytes, std::min(size, room));
  };
  carry_.clear();
  keep(start, end_ - begin_);
  begin_ = end_;
  while (Fill()) {
    const std::size_t end = FindLineEnd(buffer_.get(), end_);
    keep(buffer_.get(), std::min(end, end_));
    if (end < end_) {
      TakeLine(end);
      break;
    }
    begin_ = end_;
  }
  line = carry_;
  return true;
}

// Most lines are short: with 64 bytes of the buffer ahead, the line's end,
// its cleaned ends and its first removed character come from one scan of
// those bytes. False when the line is longer, or the buffer too near its end.
bool LineReader::ReadShortCleanLine(CleanedLine& line) {
  const std::size_t offset = begin_ - window_at_;
  WindowMasks masks;
  if (window_valid_ && offset < 64 && (window_.line_end >> offset) != 0) {
    masks = {window_.line_end >> offset, window_.removed >> offset, window_.kept >> offset};
  } else {
    if (end_ - begin_ < 65) return false;
    window_ = ScanWindow(buffer_.get() + begin_);
    window_at_ = begin_;
    window_valid_ = true;
    masks = window_;
    if (masks.line_end == 0) return ReadTwoWindowLine(line);
  }
  const char* const start = buffer_.get() + begin_;
  const int length = std::countr_zero(masks.line_end);
  const std::uint64_t inside = (std::uint64_t{1} << length) - 1;
  const std::uint64_t kept = masks.kept & inside;
  std::size_t first = 0;
  std::size_t size = 0;
  std::size_t clean_prefix = 0;
  if (kept != 0) {
    first = static_cast<std::size_t>(std::countr_zero(kept));
    size = static_cast<std::size_t>(64 - std::countl_zero(kept)) - first;
    const std::uint64_t removed = (masks.removed & inside) >> first;
    clean_prefix = removed == 0 ? size : static_cast<std::size_t>(std::countr_zero(removed));
  }
  line = CleanedLine(std::string_view(start + first, size), clean_prefix);
  begin_ += static_cast<std::size_t>(length) + 1;
  if (start[length] == '\r' && buffer_[begin_] == '\n') ++begin_;
  return true;
}

// A line whose end is in the second window of 64 bytes: cleaned from the
// masks of both, as a short line is from one. The second window is kept for
// the lines after it.
bool LineReader::ReadTwoWindowLine(CleanedLine& line) {
  if (end_ - begin_ < 129) return false;
  const char* const start = buffer_.get() + begin_;
  const WindowMasks low = window_;
  const WindowMasks high = ScanWindow(start + 64);
  if (high.line_end == 0) return false;
  const int length = 64 + std::countr_zero(high.line_end);
  const std::uint64_t inside_high = (std::uint64_t{1} << (length - 64)) - 1;
  const std::uint64_t kept_high = high.kept & inside_high;
  const std::uint64_t removed_high = high.removed & inside_high;
  std::size_t first = 0;
  std::size_t size = 0;
  std::size_t clean_prefix = 0;
  if ((low.kept | kept_high) != 0) {
    first = low.kept != 0 ? static_cast<std::size_t>(std::countr_zero(low.kept))
                          : 64 + static_cast<std::size_t>(std::countr_zero(kept_high));
    const std::size_t past_last = kept_high != 0
                                      ? 128 - static_cast<std::size_t>(std::countl_zero(kept_high))
                                      : 64 - static_cast<std::size_t>(std::countl_zero(low.kept));
    size = past_last - first;
    // The first character cleaning removes, counted from the first kept.
    std::size_t removed_at = size;
    if (first < 64) {
      const std::uint64_t removed_low = low.removed >> first;
      if (removed_low != 0) {
        removed_at = static_cast<std::size_t>(std::countr_zero(removed_low));
      } else if (removed_high != 0) {
        removed_at = 64 - first + static_cast<std::size_t>(std::countr_zero(removed_high));
      }
    } else if ((removed_high >> (first - 64)) != 0) {
      removed_at = static_cast<std::size_t>(std::countr_zero(removed_high >> (first - 64)));
    }
    clean_prefix = removed_at;
  }
  line = CleanedLine(std::string_view(start + first, size), clean_prefix);
  window_ = high;
  window_at_ = begin_ + 64;
  begin_ += static_cast<std::size_t>(length) + 1;
  if (start[length] == '\r' && buffer_[begin_] == '\n') ++begin_;
  return true;
}

// A line that the short path cannot take: longer than its window, or too
// near the end of the buffer. Once its end is in the buffer it is cleaned
// where it stands; a line longer than the whole buffer streams through.
bool LineReader::ReadLongCleanLine(CleanedLine& line) {
  const std::size_t at = GatherLine();
  const char* start = buffer_.get() + begin_;
  if (at != std::string_view::npos) {
    line = CleanedLine::Of(std::string_view(start, at));
    TakeLine(at);
  } else if (source_done_) {
    line = CleanedLine::Of(std::string_view(start, end_ - begin_));
    begin_ = end_;
  } else {
    ReadStreamedLine(line);
  }
  return true;
}

// The memory a line costs stays that of the buffer, whatever its length.
void LineReader::ReadStreamedLine(CleanedLine& line) {
  streamed_.Start();
  for (;;) {
    const std::size_t available = end_ - begin_;
    const std::size_t at = FindLineEnd(buffer_.get() + begin_, available);
    streamed_.Add(std::string_view(buffer_.get() + begin_, std::min(at, available)));
    if (at < available) {
      TakeLine(at);
      break;
    }
    begin_ = end_;
    if (!Fill()) break;  // the file ends inside the line
  }
  line = streamed_.Finish();
}

}  // namespace quorvik
