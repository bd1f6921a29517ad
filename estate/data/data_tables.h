// The tables a count's rows for spreadsheets can hold, as --table names
// them: the modules (the rows of WriteCsv and WriteTsv), and one row per
// project, per type library, component or library a project uses, per
// class of control on a module, per Declare statement and per dependency
// of a project on another. CSV or TSV, through one writer.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estate/data/delimited.h"
#include "estate/data/inventory.h"
#include "estate/data/text_out.h"

namespace quorvik {

struct DataTable {
  std::string_view name;         // as --table takes it
  std::string_view description;  // one line for the help
  std::vector<std::string> (*columns)();
  // Its rows, after the header the caller writes.
  void (*rows)(const Inventory& inventory, DelimitedRows& out);
};

// The number of tables, the modules first.
inline constexpr std::size_t kDataTableCount = 8;

std::span<const DataTable> DataTables();

// The table of that name; nothing when there is none.
const DataTable* FindDataTable(std::string_view name);

// The header row, without its line end: the column names and commas.
std::string TableHeader(const DataTable& table);

void WriteTable(const DataTable& table, const Inventory& inventory, Delimiter delimiter,
                const TextOut& out);

}  // namespace quorvik
