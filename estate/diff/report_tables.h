// The tables a diff's rows for spreadsheets can hold, as --table names
// them, as a count's are: the modules (the rows of DiffCsv), one row per
// project with what changed in it, and one row per type library,
// component, library, declare or dependency added or removed and per
// class of control whose count on a module changed.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estate/data/delimited.h"
#include "estate/diff/diff.h"

namespace quorvik {

struct DiffTable {
  std::string_view name;
  std::string_view description;
  std::vector<std::string> (*columns)();
  void (*rows)(const InventoryDiff& diff, DelimitedRows& out);
};

inline constexpr std::size_t kDiffTableCount = 9;

std::span<const DiffTable> DiffTables();
const DiffTable* FindDiffTable(std::string_view name);

// The header row and every row of the table.
std::string DiffTableText(const DiffTable& table, const InventoryDiff& diff, Delimiter delimiter);

// The modules table's own: its columns, and its rows after the header.
std::vector<std::string> DiffColumns();
void DiffModuleRows(const InventoryDiff& diff, DelimitedRows& rows);

// The files table's (file_rows.cpp): one row per distinct file in the
// diff's order,
//   status,old_file,new_file,similarity,total_old,total_new,total_delta,
//   ... comment_old,comment_new,comment_delta,old_status,new_status,
//   old_listings,new_listings
// similarity in percent, of a renamed file only; a side that is not there
// leaves its columns empty, as the modules' rows do.
std::vector<std::string> DiffFileColumns();
void DiffFileRows(const InventoryDiff& diff, DelimitedRows& rows);

}  // namespace quorvik
