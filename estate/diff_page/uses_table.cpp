/*
 * Lists, one row for each entry, what projects and modules began or ceased to use and which
 * control counts changed. DiffUsesTable walks the projects, writing a project's own facts before
 * those of its modules, then does the orphans' modules. AddFacts and AddUses turn the facts into
 * rows and send them through one UsesRows, which numbers them across the whole table. Project
 * names and row anchors come from the same functions as the projects table, so the two agree.
 */
#include "estate/diff_page/uses_table.h"

#include <string>

#include "estate/diff/uses.h"
#include "estate/diff_page/styles.h"
#include "estate/diff_page/tables.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// Keeps the running number behind the row ids "u0", "u1" and so on. Use one for the whole table,
// since a second would start again at "u0"; the table must outlive it, as only a reference is
// held.
class UsesRows {
 public:
  explicit UsesRows(PageTable& table) : table_(table) {}

  // A row of the project (a link to its row, when it has one), the module
  // (empty for what the project's file says) and the entry.
  void Add(std::string_view change, const std::string& project, const std::string& link,
           const std::string& module, std::string_view what, const std::string& entry,
           PageCell old_count = {}, PageCell new_count = {}) {
    // Seven cells in the order of DiffUsesTable's columns. Callers that pass no counts leave the
    // last two empty.
    table_.Add({"u" + std::to_string(rows_++),
                change,
                {{std::string(change), {}, {}},
                 TextCell(project, link),
                 TextCell(module),
                 TextCell(what),
                 TextCell(entry),
                 std::move(old_count),
                 std::move(new_count)}});
  }

 private:
  PageTable& table_;
  std::size_t rows_ = 0;
};

// One row for each item, with the module left empty because these facts belong to the project. The
// describe argument turns an item into its text, which is put into UTF-8 here for all kinds alike.
template <class Item, class Describe>
void AddEach(UsesRows& rows, const std::vector<Item>& items, std::string_view change,
             const std::string& project, const std::string& link, std::string_view what,
             Describe describe) {
  for (const Item& item : items) rows.Add(change, project, link, "", what, AsUtf8(describe(item)));
}

void AddFacts(UsesRows& rows, const FactsChange& facts, const std::string& project,
              const std::string& link) {
  // Libraries are plain strings already; this lets them pass through AddEach like the kinds that
  // need describing.
  const auto same = [](const std::string& text) { return text; };
  AddEach(rows, facts.references_added, "added", project, link, "type library", DescribeReference);
  AddEach(rows, facts.references_removed, "removed", project, link, "type library",
          DescribeReference);
  AddEach(rows, facts.components_added, "added", project, link, "component", DescribeComponent);
  AddEach(rows, facts.components_removed, "removed", project, link, "component", DescribeComponent);
  AddEach(rows, facts.libraries_added, "added", project, link, "library", same);
  AddEach(rows, facts.libraries_removed, "removed", project, link, "library", same);
  AddEach(rows, facts.dependencies_added, "added", project, link, "dependency", DescribeDependency);
  AddEach(rows, facts.dependencies_removed, "removed", project, link, "dependency",
          DescribeDependency);
}

void AddUses(UsesRows& rows, const ModuleDiff& module, const std::string& project,
             const std::string& link) {
  // The new side names the module when there is one, so a renamed module shows its new file. A
  // removed module falls back to its old side, so one of the two must be present.
  const ModuleSide& shown = module.new_side ? *module.new_side : *module.old_side;
  const std::string file = AsUtf8(shown.file);
  for (const DeclaredFunction& declared : module.uses.declares_added) {
    rows.Add("added", project, link, file, "declare", AsUtf8(DescribeDeclare(declared)));
  }
  for (const DeclaredFunction& declared : module.uses.declares_removed) {
    rows.Add("removed", project, link, file, "declare", AsUtf8(DescribeDeclare(declared)));
  }
  for (const ControlChange& control : module.uses.controls) {
    // Controls are told by class with both counts, where the rows above tell of a single entry
    // that came or went.
    rows.Add("changed", project, link, file, "controls", AsUtf8(control.control_class),
             CountCell(control.old_count), CountCell(control.new_count));
  }
}

}  // namespace

PageTable DiffUsesTable(const InventoryDiff& diff) {
  PageTable table("uses", "What the projects and their modules use that changed",
                  {{"Change", CellKind::kLabel},
                   {"Project", CellKind::kPath},
                   {"Module", CellKind::kPath},
                   {"What", CellKind::kText},
                   {"Entry", CellKind::kText},
                   {"Old", CellKind::kNumber},
                   {"New", CellKind::kNumber}},
                  kChangeStates);
  UsesRows rows(table);
  // Goes through every project in the diff's order, unchanged ones included, as any facts or uses
  // they bring still get rows, only without a link.
  for (std::size_t p = 0; p < diff.projects.size(); ++p) {
    const ContainerDiff& project = diff.projects[p];
    // A changed project has a row in the projects table to lead to.
    const std::string link = project.change == ContainerChange::kSame ? "" : ProjectAnchor(p);
    const std::string name = DiffProjectName(project);
    AddFacts(rows, project.facts, name, link);
    for (std::size_t m : ModulesWhoseUsesChanged(diff, project)) {
      AddUses(rows, diff.modules[m], name, link);
    }
  }
  for (std::size_t m : ModulesWhoseUsesChanged(diff, diff.orphans)) {
    AddUses(rows, diff.modules[m], "(orphans)", std::string(kOrphansAnchor));
  }
  return table;
}

}  // namespace quorvik
