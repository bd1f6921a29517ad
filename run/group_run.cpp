#include "run/group_run.h"

#include <cstdint>
#include <exception>
#include <string>

#include "projects/group_reader.h"
#include "run/project_runs.h"
#include "run/report_format.h"
#include "run/report_runs.h"
#include "support/sort.h"

namespace quorvik {
namespace {

// The project line, the project's module blocks and its sub-total block,
// for every project until a stop. project keeps the one being reported.
void ReportProjects(Engine& engine, const std::string& report_file, std::string& project) {
  RunState& state = engine.state;
  const std::int64_t last = static_cast<std::int64_t>(state.projects.size()) - 1;
  const std::string separator = ThousandsSeparator(engine);
  for (std::int64_t index = 0; index <= last; ++index) {
    if (engine.StopCheck(YieldPoint::kBoundary)) break;
    project = state.projects[static_cast<std::size_t>(index)];
    AppendToReport(engine, report_file, ProjectLine(project));
    CountVBProject(engine, project, report_file);
    if (engine.StopCheck(YieldPoint::kBoundary)) break;
    AppendToReport(engine, report_file, SubTotalBlock(state.project_total, project, separator));
  }
}

}  // namespace

void LoadProjectGroup(Engine& engine) {
  RunState& state = engine.state;
  state.projects.clear();
  std::string entry;
  try {
    ReadProjectGroup(engine, state.full_path, state.projects, entry);
    if (!state.projects.empty()) {
      QuickSortStrings(state.projects, 0, static_cast<std::int64_t>(state.projects.size()) - 1);
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{"VBG File: ", state.full_path}, {"VBP File: ", entry}});
  }
}

void ReportProjectGroup(Engine& engine, const std::string& report_file) {
  RunState& state = engine.state;
  std::string project;
  try {
    WriteReportHeader(engine, report_file, kVbgNameLabel);
    ReportProjects(engine, report_file, project);
    state.projects.clear();
    engine.EndRun(report_file);
  } catch (const std::exception& error) {
    engine.RunError(
        error,
        {{"VBG File: ", state.full_path}, {"VBP File: ", project}, {"Output File: ", report_file}});
  }
}

}  // namespace quorvik
