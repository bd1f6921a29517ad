#include "count/vb_counter.h"

#include <array>

#include "count/module_uses.h"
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

// A Declare statement being read: its lines joined as they come, quotes
// kept, for the function it names once its last line is in.
class DeclareStatement {
 public:
  bool open() const { return open_; }
  // The first line; false when it is the whole statement.
  void Start(const CleanedLine& line, bool continued) {
    text_.assign(line.middle());
    open_ = continued;
    if (continued) DropContinuation();
  }
  void Add(const CleanedLine& line, bool continued) {
    text_ += ' ';
    text_ += line.middle();
    open_ = continued;
    if (continued) DropContinuation();
  }
  // The statement's function, when it names one of a DLL.
  void Finish(ModuleUses& uses) const {
    if (std::optional<DeclaredFunction> declared = ParseDeclare(text_)) {
      uses.declares.push_back(std::move(*declared));
    }
  }

 private:
  void DropContinuation() {
    text_.pop_back();  // the "_" of " _"
    while (!text_.empty() && (text_.back() == ' ' || text_.back() == '\t')) text_.pop_back();
  }
  std::string text_;
  bool open_ = false;
};

// Sorts one line after the header into its category. A continued statement
// counts once, in the category of its first line; blank lines and trailers
// never start a continuation. A Declare's lines are kept until the
// statement ends, for the function it names.
void ClassifyLine(const CleanedLine& line, bool& continued, ModuleTally& tally,
                  LineCounters& counters, DeclareStatement& declare) {
  if (continued) {
    if (!EndsWithContinuation(line)) continued = false;
    if (declare.open()) {
      declare.Add(line, continued);
      if (!continued) declare.Finish(tally.uses);
    }
    return;
  }
  if (line.empty()) {
    ++tally.blank;
    return;
  }
  const VBCategory category = ClassifyVBLine(line);
  counters.Add(category);
  if (category != VBCategory::kTrailer && EndsWithContinuation(line)) continued = true;
  if (category == VBCategory::kDeclare) {
    declare.Start(line, continued);
    if (!continued) declare.Finish(tally.uses);
  }
}

// A line of the designer block that opens a control ("Begin VB.Label
// lblName") or names a component ("Object = ..."), noted in uses; the
// block's other lines are looked at no further than their first letter.
void NoteDesignerLine(const CleanedLine& line, ModuleUses& uses, std::string& scratch) {
  if (line.empty() || !line.whole()) return;
  const char first = ToLowerAscii(line.middle().front());
  if (first != 'b' && first != 'o') return;
  const std::string_view text = line.Text(scratch);
  if (first == 'b') {
    const std::string_view control_class = ControlClassOf(text);
    if (!control_class.empty()) AddControl(uses, control_class);
    return;
  }
  if (!StartsWithNoCase(text, "Object")) return;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || !TrimSpaces(text.substr(6, equals - 6)).empty()) return;
  if (std::optional<ObjectReference> object = ParseObjectValue(text.substr(equals + 1))) {
    uses.objects.push_back(std::move(*object));
  }
}

}  // namespace

HeaderScan CountHeaderLines(CountControl& control, LineReader& reader, CleanedLine& line,
                            ModuleUses* uses) {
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
  std::string scratch;
  if (uses) NoteDesignerLine(line, *uses, scratch);
  bool attribute = LineStartsWith(line, kAttribute);
  while (reader.ReadCleanLine(line)) {
    const bool is_attribute = LineStartsWith(line, kAttribute);
    if (attribute && !is_attribute) {
      scan.line_counted = false;
      return scan;
    }
    attribute = attribute || is_attribute;
    if (uses && !attribute) NoteDesignerLine(line, *uses, scratch);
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
  DeclareStatement declare;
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
      const HeaderScan scan = CountHeaderLines(control, reader, line, &tally.uses);
      tally.auto_generated = scan.lines;
      tally.blank += scan.blank_lines;
      // The scan counts the line it leaves only when it reached the end of
      // the file; a last line it left uncounted is classified below.
      if (scan.line_counted) return;
    }
    if (control.StopCheck()) return;
    ClassifyLine(line, continued, tally, counters, declare);
  }
}

}  // namespace quorvik
