#include "estate/commands/output_formats.h"

#include <array>

#include "estate/data/data_rows.h"
#include "estate/data/inventory_json.h"
#include "estate/diff_page/page.h"
#include "estate/estate_page/page.h"

namespace quorvik {
namespace {

// The page is made whole: its parts refer to each other.
void WriteHtml(const Inventory& inventory, const TextOut& out) { out(EstateHtml(inventory)); }

constexpr std::array<OutputFormat, 5> kFormats{{
    {"text", "the reports as the window writes them, then a summary", nullptr},
    {"csv", "one row per module, comma-separated (RFC 4180)", WriteCsv, false, ".csv"},
    {"tsv", "one row per module, tab-separated", WriteTsv, false, ".tsv"},
    {"json", "one document (schema: docs/quorvik-report.schema.json)", WriteJson, true, ".json"},
    {"html", "one page to look at: figures, a map, sortable tables", WriteHtml, false, ".html"},
}};

constexpr std::array<DiffFormat, 5> kDiffFormats{{
    {"text", "a table by project, then the estate's totals", DiffText},
    {"csv", "one row per module, comma-separated (RFC 4180)", DiffCsv, ".csv"},
    {"tsv", "one row per module, tab-separated", DiffTsv, ".tsv"},
    {"json", "one document (schema: docs/quorvik-report-diff.schema.json)", DiffJson, ".json"},
    {"html", "one page: the figures, a chart of where the lines changed, tables that sort",
     DiffHtml, ".html"},
}};

}  // namespace

std::span<const OutputFormat> OutputFormats() { return kFormats; }

std::span<const DiffFormat> DiffFormats() { return kDiffFormats; }

const OutputFormat& TextFormat() { return kFormats.front(); }

}  // namespace quorvik
