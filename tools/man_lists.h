// The lists of the runner's man page, in roff, made from the program's own
// tables and options: the file kinds, the formats and the options, each
// with its one line of help and the notes the page adds below it.
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estate/data/data_tables.h"
#include "estate/data/output_format.h"
#include "estate/diff/report.h"
#include "estate/diff/report_tables.h"
#include "tools/option_facts.h"

namespace quorvik {

// Text as roff shows it, within a line: a dash typed on a command line a
// minus, a hyphen between letters a hyphen, a backslash a backslash.
std::string RoffText(std::string_view text);

// A table (tbl) of the file kinds: extensions, mode, what they are; the
// extensions of one mode and one kind of file that the table lists one
// after the other side by side.
std::string FileKindsTable();

// A table (tbl) of a count's or a diff's formats: name, what it writes.
std::string FormatsTable(std::span<const OutputFormat> formats);
std::string FormatsTable(std::span<const DiffFormat> formats);

// An entry (.TP) for each table of rows that --table chooses: its name,
// what its rows are, and its header.
std::string TablesList(std::span<const DataTable> tables);
std::string TablesList(std::span<const DiffTable> tables);

// The notes of the page's template, which the lists of options take as
// they use them, so that a note on no option can be told.
class OptionNotes {
 public:
  explicit OptionNotes(std::map<std::string, std::string> notes) : notes_(std::move(notes)) {}
  // The note on key ("--output", "diff --strict"), taken; empty when none.
  std::string Take(const std::string& key);
  // The keys of the notes no list took.
  std::vector<std::string> Untaken() const;

 private:
  std::map<std::string, std::string> notes_;
  std::set<std::string> taken_;
};

// An entry (.TP) for each option: its names, its value, its help and the
// note on it, whose key is the option's long name after key_prefix.
std::string OptionEntries(std::span<const OptionFacts> options, OptionNotes& notes,
                          const std::string& key_prefix);

// The options of a diff that it takes as a count does (the same help),
// the help aside: by their short names where they have one, "\-\-format, \-o".
std::string SharedOptionNames(const std::vector<OptionFacts>& count,
                              const std::vector<OptionFacts>& diff);

// The options of a diff of its own: those a count has not, or whose help
// says something else.
std::vector<OptionFacts> OwnOptions(const std::vector<OptionFacts>& count,
                                    const std::vector<OptionFacts>& diff);

}  // namespace quorvik
