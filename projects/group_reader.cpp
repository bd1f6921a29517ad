#include "projects/group_reader.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "projects/vb_project_reader.h"
#include "run/report_format.h"
#include "run/report_runs.h"
#include "support/line_reader.h"
#include "support/path_helpers.h"
#include "support/sort.h"
#include "support/text.h"

namespace quorvik {
namespace {

// Reads the group file's project lines into projects. Every line that
// holds "=" names a project, whatever its key; the first blank line or the
// end of the file ends the list. entry keeps the line being handled.
void ReadGroupFile(Engine& engine, std::string& entry) {
  RunState& state = engine.state;
  LineReader reader(engine.platform.files.OpenForReading(state.full_path));
  std::string_view line;
  while (reader.ReadLine(line)) {
    if (TrimSpaces(line).empty() || engine.StopCheck()) break;
    // The group file's lines are not cleaned: the entry keeps its spaces.
    entry = SplitAtLast(line, '=', false);
    if (engine.StopCheck()) break;
    if (entry.empty()) continue;
    entry = ResolveProjectPath(engine, entry, state.full_path);
    if (engine.StopCheck()) break;
    if (!entry.empty()) state.projects.push_back(entry);
  }
}

// A rooted entry is taken as written, without looking for it.
bool IsRootedEntry(const std::string& entry) {
  return (!entry.empty() && entry[0] == '\\') || (entry.size() >= 2 && entry[1] == ':');
}

// The project line, the project's module blocks and its sub-total block,
// for every project until a stop. project keeps the one being reported.
void ReportProjects(Engine& engine, const std::string& report_file, std::string& project) {
  RunState& state = engine.state;
  const std::int64_t last = static_cast<std::int64_t>(state.projects.size()) - 1;
  const std::string separator = engine.platform.clock.Names().thousands_separator;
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
    ReadGroupFile(engine, entry);
    if (!state.projects.empty()) {
      QuickSortStrings(state.projects, 0, static_cast<std::int64_t>(state.projects.size()) - 1);
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{"VBG File: ", state.full_path}, {"VBP File: ", entry}});
  }
}

std::string ResolveProjectPath(Engine& engine, const std::string& entry,
                               const std::string& group_file) {
  if (IsRootedEntry(entry)) return entry;
  std::string folder = SplitAtLast(group_file, '\\', true);
  if (!folder.empty()) {
    // A missing folder has been named to the user; the entry is then tried
    // as it stands.
    folder = FolderFound(engine, folder) ? AppendBackslash(folder) : std::string();
  }
  std::string candidate = folder + entry;
  return FileFound(engine, candidate) ? candidate : std::string();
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
