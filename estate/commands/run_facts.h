// What a run's projects and modules use, as the inventory shows it: the
// facts their readers and counters found, with the modules' components
// joined to their project's and every dependency told where it was found
// and whether it leads outside the run.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "estate/commands/recorder.h"
#include "estate/data/inventory.h"
#include "estate/plan/folders.h"

namespace quorvik {

// How the inventory shows a path the run names.
using ShowPath = std::function<std::string(const std::string& path)>;

class RunFacts {
 public:
  // The projects of the runs that were read: a dependency on any other
  // project file leads outside the run.
  RunFacts(const std::vector<UnitRun>& runs, Folders& folders);

  // The project's type, references, components (its own, then those of
  // its modules it does not name, each class id once) and dependencies
  // (its own and its modules', then those its list declares).
  void Describe(InventoryProject& project, const ProjectRun& run, const UnitRun& unit,
                const ShowPath& show);

 private:
  Folders& folders_;
  std::set<std::string> read_;  // path keys
};

// A module's controls and declares, in UTF-8.
void DescribeModule(InventoryModule& module, const ModuleUses& uses);

}  // namespace quorvik
