// The records of a run turned into what it writes at its end: the
// inventory and the text summary.
#pragma once

#include <vector>

#include "estate/commands/estate_options.h"
#include "estate/commands/recorder.h"
#include "estate/data/inventory.h"
#include "estate/data/summary.h"
#include "estate/plan/folders.h"

namespace quorvik {

struct OrphanRun {
  OrphanFile file;
  ModuleRun run;  // status orphan, or failed
};

// The inventory of what the run counted. Paths as the data formats show
// them: canonical, in the chosen style, relative to the working folder when
// they were reached from a relative argument, in UTF-8.
Inventory InventoryOfRun(const std::vector<UnitRun>& runs, const std::vector<OrphanRun>& orphans,
                         const std::vector<PlanProblem>& problems, const EstateOptions& options,
                         Folders& folders);

std::vector<SummaryLine> BuildSummaryLines(const std::vector<UnitRun>& runs);
// The counts of the runs with each distinct file once, by the same
// listings the inventory marks first.
SummaryOnce BuildSummaryOnce(const std::vector<UnitRun>& runs, Folders& folders);
std::vector<SummaryOrphan> BuildSummaryOrphans(const std::vector<OrphanRun>& orphans);

}  // namespace quorvik
