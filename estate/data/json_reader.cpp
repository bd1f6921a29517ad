// The JSON inventory read back as it streams past the parser, checked field
// by field: a document that is not one the writer could have written is
// refused with the place and the fault, never taken in part. Streaming
// keeps a hundred thousand modules well under a second; a tree of the
// whole document would take twice as long. The parser is RapidJSON's SAX
// reader, handing numbers over as the document spells them; each string is
// checked to be UTF-8.
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <charconv>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "estate/data/dependencies.h"
#include "estate/data/inventory_json.h"
#include "estate/data/json_dependencies.h"
#include "estate/data/json_fields.h"
#include "support/content_hash.h"
#include "support/line_sketch.h"
#include "support/text.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

using Json = nlohmann::json;

// A value the parser hands over, kept only as long as the call.
struct Scalar {
  // The reader's event methods fill these members by position, as in {kString, false, 0, 0,
  // &value}, so their order matters. Only the member that goes with kind means anything: negative
  // with kNegative, number with kUnsigned, text with kFraction and kString.
  enum Kind { kNull, kBoolean, kNegative, kUnsigned, kFraction, kString } kind = kNull;
  bool flag = false;
  std::int64_t negative = 0;
  std::uint64_t number = 0;
  // Points at a string owned elsewhere: the buffer of Events, or a local of number(). It is not
  // const, so that the reader can move the characters out instead of copying them; once that is
  // done, Shown() can no longer spell the value.
  std::string* text = nullptr;  // a string's, or a fraction's digits

  // As the document spells it, for messages.
  std::string Shown() const {
    switch (kind) {
      case kNull:
        return "null";
      case kBoolean:
        return flag ? "true" : "false";
      case kNegative:
        return std::to_string(negative);
      case kUnsigned:
        return std::to_string(number);
      case kFraction:
        return *text;
      case kString:
        // Dumping through the JSON library puts the quotes back and escapes control characters, so
        // a message stays on one line even when the value holds a newline.
        return Json(*text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return "";
  }

  // Names only the type, for faults where the type is what is wrong. The three number kinds share
  // one phrase, since JSON itself knows only numbers.
  std::string_view What() const {
    switch (kind) {
      case kNull:
        return "null";
      case kBoolean:
        return "a boolean";
      case kString:
        return "a string";
      default:
        return "a number";
    }
  }
};

// One object or array being read, and where it stands in its parent.
struct Frame {
  // The defaults are those of the root: Open pushes an untouched Frame for the document itself,
  // and sets the node with a name or an index for what lies below it.
  Node node = Node::kTop;
  std::string_view name;  // its field in the parent object; empty in an array
  std::size_t index = 0;  // its place in the parent array
  // Goes up as each element begins, for objects in Open and for strings in Value, so before that
  // it is the index of the next element.
  std::size_t elements = 0;
  // One bit for each entry of the node's field table, so a table can have at most 32 fields. The
  // longest, a project's, has 14.
  std::uint32_t seen = 0;         // the fields read so far, by their place in the node's table
  // Set by key() for the Value or Open that follows it, and -1 where no field is meant, as in an
  // array. It indexes the field table, or kCountColumns in a counts or totals object.
  int field = -1;                 // the field whose value comes next
  std::uint32_t counts_seen = 0;  // a counts or totals object: the categories read
  CountTotals* totals = nullptr;  // where a totals object goes
};

// A project that names its group, told once every group is known.
struct GroupMember {
  // An index and not a pointer, because the vector of projects still grows and moves its elements
  // after this is noted.
  std::size_t project;
  std::string group;  // the group's file, as the project names it
  // A copy, since project_sum_ starts again from nothing when the next project opens.
  CountTotals sum;
  std::string path;  // for the message
};

// The statuses of layouts 1 and 2: excluded and generated came with 3.
constexpr std::size_t kStatusesBeforeLayout3 = 6;

// The four characters that JSON counts as white space, and no others: a form feed or a '\0' after
// the document is a fault.
bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where a byte of the document stands, for the place of a fault. The text
// has been parsed where it lies: the newlines that strings spell by their
// escapes were written into it where spelt says, and are not the
// document's own lines.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t at,
                                                  const std::vector<std::size_t>& spelt) {
  std::size_t line = 1;
  std::size_t line_start = 0;
  // The spelt offsets rise, because strings are decoded from front to back. One cursor that only
  // moves forward is therefore enough, and the walk stays linear.
  std::size_t next_spelt = 0;
  for (std::size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    while (next_spelt < spelt.size() && spelt[next_spelt] < i) ++next_spelt;
    // This newline came from an escape inside a string, which the document had on one line;
    // counting it would put the fault a line too low.
    if (next_spelt < spelt.size() && spelt[next_spelt] == i) continue;
    ++line;
    line_start = i + 1;
  }
  return {line, at - line_start + 1};
}

// The document parsed where it lies, each string decoded over its own
// bytes; where a spelt newline is written is kept, for LineAndColumn.
struct InPlaceStream : rapidjson::InsituStringStream {
  InPlaceStream(char* text, std::size_t skipped, std::vector<std::size_t>& spelt)
      : rapidjson::InsituStringStream(text + skipped), skipped(skipped), spelt_newlines(&spelt) {}
  void Put(Ch c) {
    // The parser refuses a raw control character inside a string, so a newline that arrives here
    // was spelt by an escape. The offset is measured from the start of the whole text, so the
    // skipped bytes are added to the distance from head_.
    if (c == '\n') spelt_newlines->push_back(skipped + static_cast<std::size_t>(dst_ - head_));
    *dst_++ = c;
  }
  std::size_t skipped;  // the byte order mark before the document
  // A pointer and not a reference, so that the stream can be assigned: the parser works on a local
  // copy and writes it back when done. Every copy adds to the same vector.
  std::vector<std::size_t>* spelt_newlines;
};

}  // namespace
}  // namespace quorvik

// The parser reads through a copy of the stream in its loops, as it does
// through the in-place stream this one is.
template <>
struct rapidjson::StreamTraits<quorvik::InPlaceStream> {
  // With 1, RapidJSON's loops keep the stream in a local copy. The specialization has to stand
  // before the parser is first instantiated with this stream, which is why the namespace is closed
  // and opened again around it.
  enum { copyOptimization = 1 };
};

namespace quorvik {
namespace {

// Takes the parser's events one at a time and builds the inventory as they come. A stack of frames
// says which object or array is open; key() picks the field, Value() or Open() stores what follows
// it, and end_object() checks the finished object before its frame goes. Checks that need the
// whole document wait for FinishDocument. The "dependencies" object goes another way: it is
// captured as a JSON tree and compared at the end. A fault is thrown as InventoryError from
// wherever it is found, so a half-filled inventory never leaves the reader.
class InventoryReader {
 public:
  // The reader keeps a reference to the name for its messages, so the caller's string has to
  // outlive it; the inventory gets a copy.
  explicit InventoryReader(const std::string& source) : source_(source) {
    inventory_.source = source;
  }

  // To be called once, after the parse has succeeded, as it moves the inventory out. The checks
  // ran at the root's end_object(), so nothing is verified here.
  Inventory Take() {
    if (inventory_.schema_version < kListingsLayout) MarkListings(inventory_);
    return std::move(inventory_);
  }

  // The event methods return true or throw; none of them returns false. A parse that ends without
  // an exception but with an error was thus stopped by the parser's own rules or by the UTF-8
  // check in Events.
  bool null() { return Value({Scalar::kNull}); }
  bool boolean(bool value) { return Value({Scalar::kBoolean, value}); }
  bool number(std::string_view digits);
  bool string(std::string& value) { return Value({Scalar::kString, false, 0, 0, &value}); }
  bool start_object() { return Open(true); }
  bool start_array() { return Open(false); }
  bool key(const std::string& name);
  bool end_object();
  bool end_array() {
    // While the summary is captured, its arrays have no Frame. Popping stack_ here would take away
    // the frame of the document itself.
    if (Captures()) return CaptureClose();
    stack_.pop_back();
    return true;
  }
  // "not JSON: at byte 12 (line 2, column 3): ..." for the fault at a byte
  // of the document, counted from 0.
  [[noreturn]] void NotJson(std::string_view text, std::size_t at,
                            const std::vector<std::size_t>& spelt_newlines,
                            rapidjson::ParseErrorCode code) const;

 private:
  // ---- where, and what is wrong there ------------------------------------

  std::string Path(bool with_field) const {
    // Frame 0 is the document and has no name, so the walk starts at 1. Frames named "projects",
    // index 2, "modules", index 0 and "counts" give projects[2].modules[0].counts.
    std::string path;
    for (std::size_t i = 1; i < stack_.size(); ++i) {
      const Frame& frame = stack_[i];
      if (frame.name.empty()) {
        path += "[" + std::to_string(frame.index) + "]";
      } else {
        if (!path.empty()) path += '.';
        path += frame.name;
      }
    }
    if (with_field && !stack_.empty() && stack_.back().field >= 0) {
      const Frame& frame = stack_.back();
      if (!path.empty()) path += '.';
      // In counts and totals objects the field number is a category, to be looked up in
      // kCountColumns; FieldsOf has no table for these nodes.
      const bool categories = frame.node == Node::kCounts || frame.node == Node::kTotals;
      path += categories ? kCountColumns[frame.field].name : FieldsOf(frame.node)[frame.field].name;
    }
    return path;
  }

  // "old.json: projects[2].status is ...", "old.json: projects[2]: no
  // counts, ...": a fault that says what the value is follows its path.
  [[noreturn]] void FailAt(std::string path, const std::string& what) const {
    // The wording of the fault decides the punctuation: text that begins with "is " reads on from
    // the path, as in "projects[2].status is a number, not a string", and other text follows a
    // colon. New messages have to keep to this.
    const bool about_value = what.starts_with("is ");
    if (path.empty()) {
      throw InventoryError(source_ + ": " + (about_value ? "the document " : "") + what);
    }
    throw InventoryError(source_ + ": " + path + (about_value ? " " : ": ") + what);
  }

  // Fail blames the value of the current field and FailHere the object around it, for example when
  // a field is absent or unknown.
  [[noreturn]] void Fail(const std::string& what) const { FailAt(Path(true), what); }
  [[noreturn]] void FailHere(const std::string& what) const { FailAt(Path(false), what); }

  [[noreturn]] void WrongKind(std::string_view what, std::string_view wanted) const {
    Fail("is " + std::string(what) + ", not " + std::string(wanted));
  }

  // ---- values ------------------------------------------------------------

  bool Open(bool object);
  // Routes a scalar by what is open: the capture, an array, the controls, a counts or totals
  // object, or a field of the tables. Each of these has its own checks.
  bool Value(const Scalar& value);
  void Assign(Frame& frame, const Field& field, const Scalar& value);
  void Category(Frame& frame, const Scalar& value);
  std::int64_t Count(const Scalar& value) const;
  std::string Text(const Scalar& value, bool nullable) const;
  EntryStatus Status(const Scalar& value) const;
  // The "kind" of a project, group or orphan, and the mode of the options.
  Mode ModeOf(const Scalar& value) const;
  void Layout(const Scalar& value);

  // ---- what a finished object must hold ---------------------------------

  void CheckFields(const Frame& frame) const;
  void FinishModule(InventoryModule& module, const Frame& frame, bool orphan);
  // Called from FinishModule, since status, reason, from and generated can only be held against
  // each other once the whole module has been read.
  void CheckWhyNotCounted(const InventoryModule& module) const;
  void CheckProjectNotes(const std::string& path);
  // The path of a fault is made only when there is one: where() gives it.
  template <typename Where>
  void CheckCounts(std::uint32_t seen, Mode mode, const Where& where) const;
  void FinishProject(const Frame& frame);
  void FinishDocument();
  template <typename Where>
  void AddTo(CountTotals& sum, const CountTotals& counts, const Where& where) const;
  void CheckSum(const CountTotals& stated, const CountTotals& sum, const std::string& path,
                std::string_view of) const;

  // Valid only after a project has opened. Modules, references and the like are nested inside one,
  // so the last project is the one being read.
  InventoryProject& Project() { return inventory_.projects.back(); }
  // Stands for a project's module and an orphan alike, which lets Assign fill both through the
  // same lines.
  InventoryModule& Module() { return *module_; }

  // ---- what a project's file says and what a module uses (layout 3) -----

  void ArrayString(Frame& frame, std::size_t at, std::string& text);
  void AssignFact(Node node, const Field& field, const Scalar& value);
  void ControlClass(const std::string& name);
  void ControlCountOf(const Scalar& value);
  void CheckUses(const InventoryModule& module, Mode mode) const;
  void CheckFacts(const InventoryProject& project, const std::string& path) const;

  // ---- the estate's summary, read whole --------------------------------

  bool Captures() const { return !capture_.empty(); }
  // These three build the captured tree: CaptureOpen goes down a level, CaptureValue adds a leaf,
  // and CaptureClose comes back up. Captures() is true from the summary's opening brace to its
  // closing one.
  bool CaptureOpen(bool object);
  void CaptureValue(nlohmann::ordered_json value);
  bool CaptureClose();
  void CheckSummary() const;

  const std::string& source_;
  Inventory inventory_;
  int layout_ = 0;                     // 0 until the document's first field tells
  // Points into a vector that grows, so it holds only until the next module or orphan opens, and
  // Open sets it anew each time. Nothing nested in a module adds another module, so it stays good
  // while one is being read.
  InventoryModule* module_ = nullptr;  // the module or orphan being read
  std::vector<Frame> stack_;
  // The current project's: its modules' categories read, its totals, its
  // modules' sum.
  std::vector<std::uint32_t> module_counts_;
  CountTotals project_totals_;
  CountTotals project_sum_;
  // Tells a "counts" of null from an object; Open clears it for each module and orphan.
  bool module_counts_null_ = false;
  // The estate's.
  CountTotals totals_;  // as the document states them
  CountTotals projects_sum_;
  // Compared with no stated total. Adding the orphans up here makes the reader refuse counts that
  // overflow 64 bits together.
  CountTotals orphans_sum_;
  // These three vectors run parallel to inventory_.groups: Open adds one entry to each when a
  // group begins. They hold what the document states until the projects' side is known.
  std::vector<CountTotals> group_totals_;
  std::vector<std::vector<std::string>> group_lists_;
  std::vector<std::string> group_paths_;
  std::vector<GroupMember> members_;
  bool project_kind_null_ = false;  // the current project is of neither kind
  std::string group_;  // the group the current project names
  std::set<std::string> control_classes_;  // the current module's
  // The "dependencies" object as it is read, and where the next value of
  // it goes.
  nlohmann::ordered_json summary_;
  bool summary_read_ = false;
  // The path from the summary's root to the innermost open object or array, empty outside the
  // summary. A pointer stays good because a parent gets no new element until the child on top of
  // it has been closed and popped.
  std::vector<nlohmann::ordered_json*> capture_;
  // The last key read inside the summary. The value or opening brace that follows uses it at once,
  // so a nested object may overwrite it.
  std::string capture_key_;
};

// Offsets are counted from 0 inside and from 1 in the message: offset 11 is reported as byte 12.
// The parser's text loses its full stop because it ends the message.
void InventoryReader::NotJson(std::string_view text, std::size_t at,
                              const std::vector<std::size_t>& spelt_newlines,
                              rapidjson::ParseErrorCode code) const {
  const auto [line, column] = LineAndColumn(text, at, spelt_newlines);
  std::string fault = rapidjson::GetParseError_En(code);
  if (!fault.empty() && fault.back() == '.') fault.pop_back();
  throw InventoryError(source_ + ": not JSON: at byte " + std::to_string(at + 1) + " (line " +
                       std::to_string(line) + ", column " + std::to_string(column) + "): " + fault);
}

// A whole number in 64 bits is a count or a version; anything else, a
// fraction kept as it is spelt.
bool InventoryReader::number(std::string_view digits) {
  const char* const end = digits.data() + digits.size();
  // The spelling decides, not the value: 12 is kUnsigned and -3 is kNegative, but 12.0 and 1e3 are
  // kFraction, since they have a point or an exponent.
  if (digits.find_first_of(".eE") == std::string_view::npos) {
    if (digits.front() == '-') {
      std::int64_t negative = 0;
      const auto [stop, error] = std::from_chars(digits.data(), end, negative);
      if (error == std::errc() && stop == end) return Value({Scalar::kNegative, false, negative});
    } else {
      std::uint64_t number = 0;
      const auto [stop, error] = std::from_chars(digits.data(), end, number);
      if (error == std::errc() && stop == end) return Value({Scalar::kUnsigned, false, 0, number});
    }
  }
  // Reached too by whole digits that do not fit in 64 bits, such as 18446744073709551616. The
  // local string lives as long as the call, which is enough because Value copies or moves what it
  // keeps.
  std::string text(digits);
  return Value({Scalar::kFraction, false, 0, 0, &text});
}

// Finds out from the parent what the new object or array must be, pushes its frame and makes the
// record it fills. The order of the tests matters: first the document itself, then the capture,
// which has no frames, and only then the parent's own rules.
bool InventoryReader::Open(bool object) {
  Frame child;
  if (stack_.empty()) {
    if (!object) FailAt("", "is an array, not an object");
    stack_.push_back(child);
    return true;
  }
  if (Captures()) return CaptureOpen(object);
  Frame& parent = stack_.back();
  // In these objects the value of each key is a number, and FieldsOf has no table to look the key
  // up in, so nesting is refused before the code below tries to.
  if (parent.node == Node::kCounts || parent.node == Node::kTotals ||
      parent.node == Node::kControls) {
    WrongKind(object ? "an object" : "an array", "a count");
  }
  // The summary gets no Frame. The document's frame stays on top while the capture runs, which is
  // why Open, key, Value and both end methods ask Captures() before they look at the stack.
  if (parent.node == Node::kTop && parent.field >= 0 &&
      FieldsOf(Node::kTop)[parent.field].child == Node::kDependencies) {
    if (!object) WrongKind("an array", "an object");
    return CaptureOpen(true);
  }
  if (IsArray(parent.node)) {
    const Node element = ElementOf(parent.node);
    if (element == Node::kNone || !object) {
      FailAt(Path(false) + "[" + std::to_string(parent.elements) + "]",
             std::string("is ") + (object ? "an object" : "an array") + ", not " +
                 (element == Node::kNone ? "a string" : "an object"));
    }
    child.node = element;
    // Takes the index and moves the counter on in one step; a fault in the third project thus
    // reads projects[2].
    child.index = parent.elements++;
  } else {
    const Field& field = FieldsOf(parent.node)[parent.field];
    // A field of kCountsOrNull takes an object here, while its null comes through Assign. An array
    // fits only a field declared as one.
    const bool fits =
        object ? field.value == ValueKind::kObject || field.value == ValueKind::kCountsOrNull
               : field.value == ValueKind::kArray;
    if (!fits) WrongKind(object ? "an object" : "an array", field.wanted);
    child.node = field.child;
    child.name = field.name;
  }
  // The push may move all the frames, which leaves parent dangling; from here on only opened is
  // used, taken after the push.
  stack_.push_back(child);
  Frame& opened = stack_.back();
  switch (opened.node) {
    case Node::kProject:
      inventory_.projects.emplace_back();
      group_.clear();
      project_kind_null_ = false;
      module_counts_.clear();
      // Both sums start again with each project. Left standing, they would carry the modules of
      // one project into the check of the next.
      project_totals_ = project_sum_ = CountTotals();
      break;
    case Node::kModule:
      // The pointer is taken from the new last element, since adding it may have moved the earlier
      // modules.
      module_ = &Project().modules.emplace_back();
      module_counts_.push_back(0);
      module_counts_null_ = false;
      break;
    case Node::kOrphan:
      module_ = &inventory_.orphans.emplace_back().module;
      module_counts_null_ = false;
      break;
    case Node::kFailure:
      inventory_.failures.emplace_back();
      break;
    case Node::kReference:
      Project().references.emplace_back();
      break;
    case Node::kComponent:
      Project().components.emplace_back();
      break;
    case Node::kDependency:
      Project().depends_on.emplace_back();
      break;
    case Node::kDeclare:
      Module().declares.emplace_back();
      break;
    case Node::kControls:
      control_classes_.clear();
      break;
    case Node::kGroup:
      inventory_.groups.emplace_back();
      group_totals_.emplace_back();
      group_lists_.emplace_back();
      // Kept now because the checks on groups run at the document's end, when the frames that
      // spell "groups[1]" are gone.
      group_paths_.push_back(Path(false));
      break;
    case Node::kTotals:
      // The parent's frame decides where the totals go, as project, group and document share one
      // node. At the top level the field's name tells the two apart. The group's pointer holds
      // because its totals end before another group can open.
      opened.totals = stack_[stack_.size() - 2].node == Node::kProject ? &project_totals_
                      : stack_[stack_.size() - 2].node == Node::kGroup ? &group_totals_.back()
                      : opened.name == "unique_totals"                 ? &inventory_.unique_totals
                                                                       : &totals_;
      break;
    default:
      break;
  }
  return true;
}

bool InventoryReader::key(const std::string& name) {
  // Inside the summary a key is only remembered; CaptureOpen and CaptureValue look for duplicates
  // when its value comes.
  if (Captures()) {
    capture_key_ = name;
    return true;
  }
  Frame& frame = stack_.back();
  // The keys of "controls" are class names chosen by the projects and not fields, so they are
  // taken before any table is searched.
  if (frame.node == Node::kControls) {
    ControlClass(name);
    return true;
  }
  if (frame.node == Node::kCounts || frame.node == Node::kTotals) {
    frame.field = -1;
    const int category = CategoryOf(name);
    if (category < 0) FailHere("unknown count \"" + name + "\"");
    if (frame.counts_seen & (1u << category)) FailHere("duplicate count \"" + name + "\"");
    frame.counts_seen |= 1u << category;
    frame.field = category;
    return true;
  }
  // The very first key settles the layout. If it is "schema_version", the number after it will
  // tell; with any other name the document is of layout 1, and a "schema_version" that turns up
  // later is refused. Every later test of a field's layout relies on this.
  if (frame.node == Node::kTop && layout_ == 0) {
    layout_ = name == "schema_version" ? -1 : 1;  // -1: its value tells
    if (layout_ == 1) inventory_.schema_version = 1;
  }
  const std::span<const Field> fields = FieldsOf(frame.node);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name != name) continue;
    const int first = FirstLayout(fields[i].presence);
    // The field is known, but to a later layout. In a document of layout 1 "root" is refused with
    // a message that names layout 2, which tells more than "unknown field" alone.
    if (layout_ >= 1 && layout_ < first) {
      frame.field = -1;
      FailHere("unknown field \"" + name + "\" (it belongs to layout " + std::to_string(first) +
               (name == "schema_version" ? ", and comes first)" : ")"));
    }
    // FirstLayout gives 1 for kLayout3, so the test above lets these fields through and this one
    // holds them back in layouts 1 and 2.
    if (fields[i].presence == Presence::kLayout3 && layout_ < kDependenciesLayout) {
      frame.field = -1;
      FailHere("unknown field \"" + name + "\" (it belongs to layout 3)");
    }
    // JSON parsers commonly accept a repeated name; here it is a fault, because the second value
    // would silently replace the first.
    if (frame.seen & (1u << i)) FailHere("duplicate field \"" + name + "\"");
    frame.seen |= 1u << i;
    // Leaves the field's place in the table for the value that follows, so that Value and Open
    // need no second search by name.
    frame.field = static_cast<int>(i);
    return true;
  }
  frame.field = -1;
  FailHere("unknown field \"" + name + "\"");
}

bool InventoryReader::Value(const Scalar& value) {
  // The document is a lone scalar, such as 5 or null; it never opened an object, so there is no
  // frame to look at.
  if (stack_.empty()) FailAt("", "is " + std::string(value.What()) + ", not an object");
  if (Captures()) {
    switch (value.kind) {
      case Scalar::kNull:
        CaptureValue(nullptr);
        break;
      case Scalar::kBoolean:
        CaptureValue(value.flag);
        break;
      case Scalar::kNegative:
        CaptureValue(value.negative);
        break;
      case Scalar::kUnsigned:
        CaptureValue(value.number);
        break;
      case Scalar::kFraction:
        CaptureValue(std::stod(*value.text));
        break;
      case Scalar::kString:
        CaptureValue(*value.text);
        break;
    }
    return true;
  }
  Frame& frame = stack_.back();
  if (IsArray(frame.node)) {
    const Node element = ElementOf(frame.node);
    const std::size_t at = frame.elements++;
    // A scalar in an array has to be a string, and only in the arrays that hold strings; the
    // others hold objects, which come through Open.
    if (element != Node::kNone || value.kind != Scalar::kString) {
      FailAt(Path(false) + "[" + std::to_string(at) + "]",
             "is " + std::string(value.What()) + ", not " +
                 (element == Node::kNone ? "a string" : "an object"));
    }
    ArrayString(frame, at, *value.text);
    return true;
  }
  if (frame.node == Node::kControls) {
    ControlCountOf(value);
    return true;
  }
  if (frame.node == Node::kCounts || frame.node == Node::kTotals) {
    Category(frame, value);
    return true;
  }
  Assign(frame, FieldsOf(frame.node)[frame.field], value);
  return true;
}

void InventoryReader::Category(Frame& frame, const Scalar& value) {
  const std::int64_t count = Count(value);
  // A totals object writes through the pointer Open chose for it; a counts object belongs to the
  // module or orphan being read.
  if (frame.node == Node::kTotals) {
    frame.totals->counts[frame.field] = count;
  } else {
    Module().counts.counts[frame.field] = count;
  }
}

std::int64_t InventoryReader::Count(const Scalar& value) const {
  switch (value.kind) {
    case Scalar::kUnsigned:
      // The parser's side allows 64 unsigned bits, but the inventory keeps signed ones:
      // 9223372036854775807 is taken and 9223372036854775808 is refused. No negative count gets
      // past this method either, and AddTo depends on that.
      if (value.number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        FailAt(Path(false) + "." + std::string(kCountColumns[stack_.back().field].name),
               "count " + value.Shown() + " is too large");
      }
      return static_cast<std::int64_t>(value.number);
    case Scalar::kNegative:
    case Scalar::kFraction:
      FailAt(Path(false) + "." + std::string(kCountColumns[stack_.back().field].name),
             "count " + value.Shown() +
                 (value.kind == Scalar::kNegative ? " is negative" : " is not a whole number"));
    default:
      FailAt(Path(false) + "." + std::string(kCountColumns[stack_.back().field].name),
             "is " + std::string(value.What()) + ", not a count");
  }
}

// Reads a name that may not be empty. Null, where allowed, becomes the empty string; an empty
// string in the document is refused, so empty in the inventory means "none" and nothing else.
std::string InventoryReader::Text(const Scalar& value, bool nullable) const {
  if (value.kind == Scalar::kNull && nullable) return {};
  if (value.kind != Scalar::kString) WrongKind(value.What(), "a string");
  if (value.text->empty()) Fail(nullable ? "is empty (null says there is none)" : "is empty");
  // Moves the string out, so a caller that wants to quote it in a later fault has to use the
  // returned text and not value.
  return std::move(*value.text);
}

// The statuses of layout 3 are not those of the layouts before it.
EntryStatus InventoryReader::Status(const Scalar& value) const {
  // Works by position: the first six statuses are the ones layouts 1 and 2 know. A new status
  // therefore has to go at the end of the enum and its names. The same number limits the list in
  // the message.
  const std::size_t known = layout_ >= 3 ? kStatusNames.size() : kStatusesBeforeLayout3;
  if (value.kind == Scalar::kString) {
    const std::optional<EntryStatus> status = kStatusNames.Find(*value.text);
    if (status && static_cast<std::size_t>(*status) < known) return *status;
  }
  std::string names;
  for (std::size_t i = 0; i < known; ++i) {
    names += (i == 0 ? "" : ", ") + std::string(kStatusNames.names()[i]);
  }
  Fail("status " + value.Shown() + " is not one of " + names);
}

Mode InventoryReader::ModeOf(const Scalar& value) const {
  if (value.kind == Scalar::kString && *value.text == "vb") return Mode::kVisualBasic;
  if (value.kind == Scalar::kString && *value.text == "c") return Mode::kC;
  Fail("kind " + value.Shown() + " is neither \"vb\" nor \"c\"");
}

void InventoryReader::Layout(const Scalar& value) {
  if (value.kind != Scalar::kUnsigned && value.kind != Scalar::kNegative) {
    WrongKind(value.What(), "a whole number");
  }
  // A negative number passes the type test above on purpose, so that -1 is reported as a version
  // that is not read and not as a wrong type.
  if (value.kind == Scalar::kNegative || value.number < 1 || value.number > kJsonSchemaVersion) {
    Fail("schema version " + value.Shown() + " is not one this version reads (1 to " +
         std::to_string(kJsonSchemaVersion) + ")");
  }
  // From here on the number is 1 or more, and it governs which fields, statuses and null kinds are
  // accepted.
  layout_ = static_cast<int>(value.number);
  inventory_.schema_version = layout_;
}

// Stores one scalar in the field that key() chose. Targets that mean the same wherever they occur
// are settled in the first switch; the second looks at the node too, since "file", "status" or
// "reason" go to different records.
void InventoryReader::Assign(Frame& frame, const Field& field, const Scalar& value) {
  if (field.value != ValueKind::kScalar) {
    // Null is the one scalar that a non-scalar field takes, and only for "counts". Whether the
    // status allows it is checked when the module ends.
    if (field.value == ValueKind::kCountsOrNull && value.kind == Scalar::kNull) {
      module_counts_null_ = true;
      return;
    }
    WrongKind(value.What(), field.wanted);
  }
  switch (field.target) {
    case Target::kLayout:
      Layout(value);
      return;
    case Target::kVersion:
      // Does not go through Text, as the version may be an empty string.
      if (value.kind != Scalar::kString) WrongKind(value.What(), "a string");
      inventory_.version = std::move(*value.text);
      return;
    case Target::kHashAlgorithm:
      inventory_.hash_algorithm = Text(value, false);
      // Hashes of another algorithm could not be compared with the ones this version makes, so the
      // name has to match exactly.
      if (inventory_.hash_algorithm != kContentHashName) {
        Fail("hash algorithm \"" + inventory_.hash_algorithm +
             "\" is not one this version reads (" + std::string(kContentHashName) + ")");
      }
      return;
    case Target::kAuto:
    case Target::kBlank:
    case Target::kComments: {
      if (value.kind != Scalar::kBoolean) WrongKind(value.What(), "a boolean");
      Inclusion& inclusion = inventory_.options.inclusion;
      (field.target == Target::kAuto    ? inclusion.auto_generated
       : field.target == Target::kBlank ? inclusion.blank
                                        : inclusion.comments) = value.flag;
      return;
    }
    case Target::kMode:
      inventory_.options.mode = ModeOf(value);
      return;
    case Target::kConfiguration:
      inventory_.options.configuration = Text(value, false);
      return;
    case Target::kOrphans:
      if (value.kind != Scalar::kBoolean) WrongKind(value.What(), "a boolean");
      inventory_.options.orphans = value.flag;
      return;
    case Target::kOutOfDate:
      if (value.kind != Scalar::kBoolean) WrongKind(value.What(), "a boolean");
      Module().out_of_date = value.flag;
      return;
    case Target::kType:
    case Target::kGuid:
    case Target::kFactVersion:
    case Target::kFactFile:
    case Target::kDescription:
    case Target::kInProject:
    case Target::kDependencyProject:
    case Target::kOutside:
    case Target::kLib:
    case Target::kFunctionName:
    case Target::kAlias:
      AssignFact(frame.node, field, value);
      return;
    default:
      break;
  }
  const Node node = frame.node;
  switch (field.target) {
    case Target::kFile:
      if (node == Node::kProject) {
        // Null leaves the file empty: such a project stands for modules named on their own, and
        // CheckFacts then allows it no facts.
        Project().file = Text(value, true);
      } else if (node == Node::kGroup) {
        inventory_.groups.back().file = Text(value, false);
      } else if (node == Node::kFailure) {
        inventory_.failures.back().file = Text(value, false);
      } else {
        Module().file = Text(value, false);
      }
      return;
    case Target::kProjectMode:
      // A null kind belongs to layout 3. In earlier layouts it falls through to ModeOf, which
      // refuses it.
      if (node == Node::kProject && value.kind == Scalar::kNull && layout_ >= 3) {
        // Of a solution, a list of C mode, though its own kind is none.
        project_kind_null_ = true;
        Project().mode = Mode::kC;
      } else if (node == Node::kProject) {
        Project().mode = ModeOf(value);
      } else if (node == Node::kGroup) {
        inventory_.groups.back().mode = ModeOf(value);
      } else {
        inventory_.orphans.back().mode = ModeOf(value);
      }
      return;
    case Target::kGroup:
      // Only the name is kept. It is matched to a group when the document ends, since "groups" may
      // come after "projects".
      group_ = Text(value, true);
      return;
    case Target::kReason:
      if (node == Node::kFailure) {
        // A failure's reason may be empty, unlike the others, so Text is not used here.
        if (value.kind != Scalar::kString) WrongKind(value.What(), "a string");
        inventory_.failures.back().reason = std::move(*value.text);
      } else if (node == Node::kGroup) {
        if (inventory_.groups.back().status == EntryStatus::kCounted) {
          FailHere("a group whose status is counted has no reason");
        }
        inventory_.groups.back().reason = Text(value, false);
      } else {
        (node == Node::kProject ? Project().reason : Module().reason) = Text(value, false);
      }
      return;
    case Target::kLanguage:
      Project().language = Text(value, false);
      return;
    case Target::kFrom:
      Module().from = Text(value, false);
      return;
    case Target::kGenerated:
      if (value.kind != Scalar::kBoolean) WrongKind(value.What(), "true");
      // The writer leaves the field out when it does not hold, so false is refused; the same goes
      // for "listed_before".
      if (!value.flag) Fail("is false: a file no build makes has no \"generated\"");
      Module().generated = true;
      return;
    case Target::kListedBefore:
      if (value.kind != Scalar::kBoolean) WrongKind(value.What(), "true");
      if (!value.flag) Fail("is false: a file's first listing has no \"listed_before\"");
      Module().listed_before = true;
      return;
    case Target::kStatus: {
      // Status() has already refused names the layout does not know. What follows narrows them by
      // the kind of entry: a failure can only be failed, an orphan is orphan or failed, and a
      // project's module is never an orphan.
      const EntryStatus status = Status(value);
      if (node == Node::kFailure) {
        if (status != EntryStatus::kFailed) {
          Fail("what a walk could not take is failed, not " + std::string(StatusName(status)));
        }
      } else if (node == Node::kProject || node == Node::kGroup) {
        if (status == EntryStatus::kOrphan) {
          Fail(node == Node::kProject ? "a project is no orphan" : "a group is no orphan");
        }
        if (status == EntryStatus::kGenerated) {
          Fail(node == Node::kProject ? "a project is never generated, only a module"
                                      : "a group is never generated");
        }
        if (node == Node::kGroup && status == EntryStatus::kExcluded) {
          Fail("a group is never excluded: what the run names or walks to is counted");
        }
        (node == Node::kProject ? Project().status : inventory_.groups.back().status) = status;
      } else if (node == Node::kOrphan && status != EntryStatus::kOrphan &&
                 status != EntryStatus::kFailed) {
        Fail("an orphan's status is orphan or failed, not " + std::string(StatusName(status)));
      } else if (node == Node::kModule && status == EntryStatus::kOrphan) {
        Fail("a project's module is no orphan");
      } else {
        Module().status = status;
      }
      return;
    }
    case Target::kRoot:
      (node == Node::kProject ? Project().root : inventory_.orphans.back().root) =
          Text(value, true);
      return;
    case Target::kHash:
      Module().hash = Text(value, true);
      // Null has become the empty string and means there is no hash, so only a given one is held
      // to the format.
      if (!Module().hash.empty() && !IsContentHashText(Module().hash)) {
        Fail("\"" + Module().hash + "\" is not 16 lower-case hex digits");
      }
      return;
    case Target::kSketch: {
      // The sketch is taken in the read that hashes the module's bytes.
      if (Module().hash.empty()) Fail("comes without a \"hash\": a sketch is taken with it");
      if (!Module().HasCounts()) Fail("of a module not counted: only what is counted is sketched");
      std::optional<std::vector<std::uint64_t>> sketch = ParseSketch(Text(value, false));
      // ParseSketch gives nothing for text it cannot take; there is no partly read sketch.
      if (!sketch) {
        Fail("is not a line sketch: 1 to " + std::to_string(kSketchSize) +
             " hashes of 16 lower-case hex digits, each greater than the one before");
      }
      Module().sketch = std::move(*sketch);
      return;
    }
    default:
      return;
  }
}

// Runs when an object closes. A field's bit in seen excuses it; otherwise it is missed if every
// layout has it, or if it came with layout 2 or 3 and the document is of that layout or later.
// "root" is thus required in layout 2 but not in 1, and optional fields are never missed.
void InventoryReader::CheckFields(const Frame& frame) const {
  const std::span<const Field> fields = FieldsOf(frame.node);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (frame.seen & (1u << i)) continue;
    const Presence presence = fields[i].presence;
    const bool required = presence == Presence::kAlways ||
                          (presence == Presence::kLater && layout_ >= 2) ||
                          (presence == Presence::kLayout3 && layout_ >= kDependenciesLayout);
    if (!required) continue;
    FailHere("no \"" + std::string(fields[i].name) + "\"");
  }
}

template <typename Where>
void InventoryReader::CheckCounts(std::uint32_t seen, Mode mode, const Where& where) const {
  // Both directions are checked: a Visual Basic module must have every category, while a C module
  // must have the common ones and may not have those marked visual_basic_only, not even as 0.
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    const bool belongs = mode == Mode::kVisualBasic || !kCountColumns[i].visual_basic_only;
    const bool there = seen & (1u << i);
    if (belongs && !there) {
      FailAt(where(), "no \"" + std::string(kCountColumns[i].name) + "\" count");
    }
    if (!belongs && there) {
      FailAt(where(), "a C module has no \"" + std::string(kCountColumns[i].name) + "\" count");
    }
  }
}

void InventoryReader::FinishModule(InventoryModule& module, const Frame& frame, bool orphan) {
  // An empty object has no categories and yet is not null, so it counts as having counts, and
  // CheckCounts then names the first category it lacks. Only a null gives false here.
  const bool has_counts = frame.counts_seen != 0 || !module_counts_null_;
  if (module.HasCounts() && !has_counts) {
    FailHere("no counts, though its status is " + std::string(StatusName(module.status)));
  }
  if (!module.HasCounts() && has_counts) {
    FailAt(
        Path(false) + ".counts",
        "a module whose status is " + std::string(StatusName(module.status)) + " has none (null)");
  }
  CheckWhyNotCounted(module);
  CheckUses(module, orphan ? inventory_.orphans.back().mode : Project().mode);
  if (orphan) {
    // An orphan carries its own kind, so its categories can be checked at once. A project's
    // modules wait for FinishProject, when the project's kind is certainly known.
    if (has_counts) {
      CheckCounts(frame.counts_seen, inventory_.orphans.back().mode,
                  [&] { return Path(false) + ".counts"; });
    }
    AddTo(orphans_sum_, module.counts, [&] { return Path(false); });
  } else {
    // All bits set marks a module without counts. It cannot be mistaken for a real set as long as
    // there are fewer than 32 categories.
    module_counts_.back() = has_counts ? frame.counts_seen : ~0u;
    AddTo(project_sum_, module.counts, [&] { return Path(false); });
  }
}

// A module not counted may say why, and one passed over does; one the build
// makes says from what. A module counted, orphans too, says neither.
void InventoryReader::CheckWhyNotCounted(const InventoryModule& module) const {
  const bool passed_over =
      module.status == EntryStatus::kExcluded || module.status == EntryStatus::kGenerated;
  const std::string status(StatusName(module.status));
  if (passed_over && module.reason.empty()) {
    FailHere("no \"reason\", though its status is " + status);
  }
  if (module.HasCounts() && !module.reason.empty()) {
    FailAt(Path(false) + ".reason", "a module whose status is " + status + " has none");
  }
  if (module.generated && module.status != EntryStatus::kCounted) {
    FailAt(Path(false) + ".generated",
           "a module whose status is " + status + " is not a made file that was counted");
  }
  // Two ways to be made by the build: counted with the "generated" mark, or passed over with that
  // status. Both need a "from", and no other module may have one.
  const bool made = module.generated || module.status == EntryStatus::kGenerated;
  if (made && module.from.empty()) FailHere("no \"from\", though the build makes it");
  if (!made && !module.from.empty()) {
    FailAt(Path(false) + ".from", "a module no build makes comes from nothing");
  }
}

// A project of another language has no kind and is skipped; a project not
// counted may say why, and an excluded one does.
void InventoryReader::CheckProjectNotes(const std::string& path) {
  // Runs at the project's end, so the order of "kind", "language", "status" and "reason" in the
  // document does not matter. Null kind and a language have to come together: either one alone is
  // refused.
  const InventoryProject& project = Project();
  if (project_kind_null_ && project.language.empty()) {
    FailAt(path + ".kind", "is null, but the project names no language");
  }
  if (!project_kind_null_ && !project.language.empty()) {
    FailAt(path + ".kind", "is " + std::string(ModeName(project.mode)) +
                               ", but a project of another language has none (null)");
  }
  const std::string status(StatusName(project.status));
  if (!project.language.empty() && project.status != EntryStatus::kSkipped) {
    FailAt(path + ".language", "a project of another language is skipped, not " + status);
  }
  if (project.status == EntryStatus::kCounted && !project.reason.empty()) {
    FailAt(path + ".reason", "a project whose status is " + status + " has none");
  }
  if (project.status == EntryStatus::kExcluded && project.reason.empty()) {
    FailAt(path, "no \"reason\", though its status is excluded");
  }
}

// Settles what depends on the whole project. Its frame is still on the stack, so the path can be
// spelt; it is made once, as several checks use it. The categories are checked before the sums, so
// that an absent count is reported as absent and not as a wrong total.
void InventoryReader::FinishProject(const Frame&) {
  const InventoryProject& project = Project();
  const std::string path = Path(false);
  CheckProjectNotes(path);
  for (std::size_t i = 0; i < module_counts_.size(); ++i) {
    if (module_counts_[i] == ~0u) continue;  // no counts, as its status says
    CheckCounts(module_counts_[i], project.mode,
                [&] { return path + ".modules[" + std::to_string(i) + "].counts"; });
  }
  CheckSum(project_totals_, project_sum_, path + ".totals", "its modules");
  CheckFacts(project, path);
  // After CheckSum the modules' sum and the stated totals are equal, so either could be added to
  // the estate's.
  AddTo(projects_sum_, project_sum_, [&] { return path + ".totals"; });
  if (!group_.empty()) {
    // Noted only for a project that names a group. Moving group_ out is fine, as Open clears it
    // for the next project.
    members_.push_back(
        {inventory_.projects.size() - 1, std::move(group_), project_sum_, path + ".group"});
  }
}

// A group lists its projects' files in order, and its totals are theirs.
void InventoryReader::FinishDocument() {
  // A document of layout 1 does not say whether orphans were looked for;
  // those it lists say they were.
  if (!inventory_.orphans.empty()) inventory_.options.orphans = true;
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < inventory_.groups.size(); ++i) {
    // emplace leaves the map alone when the file is already there and says so, which is how a
    // group listed twice is found.
    if (!index.emplace(inventory_.groups[i].file, i).second) {
      FailAt(group_paths_[i] + ".file",
             "the group \"" + inventory_.groups[i].file + "\" is listed twice");
    }
  }
  std::vector<std::vector<std::string>> lists(inventory_.groups.size());
  std::vector<CountTotals> sums(inventory_.groups.size());
  // The members are in the order of the document's projects, so each group's rebuilt list is too.
  // If the first and third projects name a group, its list has to be exactly those two files in
  // that order.
  for (const GroupMember& member : members_) {
    InventoryProject& project = inventory_.projects[member.project];
    const auto group = index.find(member.group);
    if (group == index.end()) {
      FailAt(member.path,
             "names the group \"" + member.group + "\", which \"groups\" does not list");
    }
    project.group = static_cast<int>(group->second);
    lists[group->second].push_back(project.file);
    AddTo(sums[group->second], member.sum, [&] { return member.path; });
  }
  // Goes over every group, also one that no project names: its list must then be empty and its
  // totals zero.
  for (std::size_t i = 0; i < inventory_.groups.size(); ++i) {
    if (lists[i] != group_lists_[i]) {
      FailAt(group_paths_[i] + ".projects", "is not the list of the projects whose group it is");
    }
    CheckSum(group_totals_[i], sums[i], group_paths_[i] + ".totals", "its projects' totals");
  }
  CheckSum(totals_, projects_sum_, "totals", "every project's totals");
  // Last of all, as the summary is worked out again from the inventory, and the projects' groups
  // were only set above.
  if (layout_ >= kDependenciesLayout) CheckSummary();
}

template <typename Where>
void InventoryReader::AddTo(CountTotals& sum, const CountTotals& counts, const Where& where) const {
  for (std::size_t i = 0; i < sum.counts.size(); ++i) {
    // Asks before adding, because signed overflow is undefined. Neither side is negative, so the
    // subtraction cannot overflow: with a sum 7 below the maximum, 7 more is accepted and 8 is
    // refused.
    if (counts.counts[i] > std::numeric_limits<std::int64_t>::max() - sum.counts[i]) {
      FailAt(where(), "the counts are too large to add up");
    }
    sum.counts[i] += counts.counts[i];
  }
}

void InventoryReader::CheckSum(const CountTotals& stated, const CountTotals& sum,
                               const std::string& path, std::string_view of) const {
  // Stops at the first category that differs. A stated 10 against modules that give 9 reads "is
  // 10, but its modules add up to 9".
  for (std::size_t i = 0; i < sum.counts.size(); ++i) {
    if (stated.counts[i] == sum.counts[i]) continue;
    FailAt(path + "." + std::string(kCountColumns[i].name),
           "is " + std::to_string(stated.counts[i]) + ", but " + std::string(of) + " add up to " +
               std::to_string(sum.counts[i]));
  }
}

bool InventoryReader::end_object() {
  // The brace belongs to the summary or to something in it. Only after the last capture is popped
  // do closing braces reach the frames again.
  if (Captures()) return CaptureClose();
  Frame& frame = stack_.back();
  frame.field = -1;
  switch (frame.node) {
    case Node::kCounts:
    case Node::kTotals: {
      // Copied out before the pop, since frame refers to the element that goes away.
      const std::uint32_t seen = frame.counts_seen;
      if (frame.node == Node::kTotals) {
        // Totals have every category whatever the kind of their project, so they are checked as
        // Visual Basic even for a C project.
        CheckCounts(seen, Mode::kVisualBasic, [&] { return Path(false); });
      }
      stack_.pop_back();
      stack_.back().counts_seen = seen;  // the module's, for its kind's check
      return true;
    }
    case Node::kModule:
      // Required fields are checked before anything is finished, so FinishModule, FinishProject
      // and FinishDocument can take them as read.
      CheckFields(frame);
      FinishModule(Module(), frame, false);
      break;
    case Node::kOrphan:
      CheckFields(frame);
      FinishModule(Module(), frame, true);
      break;
    case Node::kProject:
      CheckFields(frame);
      FinishProject(frame);
      break;
    case Node::kTop:
      CheckFields(frame);
      FinishDocument();
      break;
    default:
      // Also the way out for "controls", whose table is empty, so that nothing is missed there.
      CheckFields(frame);
      break;
  }
  stack_.pop_back();
  return true;
}

// A string of an array: a group's project, a project's library, where a
// dependency was found.
void InventoryReader::ArrayString(Frame& frame, std::size_t at, std::string& text) {
  const auto place = [&] { return Path(false) + "[" + std::to_string(at) + "]"; };
  if (frame.node == Node::kLibraries) {
    std::vector<std::string>& libraries = Project().libraries;
    if (text.empty()) FailAt(place(), "is empty");
    if (ToLowerAscii(text) != text) FailAt(place(), "\"" + text + "\" is not in lower case");
    // Searches the list itself, which keeps the document's order.
    if (std::find(libraries.begin(), libraries.end(), text) != libraries.end()) {
      FailAt(place(), "\"" + text + "\" is listed twice");
    }
    libraries.push_back(std::move(text));
  } else if (frame.node == Node::kVia) {
    const std::optional<DependencyVia> via = kViaNames.Find(text);
    if (!via) FailAt(place(), "\"" + text + "\" is not one of solution, project, workspace");
    std::vector<DependencyVia>& list = Project().depends_on.back().via;
    // Each place must come strictly after the one before in the enum, which refuses disorder and
    // repeats in one test: solution then workspace is taken, project then solution is not, nor is
    // project twice.
    if (!list.empty() && list.back() >= *via) {
      FailAt(place(), "\"" + text + "\" is not in the order solution, project, workspace");
    }
    list.push_back(*via);
  } else {
    // The one string array left is a group's "projects". FinishDocument compares it with the files
    // of the projects that name the group.
    group_lists_.back().push_back(std::move(text));
  }
}

void InventoryReader::AssignFact(Node node, const Field& field, const Scalar& value) {
  // Text as the files wrote it: it may be empty.
  const auto text = [&]() -> std::string {
    if (value.kind != Scalar::kString) WrongKind(value.What(), field.wanted);
    return std::move(*value.text);
  };
  const auto flag = [&] {
    if (value.kind != Scalar::kBoolean) WrongKind(value.What(), "a boolean");
    return value.flag;
  };
  switch (field.target) {
    case Target::kType:
      Project().type = Text(value, true);
      return;
    case Target::kGuid:
    case Target::kFactVersion:
    case Target::kFactFile: {
      // References and components have guid, version and file under the same targets, so the node
      // tells which list's last entry is meant.
      const bool reference = node == Node::kReference;
      std::string& into =
          field.target == Target::kGuid
              ? (reference ? Project().references.back().guid : Project().components.back().guid)
          : field.target == Target::kFactVersion
              ? (reference ? Project().references.back().version
                           : Project().components.back().version)
              : (reference ? Project().references.back().file : Project().components.back().file);
      into = text();
      return;
    }
    case Target::kDescription:
      Project().references.back().description = text();
      return;
    case Target::kInProject:
      Project().components.back().in_project = flag();
      return;
    case Target::kDependencyProject:
      Project().depends_on.back().project = Text(value, false);
      return;
    case Target::kOutside:
      Project().depends_on.back().outside = flag();
      return;
    case Target::kLib:
      Module().declares.back().lib = Text(value, false);
      // The name must already be in the form LibraryName gives: passing it through again may not
      // change it. The message shows the form that was wanted.
      if (LibraryName(Module().declares.back().lib) != Module().declares.back().lib) {
        Fail("\"" + Module().declares.back().lib + "\" is no library as declares name them (" +
             LibraryName(Module().declares.back().lib) + ")");
      }
      return;
    case Target::kFunctionName:
      Module().declares.back().name = Text(value, false);
      return;
    case Target::kAlias:
      // Null means the declare has no alias and leaves the member untouched, while a string is
      // stored even when empty.
      if (value.kind == Scalar::kNull) return;
      Module().declares.back().alias = text();
      return;
    default:
      return;
  }
}

void InventoryReader::ControlClass(const std::string& name) {
  Frame& frame = stack_.back();
  frame.field = -1;
  if (name.empty()) FailHere("a control class is empty");
  if (!control_classes_.insert(name).second) FailHere("duplicate control class \"" + name + "\"");
  // The count of 0 is a placeholder until the value arrives. ControlCountOf fills in the last
  // entry, and it refuses 0, so none is left with it.
  Module().controls.push_back({name, 0});
}

void InventoryReader::ControlCountOf(const Scalar& value) {
  ControlCount& control = Module().controls.back();
  const std::string place = Path(false) + "." + control.control_class;
  if (value.kind != Scalar::kUnsigned) {
    // A string is only called a string, while other values are shown as spelt: "is -2, not a count
    // of one or more".
    FailAt(place, "is " +
                      (value.kind == Scalar::kString ? std::string("a string") : value.Shown()) +
                      ", not a count of one or more");
  }
  if (value.number < 1 ||
      value.number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    FailAt(place, "count " + value.Shown() + " is not a count of one or more");
  }
  control.count = static_cast<std::int64_t>(value.number);
}

// Only a Visual Basic module that was counted uses anything.
void InventoryReader::CheckUses(const InventoryModule& module, Mode mode) const {
  // A module that uses nothing passes whatever its kind and status, since in layout 3 both fields
  // are there even when empty.
  if (module.controls.empty() && module.declares.empty()) return;
  if (mode != Mode::kVisualBasic) FailHere("a C module has no controls or declares");
  if (!module.HasCounts()) {
    FailHere("a module whose status is " + std::string(StatusName(module.status)) +
             " has no controls or declares");
  }
}

// What the writer never writes: facts of the modules named alone or of a
// project that was not found, type libraries or components of a C
// project, a component or a dependency twice.
void InventoryReader::CheckFacts(const InventoryProject& project, const std::string& path) const {
  // True when the project's file says nothing at all. The two checks below turn on this: with no
  // file, or with a file that was not found, there is nothing the facts could have come from.
  const bool none = project.type.empty() && project.references.empty() &&
                    project.components.empty() && project.depends_on.empty() &&
                    project.libraries.empty();
  if (!none && project.file.empty()) {
    FailAt(path, "the modules named on their own belong to no project file, which says nothing");
  }
  if (!none && project.status == EntryStatus::kMissing) {
    FailAt(path, "a project that was not found says nothing of itself");
  }
  if (project.mode == Mode::kC && !(project.references.empty() && project.components.empty())) {
    FailAt(path, "a C project has no type libraries or components");
  }
  for (std::size_t i = 0; i < project.components.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // Class ids are compared without regard to case, so two spellings of one id are a repeat.
      // Every pair is tried, and the later of the two is blamed.
      if (EqualsNoCase(project.components[i].guid, project.components[j].guid)) {
        FailAt(path + ".components[" + std::to_string(i) + "]",
               "the class id " + project.components[i].guid + " is listed twice");
      }
    }
  }
  std::set<std::string> targets;
  for (std::size_t i = 0; i < project.depends_on.size(); ++i) {
    const InventoryDependency& dependency = project.depends_on[i];
    const std::string where = path + ".depends_on[" + std::to_string(i) + "]";
    if (dependency.via.empty()) FailAt(where + ".via", "is empty: a dependency is found somewhere");
    // Compared by ProjectFileKey and not by the text, so that two spellings with one key are found
    // as the same project.
    if (!targets.insert(ProjectFileKey(dependency.project)).second) {
      FailAt(where, "the project " + dependency.project + " is listed twice");
    }
  }
}

bool InventoryReader::CaptureOpen(bool object) {
  nlohmann::ordered_json child =
      object ? nlohmann::ordered_json::object() : nlohmann::ordered_json::array();
  // The first brace opens the summary itself, which has no parent to be put into; summary_ becomes
  // the root of the tree.
  if (capture_.empty()) {
    summary_ = std::move(child);
    summary_read_ = true;
    capture_.push_back(&summary_);
    return true;
  }
  nlohmann::ordered_json& parent = *capture_.back();
  if (parent.is_array()) {
    parent.push_back(std::move(child));
    capture_.push_back(&parent.back());
  } else {
    if (parent.contains(capture_key_)) FailHere("duplicate field \"" + capture_key_ + "\"");
    parent[capture_key_] = std::move(child);
    // The pointer is taken from the element inside the parent and not from child, which was moved
    // from and ends with this call.
    capture_.push_back(&parent[capture_key_]);
  }
  return true;
}

void InventoryReader::CaptureValue(nlohmann::ordered_json value) {
  nlohmann::ordered_json& parent = *capture_.back();
  if (parent.is_array()) {
    parent.push_back(std::move(value));
  } else {
    if (parent.contains(capture_key_)) FailHere("duplicate field \"" + capture_key_ + "\"");
    parent[capture_key_] = std::move(value);
  }
}

bool InventoryReader::CaptureClose() {
  // Popping the last pointer ends the capture; summary_ keeps the tree for CheckSummary.
  capture_.pop_back();
  return true;
}

// The summary is the projects' and modules', part by part.
void InventoryReader::CheckSummary() const {
  // Nothing of the captured tree goes into the inventory. The summary is derived again from what
  // was read, and the document's has to agree with it.
  const nlohmann::ordered_json expected = DependenciesJson(SummarizeDependencies(inventory_));
  if (!summary_read_ || !summary_.is_object()) FailAt("dependencies", "is not an object");
  // The names are compared both ways, here for extra ones and below for absent ones, so that a
  // fault names the part and not just the summary as a whole.
  for (const auto& [name, part] : summary_.items()) {
    if (!expected.contains(name)) FailAt("dependencies", "unknown field \"" + name + "\"");
  }
  for (const auto& [name, part] : expected.items()) {
    if (!summary_.contains(name)) FailAt("dependencies", "no \"" + name + "\"");
    // The JSON library compares numbers by value, so a 3 captured as unsigned equals a 3 the
    // writer's side made as signed.
    if (summary_.at(name) != part) {
      FailAt("dependencies." + name, "is not what the projects and their modules say");
    }
  }
}

// RapidJSON's events handed to the reader: numbers as they are spelt, each
// string through one buffer. A string that is not UTF-8 (a lone surrogate
// spelt by its escape among them) stops the parse, which then tells where.
class Events : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Events> {
 public:
  explicit Events(InventoryReader& reader) : reader_(reader) {}

  bool Null() { return reader_.null(); }
  bool Bool(bool value) { return reader_.boolean(value); }
  bool RawNumber(const char* digits, rapidjson::SizeType length, bool) {
    return reader_.number({digits, length});
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    // A string that fails the check never reaches the reader: returning false makes the parser
    // stop, with not_utf8_ left set to say why.
    return Take(text, length) && reader_.string(buffer_);
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    return Take(text, length) && reader_.key(buffer_);
  }
  bool StartObject() { return reader_.start_object(); }
  bool EndObject(rapidjson::SizeType) { return reader_.end_object(); }
  bool StartArray() { return reader_.start_array(); }
  bool EndArray(rapidjson::SizeType) { return reader_.end_array(); }

  bool not_utf8() const { return not_utf8_; }

 private:
  bool Take(const char* text, rapidjson::SizeType length) {
    // One buffer serves all strings and keys. The reader may have moved its contents away, which
    // does no harm, as assign fills it anew each time.
    buffer_.assign(text, length);
    not_utf8_ = !IsUtf8(buffer_);
    return !not_utf8_;
  }

  InventoryReader& reader_;
  std::string buffer_;
  bool not_utf8_ = false;
};

// Parses the text where it lies: a byte order mark is passed over, as JSON
// readers do, and the parser keeps no stack of its own (the reader refuses
// any nesting the writer does not write as soon as it begins).
Inventory ReadInPlace(std::string& text, const std::string& source) {
  // The reader, the list of newlines and the stream all refer to things owned here or by the
  // caller, and the parse is over before any of them goes.
  InventoryReader reader(source);
  Events events(reader);
  const std::size_t skipped = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::vector<std::size_t> spelt;
  InPlaceStream stream(text.data(), skipped, spelt);
  // The first flag lets strings be decoded over their own bytes, the second hands numbers over as
  // text, which number() needs, and the third stops the parser after the document so that what
  // follows can be looked at below.
  constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag |
                              rapidjson::kParseStopWhenDoneFlag;
  rapidjson::Reader parser;
  const rapidjson::ParseResult result = parser.Parse<kFlags>(stream, events);
  if (result.IsError() && events.not_utf8()) {
    // Stopped just past the string's closing quote.
    reader.NotJson(text, skipped + result.Offset() - 1, spelt,
                   rapidjson::kParseErrorStringInvalidEncoding);
  }
  // The UTF-8 case is dealt with above, and it is the only one in which a handler stops the parse,
  // so what is left is a fault of syntax with the parser's own code and offset.
  if (result.IsError()) reader.NotJson(text, skipped + result.Offset(), spelt, result.Code());
  // After the document only white space; a '\0' is not its end.
  std::size_t at = skipped + stream.Tell();
  while (at < text.size() && IsJsonSpace(text[at])) ++at;
  // The length of the text decides where it ends, so a '\0' followed by more bytes is refused like
  // any other trailing text.
  if (at < text.size()) {
    reader.NotJson(text, at, spelt, rapidjson::kParseErrorDocumentRootNotSingular);
  }
  // Reached only when the parse and every check have passed.
  return reader.Take();
}

}  // namespace

Inventory ReadInventory(std::string_view text, const std::string& source) {
  // The parse rewrites its text, which a string_view does not allow, so it works on a copy.
  std::string copy(text);
  return ReadInPlace(copy, source);
}

Inventory ReadInventory(ByteSource& bytes, const std::string& source) {
  // Read straight into the text, which grows by half again when full.
  constexpr std::size_t kPiece = 1 << 16;
  std::string text(kPiece, '\0');
  std::size_t held = 0;
  // There is always room when Read is called, because a full text grows first, so a result of 0
  // means the end and not a full buffer. The sizes go 65536, 98304, 147456 and so on, which keeps
  // the copying in proportion to the file.
  while (const std::size_t read = bytes.Read(text.data() + held, text.size() - held)) {
    held += read;
    if (held == text.size()) text.resize(text.size() + text.size() / 2);
  }
  // Cuts off the part that was never filled. Its zero bytes would otherwise count as text after
  // the document and be refused.
  text.resize(held);
  return ReadInPlace(text, source);
}

}  // namespace quorvik
