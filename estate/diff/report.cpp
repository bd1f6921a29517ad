// The diff's rows for spreadsheets.
#include "estate/diff/report.h"

#include "estate/data/delimited.h"
#include "estate/diff/report_tables.h"

namespace quorvik {
namespace {

// A side that is not there gives an empty cell, which keeps the later cells of the row in their
// columns.
std::string ProjectOf(const std::optional<ModuleSide>& side) {
  return side ? side->project : std::string();
}

std::string FileOf(const std::optional<ModuleSide>& side) {
  return side ? side->file : std::string();
}

std::string StatusOf(const std::optional<ModuleSide>& side) {
  return side ? std::string(StatusName(side->status)) : std::string();
}

// No names give an empty string, and a single name carries no separator.
std::string Joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::string_view name : names) {
    if (!text.empty()) text += ';';
    text += name;
  }
  return text;
}

}  // namespace

// The order here must match the order in which DiffModuleRows writes its cells; nothing in either
// function checks one against the other.
std::vector<std::string> DiffColumns() {
  std::vector<std::string> names{"status", "old_project", "new_project", "old_module",
                                 "new_module"};
  for (const CountColumn& column : kCountColumns) {
    for (std::string_view side : {"_old", "_new", "_delta"}) {
      names.push_back(std::string(column.name) + std::string(side));
    }
  }
  names.insert(names.end(), {"old_status", "new_status", "membership"});
  return names;
}

void DiffModuleRows(const InventoryDiff& diff, DelimitedRows& rows) {
  for (const ModuleDiff& module : diff.modules) {
    rows.Plain(ChangeName(module.change));
    // Both projects come before both files, as in the column names, rather than one side after the
    // other.
    for (const std::string& part : {ProjectOf(module.old_side), ProjectOf(module.new_side),
                                    FileOf(module.old_side), FileOf(module.new_side)}) {
      rows.Text(part);
    }
    // Stands between the file and status cells because the count columns do.
    AddSideCounts(module, rows);
    for (const std::string& part : {StatusOf(module.old_side), StatusOf(module.new_side),
                                    Joined(MembershipNames(module.membership))}) {
      rows.Text(part);
    }
    rows.EndRow();
  }
}

std::string DiffCsvHeader() {
  std::string text;
  // The names are joined as they are, without quoting, so a column name must hold no comma.
  for (const std::string& name : DiffColumns()) text += (text.empty() ? "" : ",") + name;
  return text;
}

std::string DiffCsv(const InventoryDiff& diff) {
  // The comma and tab forms both write the first of DiffTables and differ only in the delimiter
  // passed.
  return DiffTableText(DiffTables().front(), diff, Delimiter::kComma);
}

std::string DiffTsv(const InventoryDiff& diff) {
  return DiffTableText(DiffTables().front(), diff, Delimiter::kTab);
}

}  // namespace quorvik
