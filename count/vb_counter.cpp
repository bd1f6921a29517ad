#include "count/vb_counter.h"

#include <array>

#include "count/vb_classify.h"
#include "support/clean_line.h"
#include "support/text.h"

namespace quorvik {
namespace {

constexpr std::string_view kAttribute = "Attribute ";

// True when the cleaned line begins with the text, letters compared
// without regard to case.
bool LineStartsWith(const CleanedLine& line, std::string_view text) {
  char buffer[16];
  return StartsWithNoCase(line.Prefix(text.size(), buffer), text);
}

bool IsOldVersionLine(const CleanedLine& line) {
  return LineStartsWith(line, "version 2.") || LineStartsWith(line, "version 3.");
}

// The tally's counter for each category, in the order of VBCategory.
constexpr std::int64_t ModuleTally::*kCounterOf[] = {
    &ModuleTally::misc,  // kNone: other code
    nullptr,             // kTrailer: counted nowhere
    &ModuleTally::comments,
    &ModuleTally::subs,
    &ModuleTally::functions,
    &ModuleTally::property_lets,
    &ModuleTally::property_gets,
    &ModuleTally::property_sets,
    &ModuleTally::declares,
    &ModuleTally::constants,
    &ModuleTally::types,
};
static_assert(std::size(kCounterOf) == static_cast<std::size_t>(VBCategory::kType) + 1);

// Where each category of line is counted, looked up once a line.
class LineCounters {
 public:
  explicit LineCounters(ModuleTally& tally) {
    for (std::size_t c = 0; c < std::size(kCounterOf); ++c) {
      counters_[c] = kCounterOf[c] != nullptr ? &(tally.*kCounterOf[c]) : &nowhere_;
    }
  }
  void Add(VBCategory category) { ++*counters_[static_cast<std::size_t>(category)]; }

 private:
  std::int64_t nowhere_ = 0;
  std::array<std::int64_t*, std::size(kCounterOf)> counters_{};
};

// Sorts one line after the header into its category. A continued statement
// counts once, in the category of its first line; blank lines and trailers
// never start a continuation.
void ClassifyLine(const CleanedLine& line, bool& continued, ModuleTally& tally,
                  LineCounters& counters) {
  if (continued) {
    if (!EndsWithContinuation(line)) continued = false;
    return;
  }
  if (line.empty()) {
    ++tally.blank;
    return;
  }
  const VBCategory category = ClassifyVBLine(line);
  counters.Add(category);
  if (category != VBCategory::kTrailer && EndsWithContinuation(line)) continued = true;
}

}  // namespace

HeaderScan CountHeaderLines(CountControl& control, LineReader& reader, CleanedLine& line) {
  HeaderScan scan;
  // Such a module is counted with no header, its version line as code.
  if (IsOldVersionLine(line)) {
    control.CountOutOfDateModule();
    return scan;
  }
  if (line.empty() || line.middle().front() == '\'') return scan;

  // The header runs from the first line to the end of the first run of
  // attribute lines; blank lines inside it count as blank lines.
  scan.lines = 1;
  scan.line_counted = true;
  bool attribute = LineStartsWith(line, kAttribute);
  while (reader.ReadCleanLine(line)) {
    const bool is_attribute = LineStartsWith(line, kAttribute);
    if (attribute && !is_attribute) {
      scan.line_counted = false;
      return scan;
    }
    attribute = attribute || is_attribute;
    if (line.empty()) {
      ++scan.blank_lines;
    } else {
      ++scan.lines;
    }
  }
  return scan;
}

std::int64_t VBModuleTotal(const ModuleTally& tally, Inclusion inclusion) {
  std::int64_t total = tally.total;
  if (inclusion.auto_generated) total += tally.auto_generated;
  if (inclusion.blank) total += tally.blank;
  if (inclusion.comments) total += tally.comments;
  return total + tally.misc + tally.declares + tally.constants + tally.functions + tally.subs +
         tally.types;
}

void TallyVBModule(CountControl& control, LineReader& reader, ModuleTally& tally) {
  CleanedLine line;
  LineCounters counters(tally);
  bool continued = false;
  bool header_done = false;
  // Three stop checks a line: before and after reading it, and before it
  // is classified.
  while (!reader.AtEnd()) {
    if (control.StopCheck()) return;
    reader.ReadCleanLine(line);
    if (control.StopCheck()) return;
    if (!header_done) {
      header_done = true;
      const HeaderScan scan = CountHeaderLines(control, reader, line);
      tally.auto_generated = scan.lines;
      tally.blank += scan.blank_lines;
      // The scan counts the line it leaves only when it reached the end of
      // the file; a last line it left uncounted is classified below.
      if (scan.line_counted) return;
    }
    if (control.StopCheck()) return;
    ClassifyLine(line, continued, tally, counters);
  }
}

}  // namespace quorvik
