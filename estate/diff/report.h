// A diff of two inventories written out: a table a person reads at a
// glance, one row per module for a spreadsheet, or one JSON document
// (docs/quorvik-report-diff.schema.json). UTF-8, LF line ends; every
// format lists the same things in an order fixed by the keys alone.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "estate/diff/diff.h"

namespace quorvik {

// The text: the two inputs and their options; then the projects that
// changed, in a fixed order of sections (added, removed, changed), the
// largest change of total lines first within each (then the most modules
// changed, then the key), each followed by its modules that changed (added,
// removed, renamed, moved, modified, then those whose membership alone
// changed; the largest change first within each); the groups in the same
// order; the orphans; what the projects and modules depend on that changed
// (type libraries, components, libraries and dependencies; declares and
// controls), when anything did; and the estate's summary: the modules,
// projects and groups by what became of them, and every category's totals
// and unique totals, old, new and delta.
std::string DiffText(const InventoryDiff& diff);

// The header row, then one row per module in the diff's order:
//   status,old_project,new_project,old_module,new_module,
//   total_old,total_new,total_delta, ... comment_old,comment_new,comment_delta,
//   old_status,new_status,membership
// with the categories of the data formats in their order. A side that is
// not there or has no counts leaves its columns empty; the Visual Basic
// categories are empty on a C side. membership names the changes of
// MembershipNames, separated by ";".
std::string DiffCsv(const InventoryDiff& diff);
std::string DiffTsv(const InventoryDiff& diff);

// The header row of DiffCsv, without its line end.
std::string DiffCsvHeader();

std::string DiffJson(const InventoryDiff& diff);

// The layout DiffJson writes.
inline constexpr int kDiffJsonSchemaVersion = 3;

// A format of the diff: its name as --format takes it and its writer. The
// table of them is the commands' (estate/commands/output_formats.h).
struct DiffFormat {
  std::string_view name;
  std::string_view description;  // one line for the help
  std::string (*write)(const InventoryDiff& diff);
  std::string_view extension = ".tmp";  // of a file the run names itself
};

}  // namespace quorvik
