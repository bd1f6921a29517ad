#include "estate/estate_page/figures.h"

#include "estate/html/styles.h"

#include <string_view>
#include <unordered_set>

namespace quorvik {
EstateFigures CountFigures(const DataReport& report) {
  EstateFigures figures;
  auto note = [&](DataStatus status) { ++figures.by_status[static_cast<int>(status)]; };
  for (const DataGroup& group : report.groups) note(group.status);
  std::unordered_set<std::string_view> files;
  for (const DataProject& project : report.projects) {
    if (!project.file.empty()) {
      ++figures.projects;
      note(project.status);
    }
    for (const DataModule& module : project.modules) {
      ++figures.modules;
      files.insert(module.file);
      note(module.status);
    }
    figures.total += ProjectTotals(project).counts[kTotalColumn];
  }
  for (const DataOrphan& orphan : report.orphans) note(orphan.module.status);
  // What a walk could not read failed too.
  for (std::size_t i = 0; i < report.failures.size(); ++i) note(DataStatus::kFailed);
  figures.distinct_files = static_cast<std::int64_t>(files.size());
  figures.unique_total = report.unique_totals.counts[kTotalColumn];
  figures.orphans = static_cast<std::int64_t>(report.orphans.size());
  return figures;
}

}  // namespace quorvik
