/*
 * Cleans lines by finding where the removable bytes lie, and copies only when the text asked for
 * has one inside. Of trims both ends and looks for a removed byte in the first kScanned bytes;
 * Text and CopyPrefix go on from that position. A StreamedLine takes Start, then Add for each
 * piece, then Finish, and keeps the little that a CleanedLine later answers from. Results are
 * mostly views, so the raw line, the scratch or the StreamedLine behind them must outlive them.
 */
#include "support/clean_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "support/byte_masks.h"

namespace quorvik {
namespace {

// The word-at-a-time scans that locate a byte are compiled in only on little-endian hosts;
// elsewhere the byte loops after them do the whole job.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr std::size_t kNone = std::string_view::npos;

const char* SkipLeading(const char* p, const char* end) {
  if constexpr (kLittleEndian) {
    for (; end - p >= 8; p += 8) {
      const std::uint64_t kept = KeptAtEndMask(LoadWord(p));
      if (kept != 0) return p + FirstMarkedByte(kept);
    }
  }
  while (p < end && !IsKeptAtEnd(*p)) ++p;
  return p;
}

// Steps back from the end by words, then by bytes, and stops just past the last kept byte; begin
// comes back when there is none.
const char* SkipTrailing(const char* begin, const char* end) {
  if constexpr (kLittleEndian) {
    for (; end - begin >= 8; end -= 8) {
      const std::uint64_t kept = KeptAtEndMask(LoadWord(end - 8));
      if (kept != 0) return end - 8 + PastLastMarkedByte(kept);
    }
  }
  while (end > begin && !IsKeptAtEnd(end[-1])) --end;
  return end;
}

std::size_t FirstRemoved(std::string_view text) {
  std::size_t i = 0;
  if constexpr (kLittleEndian) {
    for (; i + 8 <= text.size(); i += 8) {
      const std::uint64_t removed = RemovedMask(LoadWord(text.data() + i));
      if (removed != 0) return i + FirstMarkedByte(removed);
    }
  }
  for (; i < text.size(); ++i) {
    if (IsRemoved(text[i])) return i;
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
    const std::uint64_t word = LoadWord(in);
    // Only whether the mask is zero matters here, not where a mark stands, so this loop needs no
    // test of the byte order.
    if (RemovedMask(word) == 0) {
      std::memcpy(out, in, 8);
      out += 8;
      continue;
    }
    // Each byte is written before it is judged and out advances only past a kept one, so the next
    // byte overwrites a removed one.
    for (int i = 0; i < 8; ++i) {
      *out = in[i];
      out += IsRemoved(in[i]) ? 0 : 1;
    }
  }
  for (; in < end && out < stop; ++in) {
    *out = *in;
    out += IsRemoved(*in) ? 0 : 1;
  }
  return out;
}

}  // namespace

// For a tab, x, a quote, y and a space, the middle is x, quote, y and the clean prefix is 1. A
// line with nothing to keep gives an empty middle.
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
  // A prefix of exactly kScanned may only mean that Of stopped looking there, so the rest is
  // scanned before the middle is returned as it stands.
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
    // Text may have answered with a view into the local scratch, so the characters must move to
    // the caller's buffer before this returns.
    std::memcpy(buffer, text.data(), text.size());
    return std::string_view(buffer, text.size());
  }
  std::memcpy(buffer, middle_.data(), clean_prefix_);
  const char* end = CopyKept(middle_, clean_prefix_, n - clean_prefix_, buffer + clean_prefix_);
  return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

// Compares backwards, passing over removed bytes, so a, quote, b ends with "ab" without a copy
// being made.
bool CleanedLine::EndsWithRemoved(std::string_view suffix) const {
  std::size_t at = middle_.size();
  for (std::size_t k = suffix.size(); k > 0; --k) {
    while (at > 0 && IsRemoved(middle_[at - 1])) --at;
    if (at == 0 || middle_[at - 1] != suffix[k - 1]) return false;
    --at;
  }
  return true;
}

CleanedLine::CleanedLine(const StreamedLine& streamed)
    : middle_(streamed.head_), clean_prefix_(streamed.head_.size()), streamed_(&streamed) {}

bool CleanedLine::StreamedEndsWith(std::string_view suffix) const {
  const std::uint64_t length = streamed_->length_;
  if (suffix.size() > length) return false;
  for (std::size_t k = 0; k < suffix.size(); ++k) {
    // The tail is a ring: with 70 characters and a suffix of two, positions 68 and 69 are found in
    // slots 4 and 5.
    const std::uint64_t at = length - suffix.size() + k;
    if (streamed_->tail_[at % kStreamedTail] != suffix[k]) return false;
  }
  return true;
}

bool CleanedLine::ContainsCommentClose(std::string& scratch) const {
  if (streamed_ != nullptr) return streamed_->comment_close_;
  // The search runs on cleaned text, so a star and a slash with only a quote between them count as
  // a close, as they do in Emit.
  return Text(scratch).find("*/") != std::string_view::npos;
}

std::string_view CleanedLine::AfterFirst(std::string& scratch) const {
  if (streamed_ != nullptr) {
    return std::string_view(streamed_->after_first_.data(), streamed_->after_first_size_);
  }
  const std::string_view text = Text(scratch);
  const std::size_t start = text.empty() ? kNone : text.find_first_not_of(' ', 1);
  return start == kNone ? std::string_view() : text.substr(start, 2);
}

void StreamedLine::Start() { *this = StreamedLine(); }

void StreamedLine::Add(std::string_view raw) {
  for (const char c : raw) {
    if (IsRemoved(c)) continue;
    // Spaces count only once a kept character follows them: the cleaned
    // text has none at either end.
    if (c == ' ') {
      if (length_ > 0) ++pending_spaces_;
      continue;
    }
    for (; pending_spaces_ > 0; --pending_spaces_) Emit(' ');
    Emit(c);
  }
}

void StreamedLine::Emit(char c) {
  comment_close_ |= previous_ == '*' && c == '/';
  previous_ = c;
  // The head can fill up while the rest is still empty, as when a brace is followed by a hundred
  // spaces, so either one being unfinished keeps this going.
  if (length_ < CleanedLine::kStreamedHead || after_first_size_ < after_first_.size()) {
    EmitNearTheStart(c);
  }
  tail_[length_ % tail_.size()] = c;
  // Counted last, because the steps above use length_ as the index of c, and zero there marks the
  // first character.
  ++length_;
}

// The start is kept, and what follows the first character and the spaces
// after it.
void StreamedLine::EmitNearTheStart(char c) {
  if (head_.size() < CleanedLine::kStreamedHead) head_ += c;
  const bool leading_space_of_rest = after_first_size_ == 0 && c == ' ';
  if (length_ > 0 && after_first_size_ < after_first_.size() && !leading_space_of_rest) {
    after_first_[after_first_size_++] = c;
  }
}

CleanedLine StreamedLine::Finish() const {
  // Up to kStreamedHead characters, head_ holds the entire text and the result is whole; it still
  // views this object's memory.
  if (length_ <= CleanedLine::kStreamedHead) return CleanedLine(head_, head_.size());
  return CleanedLine(*this);
}

std::string_view CleanLine(std::string_view raw, std::string& scratch) {
  return CleanedLine::Of(raw).Text(scratch);
}

std::string CleanLine(std::string_view raw) {
  std::string scratch;
  return std::string(CleanLine(raw, scratch));
}

}  // namespace quorvik
