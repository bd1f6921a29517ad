// Every line read from a project, make or source file is cleaned before it
// is examined: characters 0 to 31 and double quotes go, then the spaces at
// both ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvik {

// Returns the cleaned line: a view into raw when nothing inside it had to
// go, else a view into scratch.
std::string_view CleanLine(std::string_view raw, std::string& scratch);

std::string CleanLine(std::string_view raw);

// A cleaned line made without copying wherever it can be: the middle of the
// raw line between what cleaning drops at both ends, and where in it the
// first character stands that cleaning removes inside (a tab, a quote).
// The counters look at the start and the end of most lines only, so they
// ask for those and the text is rarely copied.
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
  // The raw bytes between the dropped ends.
  std::string_view middle() const { return middle_; }

  // True when the first n bytes of the middle are the cleaned text's.
  bool StartsClean(std::size_t n) const {
    return clean_prefix_ >= n || clean_prefix_ >= middle_.size();
  }

  // The whole cleaned text: the middle, or a copy in scratch.
  std::string_view Text(std::string& scratch) const;
  // The first n characters of the cleaned text (all of it when shorter),
  // copied into buffer (of n bytes at least) only when they must be.
  std::string_view Prefix(std::size_t n, char* buffer) const {
    return StartsClean(n) ? middle_.substr(0, n) : CopyPrefix(n, buffer);
  }
  bool EndsWith(std::string_view suffix) const {
    return StartsClean(middle_.size()) ? middle_.ends_with(suffix) : EndsWithRemoved(suffix);
  }

  // How far Of looks for a removed character: the counters compare at most
  // the first 21 characters of a line (the longest Visual Basic keyword,
  // "Private Property Let "), which fit in three 8-byte words. A longer
  // prefix is looked over when it is asked for.
  static constexpr std::size_t kScanned = 24;

 private:
  std::string_view CopyPrefix(std::size_t n, char* buffer) const;
  bool EndsWithRemoved(std::string_view suffix) const;

  std::string_view middle_;
  // The first bytes of the middle hold no removed character; the byte after
  // them is a removed one, unless the middle is longer than kScanned.
  std::size_t clean_prefix_ = 0;
};

}  // namespace quorvik
