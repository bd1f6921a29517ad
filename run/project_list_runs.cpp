/*
 * Reads a list file into the run state, then reports on the projects it names in sorted order.
 * LoadProjectList has to come first: it fills state.projects with the sorted paths and
 * state.listed_projects with each path's kind and context, and ReportProjectList walks the one and
 * looks up the other. Both are emptied once the loop over the projects ends. An exception in
 * either half goes to RunError with the file and entry at hand.
 */
#include "run/project_list_runs.h"

#include <cstdint>
#include <exception>

#include "run/project_runs.h"
#include "run/report_format.h"
#include "run/report_runs.h"
#include "run/run_observer.h"
#include "support/sort.h"

namespace quorvik {
namespace {

// How one listed project is read: as the list's members are, or as its
// own entry in the run state says.
struct Member {
  const FileKindRow* row;
  ProjectContext context;
};

// at() throws for a path without an entry; LoadProjectList makes the entry before it lists the
// path, so the two agree.
Member MemberOf(const RunState& state, const std::string& project) {
  const RunState::ListedProject& listed = state.listed_projects.at(project);
  return {RowOfKind(listed.kind), listed.context};
}

// The project line, the project's module blocks and its sub-total block,
// for every project until a stop. project and label keep the one being
// reported.
void ReportProjects(Engine& engine, const std::string& report_file, std::string& project,
                    std::string_view& label) {
  RunState& state = engine.state;
  // Signed, so that an empty list gives -1 and the loop runs zero times.
  const std::int64_t last = static_cast<std::int64_t>(state.projects.size()) - 1;
  const std::string separator = ThousandsSeparator(engine);
  for (std::int64_t index = 0; index <= last; ++index) {
    if (engine.StopCheck(YieldPoint::kBoundary)) break;
    project = state.projects[static_cast<std::size_t>(index)];
    const Member member = MemberOf(state, project);
    label = member.row->file_label;
    AppendToReport(engine, report_file, ProjectLine(project, member.row->name_label));
    CountProject(engine, *member.row, project, member.context, report_file);
    // A stop during the count leaves the project line and the blocks written so far without a
    // sub-total.
    if (engine.StopCheck(YieldPoint::kBoundary)) break;
    AppendToReport(engine, report_file, SubTotalBlock(state.project_total, project, separator));
  }
}

bool NamesAList(const std::string& path) {
  for (const FileKindRow* row : RowsOfExtension(LowerExtension(path))) {
    if (row->role == FileRole::kList) return true;
  }
  return false;
}

}  // namespace

void LoadProjectList(Engine& engine, const FileKindRow& row) {
  RunState& state = engine.state;
  state.projects.clear();
  state.listed_projects.clear();
  std::string entry;
  try {
    RunObserver* observer = engine.platform.observer;
    ListReading reading = engine.ReadList(row, state.full_path, state.configuration);
    // Kept before Tell, so that the error text can name the last entry read if telling the log
    // throws.
    entry = reading.log.entry;
    engine.Tell(reading.log);
    if (observer) observer->ListDescribed(state.full_path, reading.list.dependencies);
    for (ListedProject& listed : reading.list.projects) {
      if (listed.skipped) {
        if (observer) {
          observer->ProjectSkipped(listed.path,
                                   listed.kind == FileKind::kNone ? SkipReason::kOtherLanguage
                                                                  : SkipReason::kConfiguration,
                                   listed.language);
        }
        continue;
      }
      if (state.lists_name_projects_only && NamesAList(listed.path)) continue;
      // The key is copied here, before push_back moves the path away. A path listed twice stands
      // twice in projects but once in listed_projects: both counts use the kind and context of its
      // first entry.
      state.listed_projects.try_emplace(
          listed.path, RunState::ListedProject{listed.kind, std::move(listed.context)});
      state.projects.push_back(std::move(listed.path));
    }
    if (!state.projects.empty()) {
      QuickSortStrings(state.projects, 0, static_cast<std::int64_t>(state.projects.size()) - 1);
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{row.file_label, state.full_path}, {row.member_label, entry}});
  }
}

void ReportProjectList(Engine& engine, const std::string& report_file, const FileKindRow& row) {
  RunState& state = engine.state;
  std::string project;
  // Until the loop reaches a project, a failure is told with the list's own member label and an
  // empty path.
  std::string_view label = row.member_label;
  try {
    WriteReportHeader(engine, report_file, row.name_label);
    ReportProjects(engine, report_file, project, label);
    state.projects.clear();
    state.listed_projects.clear();
    engine.EndRun(report_file);
  } catch (const std::exception& error) {
    engine.RunError(
        error,
        {{row.file_label, state.full_path}, {label, project}, {"Output File: ", report_file}});
  }
}

void LoadProjectGroup(Engine& engine) { LoadProjectList(engine, *RowOfKind(FileKind::kVbGroup)); }

void ReportProjectGroup(Engine& engine, const std::string& report_file) {
  ReportProjectList(engine, report_file, *RowOfKind(FileKind::kVbGroup));
}

}  // namespace quorvik
