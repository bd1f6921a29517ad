/*
 * Builds the projects, groups and modules tables of a diff, row by row, from an InventoryDiff.
 * Projects and groups share one shape, ContainerColumns filled by ContainerRow, while modules have
 * columns of their own. Rows are anchored by their index in the diff, not by their place in the
 * table, so HoldersOf can work out where a module's project cells lead without looking at the
 * finished projects table. Cells match columns by position alone: a column added, dropped or moved
 * needs the same change in the row that fills it.
 */
#include "estate/diff_page/tables.h"

#include <array>
#include <optional>
#include <vector>

#include "estate/diff/order.h"
#include "estate/diff_page/styles.h"
#include "estate/html/markup.h"
#include "estate/html/styles.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// Code: the lines of no other category, the first category of the page.
constexpr std::size_t kCodeColumn = 1;
// SideCount and the code delta index the counts by this number alone. If the page's columns are
// ever reordered, the build stops here instead of another category showing under the code
// headings.
static_assert(kCountColumns[kCodeColumn].name == "miscellaneous");

PageCell Delta(std::int64_t delta) { return {SignedThousands(delta), delta, {}}; }

// An empty cell, not a count of 0: it keeps a side that is not there apart from a side that has no
// lines.
PageCell NoCount() { return {}; }

PageCell Label(std::string_view state) { return {std::string(state), {}, {}}; }

// The eleven columns that ContainerRow fills, in this order; only the second heading differs
// between projects and groups.
std::vector<PageColumn> ContainerColumns(std::string_view what) {
  return {{"Change", CellKind::kLabel},     {what, CellKind::kPath},
          {"Notes", CellKind::kText},       {"Same", CellKind::kNumber},
          {"Modified", CellKind::kNumber},  {"Added", CellKind::kNumber},
          {"Removed", CellKind::kNumber},   {"Renamed", CellKind::kNumber},
          {"Old lines", CellKind::kNumber}, {"New lines", CellKind::kNumber},
          {"Delta", CellKind::kDelta}};
}

// What changed of a project or group beside its modules.
std::string Notes(const ContainerDiff& container) {
  std::vector<std::string> notes;
  // A change of status comes first and names both ends. The other two branches serve containers
  // that came or went, and speak only when the status is something other than counted, since
  // counted is what a reader would assume.
  if (container.old_status && container.new_status &&
      container.old_status != container.new_status) {
    notes.push_back("now " + std::string(StatusName(*container.new_status)) + ", was " +
                    std::string(StatusName(*container.old_status)));
  } else if (container.change == ContainerChange::kRemoved && container.old_status &&
             *container.old_status != EntryStatus::kCounted) {
    notes.push_back("was " + std::string(StatusName(*container.old_status)));
  } else if (container.change == ContainerChange::kAdded && container.new_status &&
             *container.new_status != EntryStatus::kCounted) {
    notes.push_back(std::string(StatusName(*container.new_status)));
  }
  if (container.group_changed) {
    // An empty new group means the container left its group; its old group is not named.
    notes.push_back(container.new_group.empty() ? "no longer in a group"
                                                : "now in " + AsUtf8(container.new_group));
  }
  std::string text;
  // The separator goes in only once some text stands, so a single note stays bare and two read as
  // "first; second".
  for (const std::string& note : notes) text += (text.empty() ? "" : "; ") + note;
  return text;
}

PageRow ContainerRow(std::string anchor, const ContainerDiff& container, std::string name) {
  const ChangeCounts& modules = container.modules;
  return {std::move(anchor),
          ContainerChangeName(container.change),
          {Label(ContainerChangeName(container.change)), TextCell(name), TextCell(Notes(container)),
           CountCell(modules.same), CountCell(modules.modified), CountCell(modules.added),
           CountCell(modules.removed), CountCell(modules.renamed),
           CountCell(container.old_totals.total()), CountCell(container.new_totals.total()),
           Delta(container.delta.total())}};
}

// The rows of the projects table that hold each module's old and new
// side; empty where its side is not in a changed project or the orphans.
struct Holders {
  std::vector<std::string> old_row;
  std::vector<std::string> new_row;
};

// Both lists have one slot for each module of the diff, so a module's index finds its anchors. A
// slot left empty gives a cell without a link.
Holders HoldersOf(const InventoryDiff& diff) {
  Holders holders{std::vector<std::string>(diff.modules.size()),
                  std::vector<std::string>(diff.modules.size())};
  auto note = [&](const ContainerDiff& container, const std::string& anchor) {
    // An unchanged container has no row in the projects table, so an anchor to it would lead
    // nowhere.
    if (container.change == ContainerChange::kSame) return;
    for (const ContainerDiff::Entry& entry : container.entries) {
      (entry.new_side ? holders.new_row : holders.old_row)[entry.module] = anchor;
    }
  };
  for (std::size_t p = 0; p < diff.projects.size(); ++p) note(diff.projects[p], ProjectAnchor(p));
  note(diff.orphans, std::string(kOrphansAnchor));
  // A module whose sides stand in one container is listed there once.
  for (std::size_t m = 0; m < diff.modules.size(); ++m) {
    const ModuleDiff& module = diff.modules[m];
    if (module.old_side && module.new_side && !module.crossed) {
      // The single entry fills only one of the two slots. Copying the new one gives both project
      // cells the same link, which relies on that entry being marked as the new side. A crossed
      // module keeps its two anchors, one for each container.
      holders.old_row[m] = holders.new_row[m];
    }
  }
  return holders;
}

PageCell ProjectCell(const std::optional<ModuleSide>& side, const std::string& row) {
  if (!side) return TextCell("");
  // Tested before the empty name, so that an orphan is called one whether or not it carries a
  // project.
  if (side->orphan) return TextCell("(orphans)", row);
  if (side->project.empty()) return TextCell("(named on its own)", row);
  return TextCell(side->project, row);
}

std::string MembershipText(const Membership& membership) {
  // The order must be that of kMembershipWords, as one index reads both. With the first and third
  // flags set, the text is word 0, then "; ", then word 2.
  const std::array holds{membership.became_missing, membership.no_longer_missing,
                         membership.became_orphan, membership.no_longer_orphan};
  std::string text;
  for (std::size_t i = 0; i < holds.size(); ++i) {
    if (holds[i]) text += (text.empty() ? "" : "; ") + std::string(kMembershipWords[i]);
  }
  return text;
}

// A side's count of a column: none when the side is not there or has no
// counts.
PageCell SideCount(const std::optional<ModuleSide>& side, std::size_t column) {
  return side && side->has_counts ? CountCell(side->counts.counts[column]) : NoCount();
}

// The modules in the order the text lists them: under each changed
// project in its order, then under the orphans; a module listed under two
// (a move) at the first.
std::vector<std::size_t> ModulesInOrder(const InventoryDiff& diff) {
  std::vector<bool> taken(diff.modules.size(), false);
  std::vector<std::size_t> order;
  // Lets a module in once, at its first mention, so the passes below may offer the same one again
  // without making a second row or a second anchor.
  auto take = [&](std::size_t module) {
    if (taken[module]) return;
    taken[module] = true;
    order.push_back(module);
  };
  for (const ContainerDiff* project : ChangedInOrder(diff.projects)) {
    for (const ContainerDiff::Entry& entry : ChangedModulesInOrder(diff, *project)) {
      take(entry.module);
    }
  }
  if (diff.orphans.change != ContainerChange::kSame) {
    for (const ContainerDiff::Entry& entry : ChangedModulesInOrder(diff, diff.orphans)) {
      take(entry.module);
    }
  }
  // Every changed module has a row, even one no changed container lists.
  for (std::size_t m = 0; m < diff.modules.size(); ++m) {
    const ModuleDiff& module = diff.modules[m];
    // A module whose text is the same still counts as changed when its membership did. Those
    // already placed by the passes above keep their place.
    if (module.change != ModuleChange::kSame || module.membership.Any()) take(m);
  }
  return order;
}

}  // namespace

std::string DiffProjectName(const ContainerDiff& project) {
  return project.File().empty() ? "(modules named on their own)" : AsUtf8(project.File());
}

PageTable DiffProjectsTable(const InventoryDiff& diff) {
  PageTable table("projects", "The projects that changed, and the orphans",
                  ContainerColumns("Project"), kChangeStates);
  for (const ContainerDiff* project : ChangedInOrder(diff.projects)) {
    // ChangedInOrder hands out pointers into diff.projects, so the subtraction gives the index
    // there. If projects[4] sorts first, its row still takes ProjectAnchor(4), the anchor
    // HoldersOf noted for it. Pointers into a sorted copy would break those links.
    const std::size_t index = static_cast<std::size_t>(project - diff.projects.data());
    table.Add(ContainerRow(ProjectAnchor(index), *project, DiffProjectName(*project)));
  }
  // The same test as in HoldersOf: the module cells lead to this row just when it is made.
  if (diff.orphans.change != ContainerChange::kSame) {
    table.Add(ContainerRow(std::string(kOrphansAnchor), diff.orphans,
                           "(orphans: files no project lists)"));
  }
  return table;
}

PageTable DiffGroupsTable(const InventoryDiff& diff) {
  PageTable table("groups", "The groups and workspaces that changed", ContainerColumns("Group"),
                  kChangeStates);
  for (const ContainerDiff* group : ChangedInOrder(diff.groups)) {
    // The index in diff.groups, found from the pointer as for the projects.
    const std::size_t index = static_cast<std::size_t>(group - diff.groups.data());
    table.Add(ContainerRow(GroupAnchor(index), *group, group->File()));
  }
  return table;
}

PageTable DiffModulesTable(const InventoryDiff& diff) {
  std::vector<PageColumn> columns{
      {"Change", CellKind::kLabel},     {"Membership", CellKind::kText},
      {"Old project", CellKind::kPath}, {"New project", CellKind::kPath},
      {"Old module", CellKind::kPath},  {"New module", CellKind::kPath},
      {"Old lines", CellKind::kNumber}, {"New lines", CellKind::kNumber},
      {"Delta", CellKind::kDelta},      {"Old code", CellKind::kNumber},
      {"New code", CellKind::kNumber},  {"Code delta", CellKind::kDelta}};
  PageTable table("modules", "The modules that changed, once for each project that lists them",
                  columns, kChangeStates);
  const Holders holders = HoldersOf(diff);
  // The order sets where a row stands, while m goes on naming the module in the diff, in the
  // holders and in the row's anchor.
  for (std::size_t m : ModulesInOrder(diff)) {
    const ModuleDiff& module = diff.modules[m];
    const std::string_view change = ChangeName(module.change);
    table.Add({ModuleAnchor(m),
               change,
               {Label(change), TextCell(MembershipText(module.membership)),
                ProjectCell(module.old_side, holders.old_row[m]),
                ProjectCell(module.new_side, holders.new_row[m]),
                TextCell(module.old_side ? module.old_side->file : ""),
                TextCell(module.new_side ? module.new_side->file : ""),
                SideCount(module.old_side, kTotalColumn), SideCount(module.new_side, kTotalColumn),
                Delta(module.delta.total()), SideCount(module.old_side, kCodeColumn),
                SideCount(module.new_side, kCodeColumn), Delta(module.delta.counts[kCodeColumn])}});
  }
  return table;
}

}  // namespace quorvik
