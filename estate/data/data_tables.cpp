/*
 * Turns an inventory into one of eight flat tables, each made by a pair of functions: one names
 * the columns, the other writes the rows through a DelimitedRows. kTables ties each pair to a
 * name; FindDataTable looks the name up, and WriteTable runs the pair, header first. Nothing
 * checks a row against its header, so each row function must write its fields in the number and
 * order its column function gives. The row functions only read the inventory and keep nothing
 * between calls.
 */
#include "estate/data/data_tables.h"

#include <array>
#include <set>

#include "estate/data/data_rows.h"

namespace quorvik {
namespace {

// The rows under these names come from WriteModuleRows, so its fields must follow this order: 5
// names, 13 counts and 5 notes, 23 columns in all.
std::vector<std::string> ModuleColumns() {
  std::vector<std::string> columns{"kind", "group", "project", "module", "status"};
  for (const CountColumn& column : kCountColumns) columns.emplace_back(column.name);
  for (std::string_view column : kModuleNoteColumns) columns.emplace_back(column);
  return columns;
}

void ModuleRows(const Inventory& inventory, DelimitedRows& out) { WriteModuleRows(inventory, out); }

// 10 fixed names, the 13 counts and unique_total make 24 columns, which ProjectRows must fill on
// every row, with empty fields where it has no value.
std::vector<std::string> ProjectColumns() {
  std::vector<std::string> columns{"kind",         "group",    "project",    "status",
                                   "project_type", "modules",  "references", "components",
                                   "dependencies", "libraries"};
  for (const CountColumn& column : kCountColumns) columns.emplace_back(column.name);
  columns.emplace_back("unique_total");
  return columns;
}

// A project's counts are its counted modules'; one that was not read has
// none, not zeros.
void ProjectRows(const Inventory& inventory, DelimitedRows& out) {
  for (const InventoryProject& project : inventory.projects) {
    // For a project in another language the mode means nothing, so the kind stays empty instead of
    // showing the default mode.
    out.Plain(project.HasKind() ? ModeName(project.mode) : "");
    out.Text(GroupFileOf(inventory, project)).Text(project.file);
    out.Plain(StatusName(project.status)).Text(project.type);
    // These sizes stand in the order of the header's names from "modules" to "libraries". The
    // first takes in every listed module, also those that were not counted.
    for (std::size_t size :
         {project.modules.size(), project.references.size(), project.components.size(),
          project.depends_on.size(), project.libraries.size()}) {
      out.Number(static_cast<std::int64_t>(size));
    }
    // A counted project with no modules shows zeros. One with another status still shows its
    // counts when at least one of its modules has some.
    bool counted = project.status == EntryStatus::kCounted;
    std::set<std::string> seen;
    std::int64_t unique = 0;
    for (const InventoryModule& module : project.modules) {
      if (!module.HasCounts()) continue;
      counted = true;
      // A file of 120 lines in total that the project lists twice adds 120 here but 240 to
      // ProjectTotals. The set starts anew for each project, so a file two projects share is in
      // the unique total of both.
      if (seen.insert(module.file).second) unique += module.counts.total();
    }
    const CountTotals totals = ProjectTotals(project);
    for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
      // Outside Visual Basic only total, miscellaneous, blank and comment are filled; the other
      // nine columns are left empty, since a zero would read as a count.
      const bool shown =
          counted && (project.mode == Mode::kVisualBasic || !kCountColumns[i].visual_basic_only);
      shown ? out.Number(totals.counts[i]) : out.Empty();
    }
    counted ? out.Number(unique) : out.Empty();
    out.EndRow();
  }
}

std::vector<std::string> ReferenceColumns() {
  return {"project", "guid", "version", "file", "description"};
}

void ReferenceRows(const Inventory& inventory, DelimitedRows& out) {
  for (const InventoryProject& project : inventory.projects) {
    for (const TypeLibraryReference& reference : project.references) {
      out.Text(project.file).Text(reference.guid).Text(reference.version).Text(reference.file);
      out.Text(reference.description).EndRow();
    }
  }
}

std::vector<std::string> ComponentColumns() {
  return {"project", "guid", "version", "file", "in_project"};
}

void ComponentRows(const Inventory& inventory, DelimitedRows& out) {
  for (const InventoryProject& project : inventory.projects) {
    for (const InventoryComponent& component : project.components) {
      out.Text(project.file).Text(component.guid).Text(component.version).Text(component.file);
      out.Boolean(component.in_project).EndRow();
    }
  }
}

std::vector<std::string> LibraryColumns() { return {"project", "library"}; }

void LibraryRows(const Inventory& inventory, DelimitedRows& out) {
  for (const InventoryProject& project : inventory.projects) {
    for (const std::string& library : project.libraries) {
      out.Text(project.file).Text(library).EndRow();
    }
  }
}

// The modules of every project, then the orphans, which stand in none.
template <class Each>
void ForEachModule(const Inventory& inventory, Each each) {
  // A module that two projects list is visited once for each, so its controls and declares give
  // rows under both; listed_before is not looked at here.
  for (const InventoryProject& project : inventory.projects) {
    for (const InventoryModule& module : project.modules) each(project.file, module);
  }
  for (const InventoryOrphan& orphan : inventory.orphans) each(std::string(), orphan.module);
}

std::vector<std::string> ControlColumns() { return {"project", "module", "class", "count"}; }

void ControlRows(const Inventory& inventory, DelimitedRows& out) {
  ForEachModule(inventory, [&](const std::string& project, const InventoryModule& module) {
    for (const ControlCount& control : module.controls) {
      out.Text(project).Text(module.file).Text(control.control_class).Number(control.count);
      out.EndRow();
    }
  });
}

std::vector<std::string> DeclareColumns() { return {"project", "module", "lib", "name", "alias"}; }

void DeclareRows(const Inventory& inventory, DelimitedRows& out) {
  ForEachModule(inventory, [&](const std::string& project, const InventoryModule& module) {
    for (const DeclaredFunction& declared : module.declares) {
      out.Text(project).Text(module.file).Text(declared.lib).Text(declared.name);
      // Without an alias an empty field is still written, so that the row keeps its five fields.
      declared.alias ? out.Text(*declared.alias) : out.Empty();
      out.EndRow();
    }
  });
}

std::vector<std::string> DependencyColumns() { return {"project", "depends_on", "via", "outside"}; }

void DependencyRows(const Inventory& inventory, DelimitedRows& out) {
  for (const InventoryProject& project : inventory.projects) {
    for (const InventoryDependency& dependency : project.depends_on) {
      // The words are joined by ";" because Plain escapes nothing: a comma here would split the
      // field in CSV.
      out.Text(project.file).Text(dependency.project).Plain(ViaText(dependency.via, ";"));
      out.Boolean(dependency.outside).EndRow();
    }
  }
}

// The size is fixed by kDataTableCount. One entry too many does not compile, but one too few would
// leave a last entry with an empty name and null functions, so the constant must change with the
// list.
constexpr std::array<DataTable, kDataTableCount> kTables{{
    {"modules", "one row per module (the default)", ModuleColumns, ModuleRows},
    {"projects", "one row per project: its totals, type and what it uses", ProjectColumns,
     ProjectRows},
    {"references", "one row per type library a project references", ReferenceColumns,
     ReferenceRows},
    {"components", "one row per component a project or its forms use", ComponentColumns,
     ComponentRows},
    {"libraries", "one row per library a project links", LibraryColumns, LibraryRows},
    {"controls", "one row per class of control on a module", ControlColumns, ControlRows},
    {"declares", "one row per Declare statement", DeclareColumns, DeclareRows},
    {"dependencies", "one row per project file a project depends on", DependencyColumns,
     DependencyRows},
}};

}  // namespace

std::span<const DataTable> DataTables() { return kTables; }

// The name must match exactly, letter case included: "projects" is found, "Projects" is not. The
// result points into kTables, so it stays valid for the whole run and is not the caller's to free.
const DataTable* FindDataTable(std::string_view name) {
  for (const DataTable& table : kTables) {
    if (table.name == name) return &table;
  }
  return nullptr;
}

std::string TableHeader(const DataTable& table) {
  std::string header;
  // An empty header marks the first column, which works as long as the first column's name is not
  // empty.
  for (const std::string& column : table.columns()) header += (header.empty() ? "" : ",") + column;
  return header;
}

void WriteTable(const DataTable& table, const Inventory& inventory, Delimiter delimiter,
                const TextOut& out) {
  DelimitedRows rows(delimiter, out);
  for (const std::string& column : table.columns()) rows.Plain(column);
  rows.EndRow();
  table.rows(inventory, rows);
  // EndRow does not force the text out, so without this call the last rows could stay behind in
  // the buffer.
  rows.Finish();
}

}  // namespace quorvik
