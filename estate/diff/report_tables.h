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

// The count columns of a module's or file's row: each category's old, new
// and change. A side that is not there or has no counts leaves its cell
// empty, and so does a category not of its kind; the change is empty for
// a Visual Basic category when neither side is of Visual Basic.
template <class Entry>
void AddSideCounts(const Entry& entry, DelimitedRows& rows) {
  auto count = [](const auto& side, std::size_t category) {
    if (!side || !side->has_counts) return std::string();
    if (kCountColumns[category].visual_basic_only && side->mode != Mode::kVisualBasic) {
      return std::string();
    }
    return std::to_string(side->counts.counts[category]);
  };
  const bool visual_basic = (entry.old_side && entry.old_side->mode == Mode::kVisualBasic) ||
                            (entry.new_side && entry.new_side->mode == Mode::kVisualBasic);
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    rows.Plain(count(entry.old_side, i)).Plain(count(entry.new_side, i));
    if (visual_basic || !kCountColumns[i].visual_basic_only) {
      rows.Number(entry.delta.counts[i]);
    } else {
      rows.Empty();
    }
  }
}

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
