// The lines of a file that lists projects or modules, as every reader of
// such files takes them: UTF-16 with a byte order mark read as UTF-8, and
// no line held longer than the longest path there can be. A longer line
// is no entry: the reading logs it, and the line is passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "projects/reading.h"
#include "support/line_reader.h"

namespace quorvik {

// The longest path a run can use: Windows' own limit for a path of its
// long form. An entry is never longer.
inline constexpr std::size_t kLongestEntry = 32767;

class ListingLines {
 public:
  ListingLines(Reading& reading, const std::string& file);

  // The next line that is not too long, without its line end; false at the
  // end of the file.
  bool Next(std::string_view& line);
  // True when no line follows.
  bool AtEnd() { return reader_.AtEnd(); }
  // The number of the last line given, from 1.
  std::int64_t number() const { return number_; }

 private:
  Reading& reading_;
  std::string file_;
  LineReader reader_;
  std::int64_t number_ = 0;
};

}  // namespace quorvik
