#include "estate/commands/run_data.h"

#include <map>
#include <set>
#include <utility>

#include "support/content_hash.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

class PathDisplay {
 public:
  PathDisplay(const EstateOptions& options, Folders& folders)
      : windows_(options.paths == PathStyle::kWindows), folders_(folders) {
    if (!windows_) working_ = folders.NativeWorkingFolder();
  }

  const std::string& operator()(const std::string& path, bool relative) {
    auto [at, added] = cache_.try_emplace({path, relative});
    if (added) at->second = PathAsUtf8(Show(path, relative));
    return at->second;
  }

  // What a walk could not take: its folder as the others are shown, and
  // its name as it was listed.
  std::string Problem(const WalkProblem& problem, bool relative) {
    const std::string& folder = (*this)(problem.folder, relative);
    if (problem.name.empty()) return folder;
    const char separator = windows_ ? '\\' : '/';
    return (folder.ends_with(separator) ? folder : folder + separator) + PathAsUtf8(problem.name);
  }

 private:
  std::string Show(const std::string& path, bool relative) {
    if (windows_) return folders_.Canonical(path);
    std::string native = folders_.NativeForm(path);
    if (!relative || working_.empty()) return native;
    if (native == working_) return ".";
    const std::string base = working_.ends_with('/') ? working_ : working_ + '/';
    if (native.starts_with(base) && native.size() > base.size()) return native.substr(base.size());
    return native;
  }

  bool windows_;
  Folders& folders_;
  std::string working_;
  std::map<std::pair<std::string, bool>, std::string> cache_;
};

DataModule ToData(const ModuleRun& run, PathDisplay& display, bool relative) {
  return {display(run.path, relative), run.status, run.tally, run.out_of_date,
          run.hash ? FormatContentHash(*run.hash) : std::string()};
}

const char* NoteOf(DataStatus status) {
  switch (status) {
    case DataStatus::kMissing:
      return "missing";
    case DataStatus::kFailed:
      return "failed";
    case DataStatus::kSkipped:
      return "skipped";
    default:
      return "";
  }
}

std::int64_t Counted(const ProjectRun& project) {
  std::int64_t counted = 0;
  for (const ModuleRun& module : project.modules) counted += module.status == DataStatus::kCounted;
  return counted;
}

std::int64_t Missing(const ProjectRun& project) {
  std::int64_t missing = project.status == DataStatus::kMissing;
  for (const ModuleRun& module : project.modules) {
    missing += module.status == DataStatus::kMissing || module.status == DataStatus::kUnresolved;
  }
  return missing;
}

SummaryLine ProjectLine(const ProjectRun& project, bool inside) {
  return {project.path,  Counted(project), Missing(project),
          project.total, inside,           NoteOf(project.status)};
}

}  // namespace

DataReport BuildDataReport(const std::vector<UnitRun>& runs, const std::vector<OrphanRun>& orphans,
                           const std::vector<PlanProblem>& problems, const EstateOptions& options,
                           Folders& folders) {
  PathDisplay display(options, folders);
  DataReport report;
  report.version = options.version;
  report.options = options.inclusion;
  report.mode = options.mode;
  report.configuration = options.configuration;
  for (const PlanProblem& problem : problems) {
    report.failures.push_back(
        {display.Problem(problem.problem, problem.relative), problem.problem.error.description()});
  }
  report.orphans_listed = options.orphans;
  std::set<std::string> counted;
  auto count_once = [&](const ModuleRun& module) {
    if (module.status == DataStatus::kCounted &&
        counted.insert(folders.Identity(module.path)).second)
      report.unique_totals.Add(module.tally);
  };
  for (const UnitRun& run : runs) {
    const Unit& unit = run.unit;
    if (unit.Role() == FileRole::kModule) {
      DataProject alone{"", unit.mode, -1, run.status, {}, display(unit.root, unit.relative)};
      if (run.module) {
        alone.modules.push_back(ToData(*run.module, display, unit.relative));
        alone.status = run.module->status;
        count_once(*run.module);
      } else {
        alone.modules.push_back({display(unit.path, unit.relative), run.status, {}, false});
      }
      report.projects.push_back(std::move(alone));
      continue;
    }
    int group = -1;
    if (unit.Role() == FileRole::kList) {
      group = static_cast<int>(report.groups.size());
      report.groups.push_back({display(unit.path, unit.relative), unit.mode, run.status});
    }
    for (const ProjectRun& project : run.projects) {
      DataProject data{display(project.path, unit.relative), unit.mode, group, project.status, {},
                       display(unit.root, unit.relative)};
      for (const ModuleRun& module : project.modules) {
        data.modules.push_back(ToData(module, display, unit.relative));
        count_once(module);
      }
      report.projects.push_back(std::move(data));
    }
  }
  for (const OrphanRun& orphan : orphans) {
    report.orphans.push_back({orphan.file.mode, ToData(orphan.run, display, orphan.file.relative),
                              display(orphan.file.root, orphan.file.relative)});
  }
  return report;
}

std::vector<SummaryLine> BuildSummaryLines(const std::vector<UnitRun>& runs) {
  std::vector<SummaryLine> lines;
  for (const UnitRun& run : runs) {
    const Unit& unit = run.unit;
    if (unit.Role() == FileRole::kModule) {
      const DataStatus status = run.module ? run.module->status : run.status;
      lines.push_back({unit.path, status == DataStatus::kCounted, status == DataStatus::kMissing,
                       run.module ? run.module->tally.total : 0, false, NoteOf(status)});
    } else if (unit.Role() == FileRole::kProject && !run.projects.empty()) {
      for (const ProjectRun& project : run.projects) lines.push_back(ProjectLine(project, false));
    } else {
      SummaryLine head{unit.path, 0,     run.status == DataStatus::kMissing,
                       0,         false, NoteOf(run.status)};
      std::vector<SummaryLine> inside;
      for (const ProjectRun& project : run.projects) {
        inside.push_back(ProjectLine(project, true));
        head.modules += inside.back().modules;
        head.missing += inside.back().missing;
        head.total += inside.back().total;
      }
      lines.push_back(head);
      lines.insert(lines.end(), inside.begin(), inside.end());
    }
  }
  return lines;
}

std::vector<SummaryOrphan> BuildSummaryOrphans(const std::vector<OrphanRun>& orphans) {
  std::vector<SummaryOrphan> lines;
  for (const OrphanRun& orphan : orphans) {
    lines.push_back(
        {orphan.run.path, orphan.run.tally.total, orphan.run.status == DataStatus::kFailed});
  }
  return lines;
}

}  // namespace quorvik
