/*
 * Hands out a listing's lines one by one: Next counts each line read, skips those the reader cut
 * and reports their number to the reading.
 */
#include "projects/listing_lines.h"

#include "support/utf16_source.h"

namespace quorvik {

ListingLines::ListingLines(Reading& reading, const std::string& file)
    : reading_(reading), file_(file), reader_(DecodeUtf16(reading.OpenForReading(file))) {
  reader_.KeepLinesUpTo(kLongestEntry);
}

bool ListingLines::Next(std::string_view& line) {
  while (reader_.ReadLine(line)) {
    ++number_;
    if (!reader_.cut()) return true;
    reading_.TooLong(file_, number_);
  }
  return false;
}

}  // namespace quorvik
