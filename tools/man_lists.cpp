#include "tools/man_lists.h"

#include "run/file_kinds.h"
#include "tools/command_options.h"

namespace quorvik {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Text that begins a line, where a dot or an apostrophe would begin a
// request.
std::string RoffLine(std::string_view text) {
  const bool control = text.starts_with('.') || text.starts_with('\'');
  return (control ? "\\&" : "") + RoffText(text);
}

// A cell of a table that may fill more than its column's width.
std::string TextBlock(std::string_view text) { return "T{\n" + RoffLine(text) + "\nT}"; }

std::string Bold(std::string_view text) { return "\\fB" + RoffText(text) + "\\fR"; }

template <typename Format>
std::string AnyFormatsTable(std::span<const Format> formats) {
  std::string table = ".TS\nl lx.";
  for (const Format& format : formats) {
    table += "\n" + Bold(format.name) + "\t" + TextBlock(format.description);
  }
  return table + "\n.TE";
}

// A line of help as a sentence of the page.
std::string Sentence(std::string_view help) {
  std::string text = RoffLine(help);
  if (!text.empty() && !text.ends_with('.')) text += '.';
  return text;
}

std::string Heading(const OptionFacts& option) {
  std::string heading;
  for (const std::string& name : option.names) {
    heading += (heading.empty() ? "" : ", ") + Bold(name);
  }
  if (!option.choices.empty()) {
    std::string values;
    for (const std::string& choice : option.choices) {
      values += (values.empty() ? "" : "|") + RoffText(choice);
    }
    heading += " " + values;
  } else if (!option.value.empty()) {
    heading += " \\fI" + RoffText(option.value) + "\\fR";
  }
  return heading;
}

std::string Excludes(const OptionFacts& option) {
  std::string text;
  for (const std::string& other : option.excludes) {
    text += (text.empty() ? "Not with " : ", ") + Bold(other);
  }
  return text.empty() ? text : "\n" + text + ".";
}

// A table's header broken at its commas into lines a page holds.
std::string HeaderLines(const std::vector<std::string>& columns) {
  std::string text;
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string column = columns[i] + (i + 1 < columns.size() ? "," : "");
    if (!line.empty() && line.size() + column.size() > 72) {
      text += RoffLine(line) + "\n";
      line.clear();
    }
    line += column;
  }
  return text + RoffLine(line) + "\n";
}

template <typename Table>
std::string AnyTablesList(std::span<const Table> tables) {
  std::string list;
  for (const Table& table : tables) {
    list += ".TP\n" + Bold(table.name) + "\n" + Sentence(table.description) + "\n";
    list += ".RS\n.nf\n" + HeaderLines(table.columns()) + ".fi\n.RE\n";
  }
  return list.empty() ? list : list.substr(0, list.size() - 1);
}

}  // namespace

std::string TablesList(std::span<const DataTable> tables) { return AnyTablesList(tables); }
std::string TablesList(std::span<const DiffTable> tables) { return AnyTablesList(tables); }

std::string RoffText(std::string_view text) {
  std::string roff;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      roff += "\\e";
    } else if (c == '-' &&
               !(i > 0 && IsLetter(text[i - 1]) && i + 1 < text.size() && IsLetter(text[i + 1]))) {
      roff += "\\-";
    } else {
      roff += c;
    }
  }
  return roff;
}

std::string FileKindsTable() {
  // Kinds of one mode and one description that follow each other are one
  // row, as the table lists them (.cc .cxx .c++).
  struct Row {
    Mode mode;
    std::string description;
    std::string extensions;
  };
  std::vector<Row> rows;
  for (const FileKindRow& kind : FileKindRows()) {
    const std::string description = FileKindDescription(kind);
    if (rows.empty() || rows.back().mode != kind.mode || rows.back().description != description) {
      rows.push_back({kind.mode, description, {}});
    }
    Row& row = rows.back();
    row.extensions += (row.extensions.empty() ? "." : " .") + std::string(kind.extension);
  }
  std::string table = ".TS\nl l lx.";
  for (const Row& row : rows) {
    table += "\n" + Bold(row.extensions) + "\t" + std::string(ModeName(row.mode)) + "\t" +
             TextBlock(row.description);
  }
  return table + "\n.TE";
}

std::string FormatsTable(std::span<const OutputFormat> formats) { return AnyFormatsTable(formats); }

std::string FormatsTable(std::span<const DiffFormat> formats) { return AnyFormatsTable(formats); }

std::string OptionNotes::Take(const std::string& key) {
  const auto note = notes_.find(key);
  if (note == notes_.end()) return {};
  taken_.insert(key);
  return note->second;
}

std::vector<std::string> OptionNotes::Untaken() const {
  std::vector<std::string> keys;
  for (const auto& [key, note] : notes_) {
    if (!taken_.contains(key)) keys.push_back(key);
  }
  return keys;
}

std::string OptionEntries(std::span<const OptionFacts> options, OptionNotes& notes,
                          const std::string& key_prefix) {
  std::string entries;
  for (const OptionFacts& option : options) {
    std::string note = notes.Take(key_prefix + LongName(option));
    if (note.ends_with('\n')) note.pop_back();
    entries += (entries.empty() ? "" : "\n") + std::string(".TP\n") + Heading(option) + "\n" +
               Sentence(option.help) + Excludes(option) + (note.empty() ? "" : "\n" + note);
  }
  return entries;
}

std::string SharedOptionNames(const std::vector<OptionFacts>& count,
                              const std::vector<OptionFacts>& diff) {
  std::string names;
  for (const OptionFacts& option : diff) {
    const OptionFacts* counted = FindOption(count, LongName(option));
    if (option.shows_help || counted == nullptr || counted->help != option.help) continue;
    names += (names.empty() ? "" : ", ") + RoffText(option.names.front());
  }
  return names;
}

std::vector<OptionFacts> OwnOptions(const std::vector<OptionFacts>& count,
                                    const std::vector<OptionFacts>& diff) {
  std::vector<OptionFacts> own;
  for (const OptionFacts& option : diff) {
    const OptionFacts* counted = FindOption(count, LongName(option));
    if (counted == nullptr || counted->help != option.help) own.push_back(option);
  }
  return own;
}

}  // namespace quorvik
