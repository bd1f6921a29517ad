#include "support/clean_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvik {
namespace {

// Eight bytes at a time. Each mask has the high bit of a byte set exactly
// where the byte has the property: no carry crosses a byte, so the first
// and last set bits point at real bytes.
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr std::size_t kNone = std::string_view::npos;

std::uint64_t Load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

constexpr std::uint64_t NotEqual(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kOnes * byte);
  return (((x & kLow7) + kLow7) | x) & kHigh;
}

// Bytes from 32 up (bytes of 128 and more included).
constexpr std::uint64_t AtLeast(std::uint64_t word, unsigned char byte) {
  return (((word & kLow7) + kOnes * (0x80 - byte)) | word) & kHigh;
}

// Characters 0 to 31 and the double quote are removed.
constexpr std::uint64_t RemovedMask(std::uint64_t word) {
  return (~AtLeast(word, 32) | ~NotEqual(word, '"')) & kHigh;
}

// What cleaning keeps at an end of the line: not a removed character, nor
// a space.
constexpr std::uint64_t KeptAtEndMask(std::uint64_t word) {
  return AtLeast(word, 33) & NotEqual(word, '"');
}

constexpr bool Removed(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == '"';
}

constexpr bool KeptAtEnd(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 32 && byte != '"';
}

const char* SkipLeading(const char* p, const char* end) {
  if constexpr (kLittleEndian) {
    for (; end - p >= 8; p += 8) {
      const std::uint64_t kept = KeptAtEndMask(Load(p));
      if (kept != 0) return p + std::countr_zero(kept) / 8;
    }
  }
  while (p < end && !KeptAtEnd(*p)) ++p;
  return p;
}

const char* SkipTrailing(const char* begin, const char* end) {
  if constexpr (kLittleEndian) {
    for (; end - begin >= 8; end -= 8) {
      const std::uint64_t kept = KeptAtEndMask(Load(end - 8));
      if (kept != 0) return end - std::countl_zero(kept) / 8;
    }
  }
  while (end > begin && !KeptAtEnd(end[-1])) --end;
  return end;
}

std::size_t FirstRemoved(std::string_view text) {
  std::size_t i = 0;
  if constexpr (kLittleEndian) {
    for (; i + 8 <= text.size(); i += 8) {
      const std::uint64_t removed = RemovedMask(Load(text.data() + i));
      if (removed != 0) return i + static_cast<std::size_t>(std::countr_zero(removed)) / 8;
    }
  }
  for (; i < text.size(); ++i) {
    if (Removed(text[i])) return i;
  }
  return kNone;
}

// Copies the kept characters of text from index from on, at most limit of
// them, to out; returns the end of what it wrote.
char* CopyKept(std::string_view text, std::size_t from, std::size_t limit, char* out) {
  char* const stop = out + limit;
  const char* in = text.data() + from;
  const char* const end = text.data() + text.size();
  for (; end - in >= 8 && stop - out >= 8; in += 8) {
    const std::uint64_t word = Load(in);
    if (RemovedMask(word) == 0) {
      std::memcpy(out, in, 8);
      out += 8;
      continue;
    }
    for (int i = 0; i < 8; ++i) {
      *out = in[i];
      out += Removed(in[i]) ? 0 : 1;
    }
  }
  for (; in < end && out < stop; ++in) {
    *out = *in;
    out += Removed(*in) ? 0 : 1;
  }
  return out;
}

}  // namespace

CleanedLine CleanedLine::Of(std::string_view raw) {
  const char* const end = raw.data() + raw.size();
  const char* first = SkipLeading(raw.data(), end);
  const char* last = SkipTrailing(first, end);
  const std::string_view middle(first, static_cast<std::size_t>(last - first));
  const std::size_t removed = FirstRemoved(middle.substr(0, kScanned));
  return CleanedLine(middle, removed == kNone ? std::min(middle.size(), kScanned) : removed);
}

std::string_view CleanedLine::Text(std::string& scratch) const {
  std::size_t removed = clean_prefix_;
  if (removed == kScanned) {
    const std::size_t later = FirstRemoved(middle_.substr(kScanned));
    removed = later == kNone ? middle_.size() : kScanned + later;
  }
  if (removed >= middle_.size()) return middle_;
  scratch.resize(middle_.size());
  std::memcpy(scratch.data(), middle_.data(), removed);
  const char* end = CopyKept(middle_, removed, middle_.size(), scratch.data() + removed);
  return std::string_view(scratch.data(), static_cast<std::size_t>(end - scratch.data()));
}

std::string_view CleanedLine::CopyPrefix(std::size_t n, char* buffer) const {
  if (clean_prefix_ == kScanned) {
    std::string scratch;
    const std::string_view text = Text(scratch).substr(0, n);
    std::memcpy(buffer, text.data(), text.size());
    return std::string_view(buffer, text.size());
  }
  std::memcpy(buffer, middle_.data(), clean_prefix_);
  const char* end = CopyKept(middle_, clean_prefix_, n - clean_prefix_, buffer + clean_prefix_);
  return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

bool CleanedLine::EndsWithRemoved(std::string_view suffix) const {
  std::size_t at = middle_.size();
  for (std::size_t k = suffix.size(); k > 0; --k) {
    while (at > 0 && Removed(middle_[at - 1])) --at;
    if (at == 0 || middle_[at - 1] != suffix[k - 1]) return false;
    --at;
  }
  return true;
}

std::string_view CleanLine(std::string_view raw, std::string& scratch) {
  return CleanedLine::Of(raw).Text(scratch);
}

std::string CleanLine(std::string_view raw) {
  std::string scratch;
  return std::string(CleanLine(raw, scratch));
}

}  // namespace quorvik
