/*
 * Runs a workspace by handing the project-list code one constant description: the labels, the
 * reader that finds the projects and the function that counts each one.
 */
#include "run/workspace_run.h"

#include "projects/workspace_reader.h"
#include "run/project_list_runs.h"
#include "run/project_runs.h"
#include "run/report_format.h"

namespace quorvik {
namespace {

constexpr ProjectListKind kWorkspace{
    kDswNameLabel, kDspNameLabel, "DSW File: ", "DSP File: ", ReadWorkspaceProjects, CountCProject};

}  // namespace

void LoadWorkspace(Engine& engine) { LoadProjectList(engine, kWorkspace); }

void ReportWorkspace(Engine& engine, const std::string& report_file) {
  ReportProjectList(engine, report_file, kWorkspace);
}

}  // namespace quorvik
