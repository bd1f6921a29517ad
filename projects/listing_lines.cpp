/*
 * Hands out a listing's lines one by one, reporting each overlong one and moving on.
 */
#include "projects/listing_lines.h"

#include "support/utf16_source.h"

namespace quorvik {

ListingLines::ListingLines(ReaderControl& control, const std::string& file)
    : control_(control), file_(file), reader_(DecodeUtf16(control.OpenForReading(file))) {
  reader_.KeepLinesUpTo(kLongestEntry);
}

bool ListingLines::Next(std::string_view& line) {
  while (reader_.ReadLine(line)) {
    // Counted before the length test, so skipped lines keep their place in the numbering.
    ++number_;
    if (!reader_.cut()) return true;
    control_.TooLong(file_, number_);
  }
  return false;
}

}  // namespace quorvik
