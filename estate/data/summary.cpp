#include "estate/data/summary.h"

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

}  // namespace

std::string SummaryBlock(const std::vector<SummaryLine>& lines,
                         const std::vector<SummaryOrphan>* orphans, std::string_view separator) {
  std::string text;
  AddLine(text, " ");
  AddLine(text, "Estate summary");
  AddLine(text, kRule);
  AddLine(text, "   Modules   Missing     Total  File");
  SummaryLine sum;
  std::int64_t reports = 0;
  for (const SummaryLine& line : lines) {
    std::string row = FormatCountField(line.modules, separator);
    row += FormatCountField(line.missing, separator);
    row += FormatCountField(line.total, separator);
    row += line.inside ? "    " : "  ";
    AddLine(text, row + line.path + Note(line.note));
    if (line.inside) continue;
    ++reports;
    sum.modules += line.modules;
    sum.missing += line.missing;
    sum.total += line.total;
  }
  AddLine(text, kRule);
  AddLine(text, FormatCountField(sum.modules, separator) +
                    FormatCountField(sum.missing, separator) +
                    FormatCountField(sum.total, separator) + "  Estate grand total, " +
                    Plural(reports, "report", "reports"));
  AddLine(text, " ");
  if (orphans == nullptr) return text;
  AddLine(text, "Orphans: modules and source files that no project lists");
  AddLine(text, kRule);
  AddLine(text, "     Total  File");
  std::int64_t total = 0;
  for (const SummaryOrphan& orphan : *orphans) {
    AddLine(text, FormatCountField(orphan.total, separator) + "  " + orphan.path +
                      Note(orphan.failed ? "failed" : ""));
    total += orphan.total;
  }
  AddLine(text, kRule);
  AddLine(text, FormatCountField(total, separator) + "  Orphans total, " +
                    Plural(static_cast<std::int64_t>(orphans->size()), "file", "files"));
  AddLine(text, " ");
  return text;
}

}  // namespace quorvik
