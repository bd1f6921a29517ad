/*
 * Keeps the table of output formats and hands out views, pointers and references into it, which
 * stay valid because the table is a constant with static lifetime.
 */
#include "estate/output_formats.h"

#include <array>

#include "estate/html_report.h"

namespace quorvik {
namespace {

// The page is made whole: its parts refer to each other.
void WriteHtml(const DataReport& report, const TextOut& out) { out(HtmlReport(report)); }

// Text must stay the first row, which TextFormat takes, and the only one without a writer, which
// IsText tests.
constexpr std::array<OutputFormat, 5> kFormats{{
    {"text", "the reports as the window writes them, then a summary", nullptr},
    {"csv", "one row per module, comma-separated (RFC 4180)", WriteCsv},
    {"tsv", "one row per module, tab-separated", WriteTsv},
    {"json", "one document (schema: docs/quorvik-report.schema.json)", WriteJson, true},
    {"html", "one page to look at: figures, a map, sortable tables", WriteHtml},
}};

}  // namespace

std::span<const OutputFormat> OutputFormats() { return kFormats; }

const OutputFormat* FindOutputFormat(std::string_view name) {
  // The match is exact: "csv" finds its row, "CSV" gives nullptr.
  for (const OutputFormat& format : kFormats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

const OutputFormat& TextFormat() { return kFormats.front(); }

}  // namespace quorvik
