#include "estate/estate_page/figures.h"

#include <string_view>
#include <unordered_set>

namespace quorvik {

EstateFigures CountFigures(const Inventory& inventory) {
  EstateFigures figures;
  auto note = [&](EntryStatus status) { ++figures.by_status[static_cast<int>(status)]; };
  for (const InventoryGroup& group : inventory.groups) note(group.status);
  std::unordered_set<std::string_view> projects;
  std::unordered_set<std::string_view> files;
  for (const InventoryProject& project : inventory.projects) {
    if (!project.file.empty()) {
      ++figures.listings;
      projects.insert(project.file);
      note(project.status);
    }
    for (const InventoryModule& module : project.modules) {
      ++figures.modules;
      files.insert(module.file);
      note(module.status);
    }
  }
  for (const InventoryOrphan& orphan : inventory.orphans) note(orphan.module.status);
  // What a walk could not read failed too.
  for (std::size_t i = 0; i < inventory.failures.size(); ++i) note(EntryStatus::kFailed);
  figures.projects = static_cast<std::int64_t>(projects.size());
  figures.distinct_files = static_cast<std::int64_t>(files.size());
  figures.total = EstateTotals(inventory).total();
  figures.unique_total = inventory.unique_totals.total();
  figures.orphans = static_cast<std::int64_t>(inventory.orphans.size());
  return figures;
}

}  // namespace quorvik
