#include "estate/data/data_rows.h"

#include <string_view>
#include <vector>

#include "estate/data/data_tables.h"
#include "estate/data/delimited.h"

namespace quorvik {
namespace {

// A row before its fields are escaped. The mode is empty for what the walk
// could not take, and for a project of another language, which are of no
// mode; its column is headed "kind".
struct Row {
  std::string_view mode;
  std::string_view group;
  std::string_view project;
  std::string_view module;
  EntryStatus status = EntryStatus::kCounted;
  const CountTotals* counts = nullptr;  // none: the count columns are empty
  bool visual_basic = false;            // the Visual Basic columns are filled
  // What the data says of an entry beside its counts.
  std::string_view reason;
  std::string_view language;
  std::string_view from;
  bool generated = false;
  std::string_view first_listing;  // "1", "0", or empty for no listed module
};

Row ModuleRow(Mode mode, std::string_view group, std::string_view project,
              const InventoryModule& module, bool listed = true) {
  return {ModeName(mode),
          group,
          project,
          module.file,
          module.status,
          module.HasCounts() ? &module.counts : nullptr,
          mode == Mode::kVisualBasic,
          module.reason,
          {},
          module.from,
          module.generated,
          listed ? (module.listed_before ? "0" : "1") : ""};
}

// A unit without module rows still gets its row: counted, with zeros; or
// with its status and no counts.
Row UnitRow(Mode mode, std::string_view group, std::string_view project, EntryStatus status) {
  static const CountTotals kNothing;
  return {ModeName(mode),
          group,
          project,
          "",
          status,
          status == EntryStatus::kCounted ? &kNothing : nullptr,
          mode == Mode::kVisualBasic};
}

Row ProjectRow(std::string_view group, const InventoryProject& project) {
  Row row = UnitRow(project.mode, group, project.file, project.status);
  if (!project.HasKind()) row.mode = {};
  row.reason = project.reason;
  row.language = project.language;
  return row;
}

template <class AddRow>
void ForEachRow(const Inventory& inventory, AddRow add_row) {
  std::vector<bool> group_has_rows(inventory.groups.size(), false);
  for (const InventoryProject& project : inventory.projects) {
    const std::string_view group = GroupFileOf(inventory, project);
    if (project.group >= 0) group_has_rows[project.group] = true;
    for (const InventoryModule& module : project.modules) {
      add_row(ModuleRow(project.mode, group, project.file, module));
    }
    if (project.modules.empty()) add_row(ProjectRow(group, project));
  }
  for (std::size_t index = 0; index < inventory.groups.size(); ++index) {
    const InventoryGroup& group = inventory.groups[index];
    if (group_has_rows[index]) continue;
    Row row = UnitRow(group.mode, group.file, "", group.status);
    row.reason = group.reason;
    add_row(row);
  }
  for (const InventoryOrphan& orphan : inventory.orphans) {
    add_row(ModuleRow(orphan.mode, "", "", orphan.module, false));
  }
  for (const InventoryFailure& failure : inventory.failures) {
    Row row{"", "", "", failure.file, EntryStatus::kFailed, nullptr, false};
    row.reason = failure.reason;
    add_row(row);
  }
}

}  // namespace

void WriteModuleRows(const Inventory& inventory, DelimitedRows& rows) {
  ForEachRow(inventory, [&](const Row& row) {
    rows.Plain(row.mode).Text(row.group).Text(row.project).Text(row.module);
    rows.Plain(StatusName(row.status));
    for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
      if (row.counts && (row.visual_basic || !kCountColumns[i].visual_basic_only)) {
        rows.Number(row.counts->counts[i]);
      } else {
        rows.Empty();
      }
    }
    rows.Text(row.reason).Text(row.language).Text(row.from);
    rows.Plain(row.generated ? "true" : "").Plain(row.first_listing);
    rows.EndRow();
  });
}

void WriteCsv(const Inventory& inventory, const TextOut& out) {
  WriteTable(DataTables().front(), inventory, Delimiter::kComma, out);
}

void WriteTsv(const Inventory& inventory, const TextOut& out) {
  WriteTable(DataTables().front(), inventory, Delimiter::kTab, out);
}

}  // namespace quorvik
