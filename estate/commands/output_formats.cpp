/*
 * Keeps constant rows of formats for counts and diffs, and finds a writer by format name and table
 * name. A lookup with no table, or with the first one, searches the main rows. Another table's
 * name is turned into an index into rows generated at compile time, a csv and a tsv writer for
 * each table. Callers get pointers into these static arrays and own nothing; a null pointer means
 * there is no such format.
 */
#include "estate/commands/output_formats.h"

#include <array>
#include <utility>

#include "estate/data/data_rows.h"
#include "estate/data/data_tables.h"
#include "estate/data/inventory_json.h"
#include "estate/diff/report_tables.h"
#include "estate/diff_page/page.h"
#include "estate/estate_page/page.h"

namespace quorvik {
namespace {

// The page is made whole: its parts refer to each other.
void WriteHtml(const Inventory& inventory, const TextOut& out) { out(EstateHtml(inventory)); }

// The text row must stay first, since TextFormat returns the front. Its writer is null, so a
// caller has to test for that before calling it.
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

// csv and tsv of each table but the modules, which are the formats
// themselves.
template <std::size_t T, Delimiter D>
void WriteDataTable(const Inventory& inventory, const TextOut& out) {
  // Table and delimiter are template arguments, so each instance has the signature of WriteCsv and
  // fits the same field of a row.
  WriteTable(DataTables()[T], inventory, D, out);
}

template <std::size_t T, Delimiter D>
std::string WriteDiffTable(const InventoryDiff& diff) {
  return DiffTableText(DiffTables()[T], diff, D);
}

template <std::size_t... T>
constexpr std::array<OutputFormat, 2 * sizeof...(T)> CountTableFormats(std::index_sequence<T...>) {
  // The first expansion yields the csv rows and the second the tsv rows, both in table order;
  // OfTable relies on that layout.
  return {OutputFormat{"csv", "", WriteDataTable<T, Delimiter::kComma>}...,
          OutputFormat{"tsv", "", WriteDataTable<T, Delimiter::kTab>}...};
}

template <std::size_t... T>
constexpr std::array<DiffFormat, 2 * sizeof...(T)> DiffTableFormats(std::index_sequence<T...>) {
  return {DiffFormat{"csv", "", WriteDiffTable<T, Delimiter::kComma>}...,
          DiffFormat{"tsv", "", WriteDiffTable<T, Delimiter::kTab>}...};
}

// Index 0, the first table, gets rows too, although the lookups send it to the main formats: this
// keeps a row's index equal to its table's.
constexpr auto kCountTables = CountTableFormats(std::make_index_sequence<kDataTableCount>());
constexpr auto kDiffTables = DiffTableFormats(std::make_index_sequence<kDiffTableCount>());

// The format of the table's index among n tables, csv ones first.
template <class Format, std::size_t N>
const Format* OfTable(const std::array<Format, N>& formats, std::string_view name,
                      std::size_t table) {
  if (name == "csv") return &formats[table];
  // With three tables N is 6, so the tsv row of table 1 is at 3 + 1 = 4.
  if (name == "tsv") return &formats[N / 2 + table];
  return nullptr;
}

}  // namespace

std::span<const OutputFormat> OutputFormats() { return kFormats; }

const OutputFormat* FindOutputFormat(std::string_view name, std::string_view table) {
  // The first table is the format itself, so json and html are found here; with another table
  // OfTable answers null for them.
  if (table.empty() || table == DataTables().front().name) return FindOutputFormat(name);
  for (std::size_t t = 0; t < DataTables().size(); ++t) {
    if (DataTables()[t].name == table) return OfTable(kCountTables, name, t);
  }
  return nullptr;
}

const DiffFormat* FindDiffFormat(std::string_view name, std::string_view table) {
  if (table.empty() || table == DiffTables().front().name) return FindDiffFormat(name);
  for (std::size_t t = 0; t < DiffTables().size(); ++t) {
    if (DiffTables()[t].name == table) return OfTable(kDiffTables, name, t);
  }
  return nullptr;
}

std::span<const DiffFormat> DiffFormats() { return kDiffFormats; }

const OutputFormat& TextFormat() { return kFormats.front(); }

}  // namespace quorvik
