/*
 * Turns a finished report into CSV, TSV or JSON and hands the text on in pieces. The delimited
 * formats share one walk over the report, ForEachRow, and one writer, which differ only in
 * delimiter and field escaping. The JSON writer builds one array item at a time and lays it out by
 * hand as a dump of the whole document would. All of them take the count columns from
 * kCountColumns, so header, cells and totals keep the same order. Text gathers in a Pieces buffer,
 * which each writer must flush at its end.
 */
#include "estate/data/data_report.h"

#include <nlohmann/json.hpp>

#include "support/content_hash.h"

namespace quorvik {
namespace {

using Json = nlohmann::ordered_json;

// Text is handed on in pieces of about this size.
constexpr std::size_t kPieceSize = 64 * 1024;

bool IsVisualBasic(Mode mode) { return mode == Mode::kVisualBasic; }

// Gathers small writes into pieces for the writer's output.
class Pieces {
 public:
  // Keeps a reference to the output, which must outlive this object. The destructor does not
  // flush, so text still held when a writer ends without Flush is lost.
  explicit Pieces(const TextOut& out) : out_(out) {}
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;
  ~Pieces() = default;
  // The reference stays good across flushes, since Flush clears the string and does not replace
  // it; the writers take it once and go on appending to it.
  std::string& text() { return text_; }
  // Called after a whole row or array item, so a piece can exceed kPieceSize by the length of the
  // last one.
  void Maybe() {
    if (text_.size() >= kPieceSize) Flush();
  }
  void Flush() {
    if (!text_.empty()) out_(text_);
    text_.clear();
  }

 private:
  const TextOut& out_;
  std::string text_;
};

// The rows of the data formats before their fields are escaped. kind is
// empty for what the walk could not take, which is of no mode.
struct Row {
  std::string_view kind;
  std::string_view group;
  std::string_view project;
  std::string_view module;
  DataStatus status = DataStatus::kCounted;
  const ModuleTally* counts = nullptr;  // none: the count columns are empty
  bool visual_basic = false;            // the Visual Basic columns are filled
};

Row ModuleRow(Mode mode, std::string_view group, std::string_view project,
              const DataModule& module) {
  return {ModeName(mode),     group,         project,
          module.file,        module.status, module.HasCounts() ? &module.tally : nullptr,
          IsVisualBasic(mode)};
}

// A unit without module rows still gets its row: counted, with zeros; or
// with its status and no counts.
Row UnitRow(Mode mode, std::string_view group, std::string_view project, DataStatus status) {
  // Static because the row keeps a pointer to it after this function returns.
  static const ModuleTally kNothing;
  return {ModeName(mode),
          group,
          project,
          "",
          status,
          status == DataStatus::kCounted ? &kNothing : nullptr,
          IsVisualBasic(mode)};
}

template <class AddRow>
void ForEachRow(const DataReport& report, AddRow add_row) {
  std::vector<bool> group_has_rows(report.groups.size(), false);
  for (const DataProject& project : report.projects) {
    const std::string_view group =
        project.group >= 0 ? std::string_view(report.groups[project.group].file) : "";
    // Set even for a project without modules, because that project's own row already names the
    // group. Only a group that no project points to gets a row below.
    if (project.group >= 0) group_has_rows[project.group] = true;
    for (const DataModule& module : project.modules) {
      add_row(ModuleRow(project.mode, group, project.file, module));
    }
    if (project.modules.empty())
      add_row(UnitRow(project.mode, group, project.file, project.status));
  }
  for (std::size_t index = 0; index < report.groups.size(); ++index) {
    const DataGroup& group = report.groups[index];
    if (!group_has_rows[index]) add_row(UnitRow(group.mode, group.file, "", group.status));
  }
  for (const DataOrphan& orphan : report.orphans) {
    add_row(ModuleRow(orphan.mode, "", "", orphan.module));
  }
  for (const DataFailure& failure : report.failures) {
    // The path goes in the module column. The reason has no column here; only the JSON carries it.
    add_row(Row{"", "", "", failure.file, DataStatus::kFailed, nullptr, false});
  }
}

template <class Field>
void WriteDelimited(const DataReport& report, char delimiter, Field field, const TextOut& out) {
  Pieces pieces(out);
  std::string& text = pieces.text();
  text = "kind";
  for (std::string_view name : {"group", "project", "module", "status"}) {
    text += delimiter;
    text += name;
  }
  for (const CountColumn& column : kCountColumns) {
    text += delimiter;
    text += column.name;
  }
  text += '\n';
  ForEachRow(report, [&](const Row& row) {
    // The kind is written without escaping, being a mode name or empty.
    text += row.kind;
    for (std::string_view part : {row.group, row.project, row.module, StatusName(row.status)}) {
      text += delimiter;
      text += field(part);
    }
    for (const CountColumn& column : kCountColumns) {
      // The delimiter is written even when the cell stays empty, which keeps later cells under
      // their headings. A C row fills total, miscellaneous, blank and comment and leaves the nine
      // Visual Basic columns empty; a missing module leaves all thirteen empty.
      text += delimiter;
      if (row.counts && (row.visual_basic || !column.visual_basic_only)) {
        text += std::to_string(row.counts->*column.count);
      }
    }
    text += '\n';
    pieces.Maybe();
  });
  pieces.Flush();
}

Json Counts(const ModuleTally& tally, Mode mode) {
  Json counts = Json::object();
  for (const CountColumn& column : kCountColumns) {
    if (IsVisualBasic(mode) || !column.visual_basic_only) counts[column.name] = tally.*column.count;
  }
  return counts;
}

// Writes every column whatever the mode, unlike Counts, which drops the Visual Basic ones for
// other modes.
Json Totals(const CountTotals& totals) {
  Json json = Json::object();
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    json[kCountColumns[i].name] = totals.counts[i];
  }
  return json;
}

Json TextOrNull(const std::string& file) { return file.empty() ? Json(nullptr) : Json(file); }

Json ModuleJson(const DataModule& module, Mode mode) {
  Json json = Json::object();
  json["file"] = module.file;
  json["status"] = StatusName(module.status);
  json["hash"] = TextOrNull(module.hash);
  // Null tells "not counted" apart from a module that was counted and came to zero.
  json["counts"] = module.HasCounts() ? Counts(module.tally, mode) : Json(nullptr);
  if (module.out_of_date) json["out_of_date"] = true;
  return json;
}

// An orphan, which stands in no project, names its kind and root itself.
Json OrphanJson(const DataOrphan& orphan) {
  Json json = Json::object();
  json["file"] = orphan.module.file;
  json["kind"] = ModeName(orphan.mode);
  json["status"] = StatusName(orphan.module.status);
  json["root"] = TextOrNull(orphan.root);
  json["hash"] = TextOrNull(orphan.module.hash);
  json["counts"] =
      orphan.module.HasCounts() ? Counts(orphan.module.tally, orphan.mode) : Json(nullptr);
  if (orphan.module.out_of_date) json["out_of_date"] = true;
  return json;
}

Json ProjectJson(const DataReport& report, const DataProject& project) {
  Json json = Json::object();
  // Null for a module named on its own, which has no project file.
  json["file"] = TextOrNull(project.file);
  json["kind"] = ModeName(project.mode);
  json["group"] = project.group >= 0 ? Json(report.groups[project.group].file) : Json(nullptr);
  json["status"] = StatusName(project.status);
  json["root"] = TextOrNull(project.root);
  Json modules = Json::array();
  for (const DataModule& module : project.modules) {
    modules.push_back(ModuleJson(module, project.mode));
  }
  json["modules"] = std::move(modules);
  json["totals"] = Totals(ProjectTotals(project));
  return json;
}

// Goes through all projects for each group, matching on the index. The totals are summed again
// from the modules, so only those with counts add to them.
Json GroupJson(const DataReport& report, std::size_t index) {
  const DataGroup& group = report.groups[index];
  Json projects = Json::array();
  CountTotals totals;
  for (const DataProject& project : report.projects) {
    if (project.group != static_cast<int>(index)) continue;
    projects.push_back(project.file);
    totals.Add(ProjectTotals(project));
  }
  Json json = Json::object();
  json["file"] = group.file;
  json["kind"] = ModeName(group.mode);
  json["status"] = StatusName(group.status);
  json["projects"] = std::move(projects);
  json["totals"] = Totals(totals);
  return json;
}

Json FailureJson(const DataFailure& failure) {
  Json json = Json::object();
  json["file"] = failure.file;
  json["status"] = StatusName(DataStatus::kFailed);
  json["reason"] = failure.reason;
  return json;
}

// A value as the whole document's dump would write it at that depth: the
// lines after the first indented by the depth.
void AddDumped(std::string& text, const Json& value, std::size_t depth) {
  // Every name is UTF-8 already; a byte that is not (an option as given) is
  // written as U+FFFD rather than stopping the run.
  const std::string dumped = value.dump(2, ' ', false, Json::error_handler_t::replace);
  const std::string indent(depth, ' ');
  // A line feed inside a string value is dumped as an escape, so each raw one here is a layout
  // break and indenting after it cannot alter a value. At depth 4, a member the dump indents by 2
  // ends up 6 spaces in.
  for (char c : dumped) {
    text += c;
    if (c == '\n') text += indent;
  }
}

// "key": [ items ], the items made one at a time, as the whole document's
// dump would write them.
template <class Items, class MakeItem>
void AddArray(Pieces& pieces, std::string_view key, const Items& items, MakeItem make_item,
              bool last = false) {
  std::string& text = pieces.text();
  text += "  \"";
  text += key;
  text += "\": [";
  bool first = true;
  for (const auto& item : items) {
    text += first ? "\n    " : ",\n    ";
    first = false;
    AddDumped(text, make_item(item), 4);
    pieces.Maybe();
  }
  // An empty list closes on the same line as "[]"; otherwise the bracket goes on a line of its
  // own.
  text += first ? "]" : "\n  ]";
  text += last ? "\n" : ",\n";
}

void AddMember(std::string& text, std::string_view key, const Json& value, bool last = false) {
  text += "  ";
  text += Json(key).dump();
  text += ": ";
  AddDumped(text, value, 2);
  text += last ? "\n" : ",\n";
}

}  // namespace

std::string_view StatusName(DataStatus status) {
  switch (status) {
    case DataStatus::kCounted:
      return "counted";
    case DataStatus::kMissing:
      return "missing";
    case DataStatus::kFailed:
      return "failed";
    case DataStatus::kOrphan:
      return "orphan";
    case DataStatus::kSkipped:
      return "skipped";
    case DataStatus::kUnresolved:
      return "unresolved";
  }
  // Reached only by a value outside the enumerators. With no default in the switch, a compiler can
  // warn when a new status is not handled.
  return "counted";
}

// Position i in counts belongs to column i of kCountColumns, here and wherever totals are written.
void CountTotals::Add(const ModuleTally& tally) {
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) counts[i] += tally.*kCountColumns[i].count;
}

void CountTotals::Add(const CountTotals& other) {
  for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += other.counts[i];
}

CountTotals ProjectTotals(const DataProject& project) {
  CountTotals totals;
  for (const DataModule& module : project.modules) {
    // A module that is missing or failed has a meaningless tally, so it must not enter the sum.
    if (module.HasCounts()) totals.Add(module.tally);
  }
  return totals;
}

std::string CsvField(std::string_view text) {
  std::string field;
  bool quoted = false;
  // The quote mark only goes in front; the character itself still passes through the loop. "=1+2"
  // becomes "'=1+2", and a text beginning with CR gets both the mark and the surrounding quotes.
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    field += '\'';
  }
  for (char c : text) {
    // Taken as unsigned because char may be signed: the bytes of a UTF-8 sequence would then be
    // negative and pass for control characters below 32.
    const auto code = static_cast<unsigned char>(c);
    if (c == '"') {
      field += "\"\"";
      quoted = true;
    } else if (c == ',' || c == '\r' || c == '\n') {
      field += c;
      quoted = true;
    } else if ((code < 32 && c != '\t') || code == 127) {
      // U+2400 and on picture the control characters, U+2421 the delete.
      const unsigned picture = code == 127 ? 0x2421 : 0x2400 + code;
      // The three bytes of the picture's UTF-8 form. Code 1 gives U+2401, written E2 90 81; the
      // delete gives U+2421, written E2 90 A1.
      field += static_cast<char>(0xE0 | (picture >> 12));
      field += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
      field += static_cast<char>(0x80 | (picture & 0x3F));
    } else {
      field += c;
    }
  }
  return quoted ? "\"" + field + "\"" : field;
}

std::string TsvField(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string field;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // The backslash is doubled so that the escapes can be read back: a backslash followed by "t"
    // in the text becomes \\t, while a real tab becomes \t.
    if (c == '\\') {
      field += "\\\\";
    } else if (c == '\t') {
      field += "\\t";
    } else if (c == '\r') {
      field += "\\r";
    } else if (c == '\n') {
      field += "\\n";
    } else if (code < 32 || code == 127) {
      field += "\\x";
      // High half first, always two digits: code 31 is written \x1f and 127 \x7f.
      field += kHex[code >> 4];
      field += kHex[code & 15];
    } else {
      field += c;
    }
  }
  return field;
}

void WriteCsv(const DataReport& report, const TextOut& out) {
  WriteDelimited(report, ',', CsvField, out);
}

void WriteTsv(const DataReport& report, const TextOut& out) {
  WriteDelimited(report, '\t', TsvField, out);
}

void WriteJson(const DataReport& report, const TextOut& out) {
  Pieces pieces(out);
  std::string& text = pieces.text();
  text = "{\n";
  AddMember(text, "schema_version", kJsonSchemaVersion);
  AddMember(text, "version", report.version);
  AddMember(text, "hash", kContentHashName);
  Json options = {{"auto", report.options.auto_generated},
                  {"blank", report.options.blank},
                  {"comments", report.options.comments}};
  // The mode, the configuration and the orphans flag appear only when the run had them set; a
  // reader must take an absent key as not chosen.
  if (report.mode) options["mode"] = ModeName(*report.mode);
  if (!report.configuration.empty()) options["configuration"] = report.configuration;
  if (report.orphans_listed) options["orphans"] = true;
  AddMember(text, "options", options);
  // Filled while the projects array is written, so the "totals" member has to come after it.
  // Orphans are not added in.
  CountTotals totals;
  AddArray(pieces, "projects", report.projects, [&](const DataProject& project) {
    totals.Add(ProjectTotals(project));
    return ProjectJson(report, project);
  });
  // GroupJson needs the index, which the projects refer to, so the array is made over indices and
  // not over the groups themselves.
  std::vector<std::size_t> groups(report.groups.size());
  for (std::size_t index = 0; index < groups.size(); ++index) groups[index] = index;
  AddArray(pieces, "groups", groups, [&](std::size_t index) { return GroupJson(report, index); });
  AddArray(pieces, "orphans", report.orphans, OrphanJson);
  // Present only when there are failures, whereas projects, groups and orphans are written even
  // when empty.
  if (!report.failures.empty()) AddArray(pieces, "failures", report.failures, FailureJson);
  AddMember(text, "totals", Totals(totals));
  AddMember(text, "unique_totals", Totals(report.unique_totals), true);
  text += "}\n";
  pieces.Flush();
}

namespace {

// Joins the pieces again, so the whole document is held in memory; the Write functions avoid that
// for large reports.
std::string Whole(void (*write)(const DataReport&, const TextOut&), const DataReport& report) {
  std::string text;
  write(report, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace

std::string CsvReport(const DataReport& report) { return Whole(WriteCsv, report); }
std::string TsvReport(const DataReport& report) { return Whole(WriteTsv, report); }
std::string JsonReport(const DataReport& report) { return Whole(WriteJson, report); }

}  // namespace quorvik
