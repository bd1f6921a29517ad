/*
 * Tallies an inventory in one pass over its groups, projects with their modules, orphans and
 * failures; the line totals are summed elsewhere. Each status goes through one helper into two
 * tallies, the second skipping repeated project files and modules.
 */
#include "estate/estate_page/figures.h"

#include <string_view>
#include <unordered_set>

namespace quorvik {

EstateFigures CountFigures(const Inventory& inventory) {
  EstateFigures figures;
  auto note = [&](EntryStatus status, bool once = true) {
    ++figures.by_status[static_cast<int>(status)];
    figures.by_status_once[static_cast<int>(status)] += once;
  };
  for (const InventoryGroup& group : inventory.groups) note(group.status);
  // Views into the inventory's own strings, which outlive this set.
  std::unordered_set<std::string_view> projects;
  for (const InventoryProject& project : inventory.projects) {
    // An entry without a file adds only its modules, no listing or project status.
    if (!project.file.empty()) {
      ++figures.listings;
      // A file listed three times adds 3 to by_status but 1 to by_status_once.
      note(project.status, projects.insert(project.file).second);
    }
    for (const InventoryModule& module : project.modules) {
      ++figures.modules;
      figures.distinct_files += !module.listed_before;
      note(module.status, !module.listed_before);
    }
  }
  for (const InventoryOrphan& orphan : inventory.orphans) note(orphan.module.status);
  // What a walk could not read failed too.
  for (std::size_t i = 0; i < inventory.failures.size(); ++i) note(EntryStatus::kFailed);
  figures.projects = static_cast<std::int64_t>(projects.size());
  figures.total = EstateTotals(inventory).total();
  figures.unique_total = inventory.unique_totals.total();
  figures.orphans = static_cast<std::int64_t>(inventory.orphans.size());
  return figures;
}

}  // namespace quorvik
