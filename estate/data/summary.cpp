/*
 * Lays out the summary in two passes: the first widens the columns to their widest value and adds
 * up the sums, the second writes the lines at those widths. Columns carries the widths from one to
 * the other, so each Fit must come before the first Padded or Cell, or the lines would not align.
 * The orphans have a column and a total of their own, and none of their counts reach the first
 * table.
 */
#include "estate/data/summary.h"

#include <algorithm>

#include "run/report_format.h"
#include "support/text.h"

namespace quorvik {
namespace {

const std::string kRule(65, '-');

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += kCrLf;
}

std::string Note(std::string_view note) {
  return note.empty() ? std::string() : " (" + std::string(note) + ")";
}

std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The columns of counts are ten wide, as the reports' are, and wider when a
// count needs it: a space always stands between two of them.
class Columns {
 public:
  Columns(std::size_t count, std::string_view separator)
      : widths_(count, kWidth), separator_(separator) {}
  void Fit(std::size_t column, std::int64_t value) {
    // The one extra keeps a space in front: a field of 10 characters makes the column 11 wide, one
    // of 9 leaves it at 10.
    widths_[column] = std::max(widths_[column], Field(value).size() + 1);
  }
  std::string Field(std::int64_t value) const {
    const std::string padded = FormatCountField(value, separator_);
    return std::string(TrimSpaces(padded));
  }
  std::string Cell(std::size_t column, std::int64_t value) const {
    return Padded(column, Field(value));
  }
  std::string Padded(std::size_t column, std::string_view text) const {
    // std::min keeps the unsigned subtraction from wrapping when the text is wider than the
    // column; it then goes in uncut, with no padding.
    std::string cell(widths_[column] - std::min(widths_[column], text.size()), ' ');
    return cell += text;
  }

 private:
  static constexpr std::size_t kWidth = 10;
  std::vector<std::size_t> widths_;
  std::string_view separator_;
};

}  // namespace

std::string SummaryBlock(const std::vector<SummaryLine>& lines, const SummaryOnce& once,
                         const std::vector<SummaryOrphan>* orphans, std::string_view separator) {
  SummaryLine sum;
  std::int64_t reports = 0;
  Columns columns(3, separator);
  for (const SummaryLine& line : lines) {
    columns.Fit(0, line.counted);
    columns.Fit(1, line.missing);
    columns.Fit(2, line.total);
    // Lines inside a report widen the columns but are not added: a group of 100 lines with
    // projects of 60 and 40 inside adds 100 and counts as one report.
    if (line.inside) continue;
    ++reports;
    sum.counted += line.counted;
    sum.missing += line.missing;
    sum.total += line.total;
  }
  // The sums can be wider than any line above them, so they are fitted too, before the heading is
  // written.
  for (const SummaryLine& line : {sum, SummaryLine{"", once.counted, once.missing, once.total}}) {
    columns.Fit(0, line.counted);
    columns.Fit(1, line.missing);
    columns.Fit(2, line.total);
  }
  auto counts = [&columns](std::int64_t counted, std::int64_t missing, std::int64_t total) {
    return columns.Cell(0, counted) + columns.Cell(1, missing) + columns.Cell(2, total);
  };
  std::string text;
  AddLine(text, " ");
  AddLine(text, "Estate summary");
  AddLine(text, kRule);
  AddLine(text, columns.Padded(0, "Counted") + columns.Padded(1, "Missing") +
                    columns.Padded(2, "Total") + "  File");
  for (const SummaryLine& line : lines) {
    AddLine(text, counts(line.counted, line.missing, line.total) + (line.inside ? "    " : "  ") +
                      line.path + Note(line.note));
  }
  AddLine(text, kRule);
  AddLine(text, counts(sum.counted, sum.missing, sum.total) + "  Estate grand total, " +
                    Plural(reports, "report", "reports"));
  AddLine(text, counts(once.counted, once.missing, once.total) + "  Each file once, " +
                    Plural(once.files, "distinct file", "distinct files"));
  AddLine(text, " ");
  // A null pointer leaves the orphans' section out; an empty list still gets its heading and a
  // total of 0 files.
  if (orphans == nullptr) return text;
  std::int64_t total = 0;
  Columns orphan_columns(1, separator);
  for (const SummaryOrphan& orphan : *orphans) {
    orphan_columns.Fit(0, orphan.total);
    total += orphan.total;
  }
  orphan_columns.Fit(0, total);
  AddLine(text, "Orphans: modules and source files that no project lists");
  AddLine(text, kRule);
  AddLine(text, orphan_columns.Padded(0, "Total") + "  File");
  for (const SummaryOrphan& orphan : *orphans) {
    AddLine(text, orphan_columns.Cell(0, orphan.total) + "  " + orphan.path +
                      Note(orphan.failed ? "failed" : ""));
  }
  AddLine(text, kRule);
  AddLine(text, orphan_columns.Cell(0, total) + "  Orphans total, " +
                    Plural(static_cast<std::int64_t>(orphans->size()), "file", "files"));
  AddLine(text, " ");
  return text;
}

}  // namespace quorvik
