/*
 * Turns the records of a finished run into the inventory and into the lines and totals of the
 * summary. The builders walk the units in the run's order and leave the records unchanged. That
 * order matters to InventoryOfRun and BuildSummaryOnce, which each keep a FirstListings of their
 * own to tell a file's first listing from its repeats. BuildSummaryLines, in contrast, adds up
 * every listing, so a file shared by two projects counts under both.
 */
#include "estate/commands/run_data.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "estate/commands/path_display.h"
#include "estate/commands/problem_lines.h"
#include "estate/commands/run_facts.h"
#include "support/content_hash.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// The native path learnt when the file was opened goes along to display, which then needs no look
// at the folders. Mode decides which counts are taken from the tally.
InventoryModule ModuleOf(const ModuleRun& run, Mode mode, PathDisplay& display, bool relative) {
  InventoryModule module{display(run.path, relative, run.read.file.native_path), run.status,
                         CountsOf(run.tally, mode),
                         run.read.hash ? FormatContentHash(*run.read.hash) : std::string(),
                         run.out_of_date};
  // A sketch is kept only beside both counts and a hash; without either the field stays as it was
  // made.
  if (module.HasCounts() && !module.hash.empty()) module.sketch = run.read.sketch;
  module.reason = run.reason;
  // An .idl is shown as the module is; a macro as it is written.
  module.from = run.from_idl ? display(run.from, relative) : run.from;
  // A made file that was there but failed to be read keeps its from, yet is not marked generated.
  module.generated = run.generated && run.status == EntryStatus::kCounted;
  DescribeModule(module, run.tally.uses);
  return module;
}

// What the summary says after the path of what was not counted.
std::string_view NoteOf(EntryStatus status) {
  // Counted, generated and unresolved entries get an empty note.
  const bool noted = status == EntryStatus::kMissing || status == EntryStatus::kFailed ||
                     status == EntryStatus::kSkipped || status == EntryStatus::kExcluded;
  return noted ? StatusName(status) : std::string_view();
}

std::int64_t Counted(const ProjectRun& project) {
  std::int64_t counted = 0;
  for (const ModuleRun& module : project.modules) counted += module.status == EntryStatus::kCounted;
  return counted;
}

// A missing project counts as one itself, and unresolved entries count along with missing files. A
// project that was read, with two files missing and one entry unresolved, gives 3.
std::int64_t Missing(const ProjectRun& project) {
  std::int64_t missing = project.status == EntryStatus::kMissing;
  for (const ModuleRun& module : project.modules) {
    missing += module.status == EntryStatus::kMissing || module.status == EntryStatus::kUnresolved;
  }
  return missing;
}

// Tells which listing of a file comes first in the run's order. A file is
// known by what the folders make of its path, however the projects spell
// it; the first counted listing of each file is what the totals with each
// file once add up, so a file counted under one project and not read under
// another (passed over by --exclude where the path is spelt so) has a first
// of each.
class FirstListings {
 public:
  explicit FirstListings(Folders& folders) : folders_(folders) {}

  // Each call records the listing as well as answering, so it must be made once per listing and in
  // the run's order. The identity learnt when the file was opened is preferred; when it is empty,
  // the folders work one out from the path.
  bool First(const std::string& path, const std::string& identity, EntryStatus status) {
    std::string key = identity.empty() ? folders_.Identity(path) : identity;
    // A counted file enters both sets, but the answer comes from counted_. Say a file is excluded,
    // then counted, then counted again: the answers are true, true and false, and files() stays at
    // 1. A listing not counted that follows a counted one is no first.
    if (status == EntryStatus::kCounted) {
      listed_.insert(key);
      return counted_.insert(std::move(key)).second;
    }
    return listed_.insert(std::move(key)).second;
  }
  bool First(const ModuleRun& module) {
    return First(module.path, module.read.file.identity, module.status);
  }
  // Distinct files of whatever status, those missing or excluded among them.
  std::int64_t files() const { return static_cast<std::int64_t>(listed_.size()); }

 private:
  Folders& folders_;
  std::unordered_set<std::string> counted_;
  std::unordered_set<std::string> listed_;
};

SummaryLine ProjectLine(const ProjectRun& project, bool inside) {
  return {project.path,  Counted(project), Missing(project),
          project.total, inside,           NoteOf(project.status)};
}

}  // namespace

Inventory InventoryOfRun(const std::vector<UnitRun>& runs, const std::vector<OrphanRun>& orphans,
                         const std::vector<PlanProblem>& problems, const EstateOptions& options,
                         Folders& folders) {
  PathDisplay display(options, folders);
  Inventory inventory;
  inventory.version = options.version;
  inventory.options = {options.inclusion, options.mode, options.configuration, options.orphans};
  inventory.hash_algorithm = kContentHashName;
  for (const PlanProblem& problem : problems) {
    inventory.failures.push_back(
        {display.Problem(problem.problem, problem.relative), ReasonOfWalkProblem(problem.problem)});
  }
  // Built from all the runs before the loop, then asked about each project in turn.
  RunFacts facts(runs, folders);
  FirstListings firsts(folders);
  // Marks the inventory's entry and adds to the unique totals only at a file's first counted
  // listing. If two projects list the same module, the second entry gets listed_before and adds
  // nothing.
  auto count_once = [&](const ModuleRun& module, Mode mode, InventoryModule& listed) {
    listed.listed_before = !firsts.First(module);
    if (module.status == EntryStatus::kCounted && !listed.listed_before) {
      inventory.unique_totals.Add(CountsOf(module.tally, mode));
    }
  };
  for (const UnitRun& run : runs) {
    const Unit& unit = run.unit;
    if (unit.Role() == FileRole::kModule) {
      // A module named alone is put in a project with an empty path and group -1, so that every
      // module of a unit sits under some project.
      InventoryProject alone{"", unit.mode, -1, run.status, display(unit.root, unit.relative)};
      if (run.module) {
        alone.modules.push_back(ModuleOf(*run.module, unit.mode, display, unit.relative));
        alone.status = run.module->status;
        count_once(*run.module, unit.mode, alone.modules.back());
      } else {
        // No module was recorded for this unit, so its own status and reason stand in. With no
        // identity from a read, First works from the path.
        InventoryModule& module =
            alone.modules.emplace_back(InventoryModule{display(unit.path, unit.relative), run.status});
        module.reason = run.reason;
        module.listed_before = !firsts.First(unit.path, {}, run.status);
      }
      inventory.projects.push_back(std::move(alone));
      continue;
    }
    int group = -1;
    if (unit.Role() == FileRole::kList) {
      // The size before the push is the index of this list's group; its projects carry it.
      // Projects of a unit that is not a list keep -1.
      group = static_cast<int>(inventory.groups.size());
      inventory.groups.push_back(
          {display(unit.path, unit.relative), unit.mode, run.status, run.reason});
    }
    for (const ProjectRun& project : run.projects) {
      // The reference holds through the body because nothing else is appended to
      // inventory.projects until the next turn.
      InventoryProject& added = inventory.projects.emplace_back(
          InventoryProject{display(project.path, unit.relative), unit.mode, group, project.status,
                           display(unit.root, unit.relative)});
      added.reason = project.reason;
      added.language = project.language;
      facts.Describe(added, project, run,
                     [&](const std::string& path) { return display(path, unit.relative); });
      for (const ModuleRun& module : project.modules) {
        added.modules.push_back(ModuleOf(module, unit.mode, display, unit.relative));
        // The entry must already be in the vector, since count_once sets its mark on the stored
        // copy.
        count_once(module, unit.mode, added.modules.back());
      }
    }
  }
  for (const OrphanRun& orphan : orphans) {
    // Orphans do not pass through count_once, so they are neither in the unique totals nor marked
    // as listed before.
    inventory.orphans.push_back(
        {orphan.file.mode, display(orphan.file.root, orphan.file.relative),
         ModuleOf(orphan.run, orphan.file.mode, display, orphan.file.relative)});
  }
  return inventory;
}

std::vector<SummaryLine> BuildSummaryLines(const std::vector<UnitRun>& runs) {
  std::vector<SummaryLine> lines;
  for (const UnitRun& run : runs) {
    const Unit& unit = run.unit;
    if (unit.Role() == FileRole::kModule) {
      // The module's own record, where there is one, says more than the unit's status.
      const EntryStatus status = run.module ? run.module->status : run.status;
      lines.push_back({unit.path, status == EntryStatus::kCounted, status == EntryStatus::kMissing,
                       run.module ? run.module->tally.total : 0, false, NoteOf(status)});
    } else if (unit.Role() == FileRole::kProject && !run.projects.empty()) {
      for (const ProjectRun& project : run.projects) lines.push_back(ProjectLine(project, false));
    } else {
      // Serves a list, and also a project unit that recorded no project, whose line then shows the
      // unit's own status. A missing list starts its missing count at 1.
      SummaryLine head{unit.path, 0,     run.status == EntryStatus::kMissing,
                       0,         false, NoteOf(run.status)};
      std::vector<SummaryLine> inside;
      for (const ProjectRun& project : run.projects) {
        inside.push_back(ProjectLine(project, true));
        // The head sums the lines inside it: projects with 3 and 5 modules counted give 8, even
        // where they share files.
        head.counted += inside.back().counted;
        head.missing += inside.back().missing;
        head.total += inside.back().total;
      }
      // Pushed only after the sums are complete, because the vector takes a copy; the projects
      // then follow their list.
      lines.push_back(head);
      lines.insert(lines.end(), inside.begin(), inside.end());
    }
  }
  return lines;
}

SummaryOnce BuildSummaryOnce(const std::vector<UnitRun>& runs, Folders& folders) {
  SummaryOnce once;
  FirstListings firsts(folders);
  // Kept apart from firsts so that a missing project adds to the missing count but not to the
  // number of files.
  std::unordered_set<std::string> missing_projects;
  auto add = [&](const ModuleRun& module) {
    // A repeat adds to no count. A file missing here but already listed elsewhere is therefore not
    // counted as missing again.
    if (!firsts.First(module)) return;
    if (module.status == EntryStatus::kCounted) {
      ++once.counted;
      once.total += module.tally.total;
    }
    once.missing +=
        module.status == EntryStatus::kMissing || module.status == EntryStatus::kUnresolved;
  };
  for (const UnitRun& run : runs) {
    if (run.unit.Role() == FileRole::kModule) {
      if (run.module) {
        add(*run.module);
      } else if (firsts.First(run.unit.path, {}, run.status)) {
        // Only a missing file adds to the count, but First has by now recorded the path, so a
        // failed one is still among the files.
        once.missing += run.status == EntryStatus::kMissing;
      }
      continue;
    }
    for (const ProjectRun& project : run.projects) {
      if (project.status == EntryStatus::kMissing) {
        // The insert yields true once per identity, so a missing project named by two lists adds
        // 1.
        once.missing += missing_projects.insert(folders.Identity(project.path)).second;
      }
      for (const ModuleRun& module : project.modules) add(module);
    }
  }
  // Read after the loop, when every listing has been recorded.
  once.files = firsts.files();
  return once;
}

std::vector<SummaryOrphan> BuildSummaryOrphans(const std::vector<OrphanRun>& orphans) {
  std::vector<SummaryOrphan> lines;
  for (const OrphanRun& orphan : orphans) {
    // Only a failure is flagged; the total is passed on whatever the status.
    lines.push_back(
        {orphan.run.path, orphan.run.tally.total, orphan.run.status == EntryStatus::kFailed});
  }
  return lines;
}

}  // namespace quorvik
