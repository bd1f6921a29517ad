// Every line read from a project, make or source file is cleaned before it
// is examined: characters 0 to 31 and double quotes go, then the spaces at
// both ends.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvik {

class StreamedLine;

// Returns the cleaned line: a view into raw when nothing inside it had to
// go, else a view into scratch.
std::string_view CleanLine(std::string_view raw, std::string& scratch);

std::string CleanLine(std::string_view raw);

// A cleaned line made without copying wherever it can be: the middle of the
// raw line between what cleaning drops at both ends, and where in it the
// first character stands that cleaning removes inside (a tab, a quote).
// The counters look at the start and the end of most lines only, so they
// ask for those and the text is rarely copied.
//
// A line too long for the reader's buffer is not held at all: it streams
// past once, and what the counters ask of it is kept on the way (its start,
// its last characters, whether a block comment closes in it, what follows
// its first character). Such a line is not whole(), and only those
// questions have answers.
class CleanedLine {
 public:
  CleanedLine() = default;
  // A middle whose first clean_prefix bytes hold no removed character; the
  // byte after them is a removed one, unless they reach kScanned or more.
  // A removed character past the middle's end is none of its business.
  CleanedLine(std::string_view middle, std::size_t clean_prefix)
      : middle_(middle), clean_prefix_(std::min(clean_prefix, middle.size())) {}
  // Cleans raw without copying it.
  static CleanedLine Of(std::string_view raw);

  bool empty() const { return middle_.empty(); }
  // The raw bytes between the dropped ends; of a line that is not whole,
  // the start of its cleaned text.
  std::string_view middle() const { return middle_; }
  // True when the line's whole text is at hand, as it is for every line
  // shorter than the reader's buffer.
  bool whole() const { return streamed_ == nullptr; }

  // True when the first n bytes of the middle are the cleaned text's.
  bool StartsClean(std::size_t n) const {
    return clean_prefix_ >= n || clean_prefix_ >= middle_.size();
  }

  // The whole cleaned text, of a whole() line: the middle, or a copy in
  // scratch.
  std::string_view Text(std::string& scratch) const;
  // The first n characters of the cleaned text (all of it when shorter),
  // copied into buffer (of n bytes at least) only when they must be.
  std::string_view Prefix(std::size_t n, char* buffer) const {
    return StartsClean(n) ? middle_.substr(0, n) : CopyPrefix(n, buffer);
  }
  // For a suffix of at most kStreamedTail characters.
  bool EndsWith(std::string_view suffix) const {
    if (streamed_ != nullptr) return StreamedEndsWith(suffix);
    return StartsClean(middle_.size()) ? middle_.ends_with(suffix) : EndsWithRemoved(suffix);
  }
  // True when "*/", the close of a C block comment, stands in the cleaned
  // text; scratch holds a copy of the text when one is needed.
  bool ContainsCommentClose(std::string& scratch) const;
  // The first two characters of what follows the cleaned text's first
  // character, once the spaces after it are passed over (fewer when the
  // text ends sooner): a closing brace's rest.
  std::string_view AfterFirst(std::string& scratch) const;

  // How far Of looks for a removed character: the counters compare at most
  // the first 21 characters of a line (the longest Visual Basic keyword,
  // "Private Property Let "), which fit in three 8-byte words. A longer
  // prefix is looked over when it is asked for.
  static constexpr std::size_t kScanned = 24;
  // How much of a line that is not whole is kept: its first kStreamedHead
  // cleaned characters (a line that cleans to no more is whole after all)
  // and its last kStreamedTail.
  static constexpr std::size_t kStreamedHead = 64;
  static constexpr std::size_t kStreamedTail = 8;

 private:
  friend class StreamedLine;
  explicit CleanedLine(const StreamedLine& streamed);

  std::string_view CopyPrefix(std::size_t n, char* buffer) const;
  bool EndsWithRemoved(std::string_view suffix) const;
  bool StreamedEndsWith(std::string_view suffix) const;

  std::string_view middle_;
  // The first bytes of the middle hold no removed character; the byte after
  // them is a removed one, unless the middle is longer than kScanned.
  std::size_t clean_prefix_ = 0;
  const StreamedLine* streamed_ = nullptr;  // a line that is not whole
};

// Cleans a line that arrives in pieces, too long to hold: every piece is
// looked at once and dropped, and only what CleanedLine answers is kept.
class StreamedLine {
 public:
  // Begins a new line.
  void Start();
  // The next raw bytes of the line, without its line end.
  void Add(std::string_view raw);
  // The line cleaned; it refers to this object until the next Start.
  CleanedLine Finish() const;

 private:
  friend class CleanedLine;
  void Emit(char c);
  void EmitNearTheStart(char c);

  std::string head_;  // the first kStreamedHead cleaned characters
  // The last cleaned characters: character k of the text at k % size.
  std::array<char, CleanedLine::kStreamedTail> tail_{};
  std::uint64_t length_ = 0;          // cleaned characters so far
  std::uint64_t pending_spaces_ = 0;  // spaces after the last kept character
  char previous_ = '\0';              // the last cleaned character
  bool comment_close_ = false;        // "*/" has been seen
  std::array<char, 2> after_first_{};
  std::size_t after_first_size_ = 0;
};

}  // namespace quorvik
