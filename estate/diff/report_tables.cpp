/*
 * Builds one chosen table of an inventory diff as delimited text. A fixed list pairs each table's
 * name with two functions, one giving the header cells and one writing the rows; a caller finds an
 * entry by name and hands it to DiffTableText, which runs the two in that order. The functions of
 * a pair must agree on the number and order of cells, so change them together. The tables of what
 * projects gained or lost share one loop and add only their own last cells.
 */
#include "estate/diff/report_tables.h"

#include <array>

namespace quorvik {
namespace {

std::vector<std::string> ProjectColumns() {
  return {"status",
          "old_project",
          "new_project",
          "total_old",
          "total_new",
          "total_delta",
          "references_added",
          "references_removed",
          "components_added",
          "components_removed",
          "libraries_added",
          "libraries_removed",
          "dependencies_added",
          "dependencies_removed"};
}

// Every project gets a row, changed or not, while groups and orphans get none. Three names, three
// totals and eight list sizes make the 14 cells of ProjectColumns.
void ProjectRows(const InventoryDiff& diff, DelimitedRows& out) {
  for (const ContainerDiff& project : diff.projects) {
    out.Plain(ContainerChangeName(project.change)).Text(project.old_file).Text(project.new_file);
    out.Number(project.old_totals.total()).Number(project.new_totals.total());
    out.Number(project.delta.total());
    const FactsChange& facts = project.facts;
    // The sizes go out in the header's order, added before removed for each kind: a project that
    // gained two references and lost one starts these cells with 2, 1.
    for (std::size_t count : {facts.references_added.size(), facts.references_removed.size(),
                              facts.components_added.size(), facts.components_removed.size(),
                              facts.libraries_added.size(), facts.libraries_removed.size(),
                              facts.dependencies_added.size(), facts.dependencies_removed.size()}) {
      out.Number(static_cast<std::int64_t>(count));
    }
    out.EndRow();
  }
}

// Each project's entries added, then removed, with the project's file.
template <class Item, class Write>
void ChangeRows(const InventoryDiff& diff, DelimitedRows& out,
                const std::vector<Item> FactsChange::*added,
                const std::vector<Item> FactsChange::*removed, Write write) {
  // The two member pointers choose the kind of entry to walk, so the order is the same for each
  // kind: by project, added before removed. A project whose two lists are empty writes no row.
  for (const ContainerDiff& project : diff.projects) {
    for (const auto& [change, list] : {std::pair{"added", &(project.facts.*added)},
                                       std::pair{"removed", &(project.facts.*removed)}}) {
      for (const Item& item : *list) {
        out.Plain(change).Text(project.File());
        // write adds just the cells after change and project and must leave the row open, as
        // EndRow follows here.
        write(item);
        out.EndRow();
      }
    }
  }
}

std::vector<std::string> ReferenceColumns() {
  return {"change", "project", "guid", "version", "file", "description"};
}

void ReferenceRows(const InventoryDiff& diff, DelimitedRows& out) {
  ChangeRows(diff, out, &FactsChange::references_added, &FactsChange::references_removed,
             [&](const TypeLibraryReference& r) {
               out.Text(r.guid).Text(r.version).Text(r.file).Text(r.description);
             });
}

std::vector<std::string> ComponentColumns() {
  return {"change", "project", "guid", "version", "file", "in_project"};
}

void ComponentRows(const InventoryDiff& diff, DelimitedRows& out) {
  ChangeRows(diff, out, &FactsChange::components_added, &FactsChange::components_removed,
             [&](const InventoryComponent& c) {
               out.Text(c.guid).Text(c.version).Text(c.file).Boolean(c.in_project);
             });
}

std::vector<std::string> LibraryColumns() { return {"change", "project", "library"}; }

void LibraryRows(const InventoryDiff& diff, DelimitedRows& out) {
  ChangeRows(diff, out, &FactsChange::libraries_added, &FactsChange::libraries_removed,
             [&](const std::string& library) { out.Text(library); });
}

std::vector<std::string> DependencyColumns() {
  return {"change", "project", "depends_on", "via", "outside"};
}

// The path written is the dependency's own, not the key below the project's root that CompareFacts
// matches it by.
void DependencyRows(const InventoryDiff& diff, DelimitedRows& out) {
  ChangeRows(diff, out, &FactsChange::dependencies_added, &FactsChange::dependencies_removed,
             [&](const InventoryDependency& d) {
               out.Text(d.project).Plain(ViaText(d.via, ";")).Boolean(d.outside);
             });
}

// A module's side as the rows name it: the new one, or the old one when
// it went.
const ModuleSide& Shown(const ModuleDiff& module) {
  // At least one side must be there, since the old one is read unchecked when the new one is
  // absent.
  return module.new_side ? *module.new_side : *module.old_side;
}

std::vector<std::string> ControlColumns() {
  return {"project", "module", "class", "old_count", "new_count", "delta"};
}

void ControlRows(const InventoryDiff& diff, DelimitedRows& out) {
  for (const ModuleDiff& module : diff.modules) {
    for (const ControlChange& control : module.uses.controls) {
      out.Text(Shown(module).project).Text(Shown(module).file).Text(control.control_class);
      out.Number(control.old_count).Number(control.new_count);
      // Signed, new less old: a class going from 5 controls to 3 gives -2.
      out.Number(control.new_count - control.old_count).EndRow();
    }
  }
}

std::vector<std::string> DeclareColumns() {
  return {"change", "project", "module", "lib", "name", "alias"};
}

void DeclareRows(const InventoryDiff& diff, DelimitedRows& out) {
  for (const ModuleDiff& module : diff.modules) {
    for (const auto& [change, list] : {std::pair{"added", &module.uses.declares_added},
                                       std::pair{"removed", &module.uses.declares_removed}}) {
      for (const DeclaredFunction& declared : *list) {
        out.Plain(change).Text(Shown(module).project).Text(Shown(module).file);
        out.Text(declared.lib).Text(declared.name);
        // A declare without an alias still gets its cell, which keeps the row at the six of
        // DeclareColumns.
        declared.alias ? out.Text(*declared.alias) : out.Empty();
        out.EndRow();
      }
    }
  }
}

// Keep kDiffTableCount in step with this list: one entry too many does not compile, while one too
// few leaves a last entry with an empty name and null functions.
constexpr std::array<DiffTable, kDiffTableCount> kTables{{
    {"modules", "one row per module (the default)", DiffColumns, DiffModuleRows},
    {"files", "one row per distinct file, whatever projects list it", DiffFileColumns,
     DiffFileRows},
    {"projects", "one row per project: its totals and what it uses that changed", ProjectColumns,
     ProjectRows},
    {"references", "one row per type library a project added or removed", ReferenceColumns,
     ReferenceRows},
    {"components", "one row per component a project added or removed", ComponentColumns,
     ComponentRows},
    {"libraries", "one row per library a project added or removed", LibraryColumns, LibraryRows},
    {"controls", "one row per class of control whose count on a module changed", ControlColumns,
     ControlRows},
    {"declares", "one row per Declare statement added or removed", DeclareColumns, DeclareRows},
    {"dependencies", "one row per dependency a project added or removed", DependencyColumns,
     DependencyRows},
}};

}  // namespace

std::span<const DiffTable> DiffTables() { return kTables; }

// The match is exact, so case counts: modules finds a table, Modules gives null. The pointer leads
// into the static list and stays valid for the whole run.
const DiffTable* FindDiffTable(std::string_view name) {
  for (const DiffTable& table : kTables) {
    if (table.name == name) return &table;
  }
  return nullptr;
}

std::string DiffTableText(const DiffTable& table, const InventoryDiff& diff, Delimiter delimiter) {
  std::string text;
  // The rows append to text through a reference, so text is declared first and outlives them, and
  // Finish is called before text is returned.
  DelimitedRows rows(delimiter, [&text](std::string_view piece) { text += piece; });
  for (const std::string& column : table.columns()) rows.Plain(column);
  rows.EndRow();
  table.rows(diff, rows);
  rows.Finish();
  return text;
}

}  // namespace quorvik
