// Streams the lines of one file in a buffer of fixed size. CR LF, a lone LF
// and a lone CR each end a line; a last line without a line end is still a
// line; a UTF-8 byte-order mark at the very start is skipped, and a file
// that begins with a UTF-16 byte-order mark (either order) is read as its
// text in UTF-8, so that its lines are those of the same text in UTF-8.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "support/byte_masks.h"
#include "support/byte_source.h"
#include "support/clean_line.h"
#include "support/line_sketch.h"

namespace quorvik {

class LineReader {
 public:
  explicit LineReader(std::unique_ptr<ByteSource> source, std::size_t buffer_size = 64 * 1024);

  // Reads the next line, without its line end, into line (valid until the
  // next call). False when the file holds no further line. A line longer
  // than the buffer is held, in memory of its own, up to the longest line
  // kept; past that it is cut there, the rest streamed past, and cut()
  // says so.
  bool ReadLine(std::string_view& line);
  // Lines longer than this are cut by ReadLine; no limit unless set.
  void KeepLinesUpTo(std::size_t longest) { longest_kept_ = longest; }
  // True when the last line ReadLine gave was cut.
  bool cut() const { return cut_; }

  // Reads the next line and cleans it as CleanLine does; line is valid
  // until the next call to the reader. False at the end of the file. A
  // line longer than the buffer is not held: it is not whole().
  bool ReadCleanLine(CleanedLine& line) {
    if (AtEnd()) return false;
    const bool read = ReadShortCleanLine(line) || ReadLongCleanLine(line);
    if (sketch_ != nullptr && !line.empty()) [[unlikely]]
      sketch_->Add(line.middle());
    return read;
  }

  // Each line ReadCleanLine gives that cleaning leaves anything of goes
  // into the sketch too, as it is (its middle: what cleaning drops at its
  // ends is not its business, so a line indented anew is the same line); a
  // line too long to hold goes in by its start. None unless set.
  void SketchInto(LineSketch* sketch) { sketch_ = sketch; }

  // True when no further line follows: the end of the file has been reached.
  bool AtEnd() {
    if (started_ && !skip_lf_ && begin_ < end_) return false;
    return AtEndSlow();
  }

 private:
  bool Fill();
  bool AtEndSlow();
  void TakeUtf16();
  std::size_t GatherLine();
  void TakeLine(std::size_t length);
  bool ReadShortCleanLine(CleanedLine& line);
  bool ReadTwoWindowLine(CleanedLine& line);
  bool ReadLongCleanLine(CleanedLine& line);
  void ReadStreamedLine(CleanedLine& line);

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<char[]> buffer_;  // not cleared: only bytes read are looked at
  std::size_t capacity_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::string carry_;  // a raw line longer than the buffer
  std::size_t longest_kept_ = static_cast<std::size_t>(-1);
  bool cut_ = false;
  StreamedLine streamed_;  // a cleaned line longer than the buffer
  bool source_done_ = false;
  bool skip_lf_ = false;
  bool started_ = false;
  // The last 64-byte window scanned, which often holds the next line too.
  WindowMasks window_;
  std::size_t window_at_ = 0;
  bool window_valid_ = false;
  LineSketch* sketch_ = nullptr;
};

}  // namespace quorvik
