#include "count/vb_counter.h"

#include <array>

#include "count/vb_classify.h"
#include "run/report_format.h"
#include "run/report_runs.h"
#include "support/clean_line.h"
#include "support/text.h"

namespace quorvik {
namespace {

constexpr std::string_view kAttribute = "Attribute ";

bool IsOldVersionLine(std::string_view line) {
  return StartsWithNoCase(line, "version 2.") || StartsWithNoCase(line, "version 3.");
}

// The tally's counter for each category; trailers count nowhere.
std::int64_t* CounterOf(VBCategory category, ModuleTally& tally, std::int64_t& nowhere) {
  switch (category) {
    case VBCategory::kNone:
      return &tally.misc;
    case VBCategory::kTrailer:
      return &nowhere;
    case VBCategory::kComment:
      return &tally.comments;
    case VBCategory::kSub:
      return &tally.subs;
    case VBCategory::kFunction:
      return &tally.functions;
    case VBCategory::kPropertyLet:
      return &tally.property_lets;
    case VBCategory::kPropertyGet:
      return &tally.property_gets;
    case VBCategory::kPropertySet:
      return &tally.property_sets;
    case VBCategory::kDeclare:
      return &tally.declares;
    case VBCategory::kConstant:
      return &tally.constants;
    case VBCategory::kType:
      return &tally.types;
  }
  return &nowhere;
}

// Where each category of line is counted, looked up once a line.
class LineCounters {
 public:
  explicit LineCounters(ModuleTally& tally) {
    for (std::size_t c = 0; c < kCategories; ++c) {
      counters_[c] = CounterOf(static_cast<VBCategory>(c), tally, nowhere_);
    }
  }
  void Add(VBCategory category) { ++*counters_[static_cast<std::size_t>(category)]; }

 private:
  static constexpr std::size_t kCategories = static_cast<std::size_t>(VBCategory::kType) + 1;
  std::int64_t nowhere_ = 0;
  std::array<std::int64_t*, kCategories> counters_{};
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

// The module total: the chosen kinds of line, then the code lines. Property
// headings are shown in the block but are not part of any total.
std::int64_t ModuleTotal(const ModuleTally& tally, Inclusion inclusion) {
  std::int64_t total = tally.total;
  if (inclusion.auto_generated) total += tally.auto_generated;
  if (inclusion.blank) total += tally.blank;
  if (inclusion.comments) total += tally.comments;
  return total + tally.misc + tally.declares + tally.constants + tally.functions + tally.subs +
         tally.types;
}

// The reading loop, with its three stop checks a line. The header scan
// runs on the first line only.
void ReadModule(Engine& engine, LineReader& reader) {
  RunState& state = engine.state;
  ModuleTally& tally = state.tally;
  std::string text;  // the line the header scan leaves
  CleanedLine line;
  LineCounters counters(tally);
  bool continued = false;
  bool header_done = false;
  while (!reader.AtEnd()) {
    if (engine.StopCheck()) return;
    reader.ReadCleanLine(line);
    if (engine.StopCheck()) return;
    if (!header_done) {
      header_done = true;
      std::string scratch;
      text.assign(line.Text(scratch));
      const HeaderScan scan = CountHeaderLines(engine, reader, text);
      line = CleanedLine::Of(text);
      tally.auto_generated = scan.lines;
      tally.blank += scan.blank_lines;
      if (scan.abort) state.stop_requested = true;
      // The scan's own lines are not classified again; a last line it left
      // uncounted still is.
      if (scan.line_counted && reader.AtEnd()) return;
    }
    if (engine.StopCheck()) return;
    ClassifyLine(line, continued, tally, counters);
  }
}

}  // namespace

HeaderScan CountHeaderLines(Engine& engine, LineReader& reader, std::string& text) {
  HeaderScan scan;
  if (IsOldVersionLine(text)) {
    const MessageAnswer answer = engine.Show(
        {.title = "Out of date",
         .text = "Cannot accurately process project created with Visual Basic 3.0 or below",
         .icon = MessageIcon::kInformation,
         .buttons = MessageButtons::kOkCancel});
    scan.abort = answer == MessageAnswer::kCancel;
    return scan;
  }
  if (text.empty() || text.front() == '\'') return scan;

  // The header runs from the first line to the end of the first run of
  // attribute lines; blank lines inside it count as blank lines.
  scan.lines = 1;
  scan.line_counted = true;
  bool attribute = StartsWithNoCase(text, kAttribute);
  std::string scratch;
  CleanedLine line;
  while (reader.ReadCleanLine(line)) {
    text.assign(line.Text(scratch));
    const bool is_attribute = StartsWithNoCase(text, kAttribute);
    if (attribute && !is_attribute) {
      scan.line_counted = false;
      return scan;
    }
    attribute = attribute || is_attribute;
    if (text.empty()) {
      ++scan.blank_lines;
    } else {
      ++scan.lines;
    }
  }
  return scan;
}

void CountVBModule(Engine& engine, const std::string& module_file, const std::string& report_file) {
  RunState& state = engine.state;
  ModuleTally& tally = state.tally;
  try {
    tally.module_name = module_file;
    ShowModuleProgress(engine, module_file);
    {
      LineReader reader(engine.platform.files.OpenForReading(module_file));
      ReadModule(engine, reader);
    }
    if (engine.StopCheck()) return;
    const Inclusion inclusion = InclusionOf(state);
    tally.total = ModuleTotal(tally, inclusion);
    state.grand_total += tally.total;
    if (engine.StopCheck()) return;
    AppendToReport(engine, report_file,
                   VBModuleBlock(tally, inclusion, ThousandsSeparator(engine)));
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", module_file}, {"Output File: ", report_file}});
  }
}

}  // namespace quorvik
