#include "run/project_list_runs.h"

#include <cstdint>
#include <exception>

#include "run/report_format.h"
#include "run/report_runs.h"
#include "support/sort.h"

namespace quorvik {
namespace {

// The project line, the project's module blocks and its sub-total block,
// for every project until a stop. project keeps the one being reported.
void ReportProjects(Engine& engine, const std::string& report_file, const ProjectListKind& kind,
                    std::string& project) {
  RunState& state = engine.state;
  const std::int64_t last = static_cast<std::int64_t>(state.projects.size()) - 1;
  const std::string separator = ThousandsSeparator(engine);
  for (std::int64_t index = 0; index <= last; ++index) {
    if (engine.StopCheck(YieldPoint::kBoundary)) break;
    project = state.projects[static_cast<std::size_t>(index)];
    AppendToReport(engine, report_file, ProjectLine(project, kind.project_label));
    kind.count_project(engine, project, report_file);
    if (engine.StopCheck(YieldPoint::kBoundary)) break;
    AppendToReport(engine, report_file, SubTotalBlock(state.project_total, project, separator));
  }
}

}  // namespace

void LoadProjectList(Engine& engine, const ProjectListKind& kind) {
  RunState& state = engine.state;
  state.projects.clear();
  std::string entry;
  try {
    kind.read_list(engine, state.full_path, state.projects, entry);
    if (!state.projects.empty()) {
      QuickSortStrings(state.projects, 0, static_cast<std::int64_t>(state.projects.size()) - 1);
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{kind.list_file, state.full_path}, {kind.project_file, entry}});
  }
}

void ReportProjectList(Engine& engine, const std::string& report_file,
                       const ProjectListKind& kind) {
  RunState& state = engine.state;
  std::string project;
  try {
    WriteReportHeader(engine, report_file, kind.name_label);
    ReportProjects(engine, report_file, kind, project);
    state.projects.clear();
    engine.EndRun(report_file);
  } catch (const std::exception& error) {
    engine.RunError(error, {{kind.list_file, state.full_path},
                            {kind.project_file, project},
                            {"Output File: ", report_file}});
  }
}

}  // namespace quorvik
