/*
 * Binds the shared project-list run to Visual Basic groups: one constant supplies the labels, the
 * list reader and the per-project counter, and both entry points pass it on.
 */
#include "run/group_run.h"

#include "projects/group_reader.h"
#include "run/project_list_runs.h"
#include "run/project_runs.h"
#include "run/report_format.h"

namespace quorvik {
namespace {

constexpr ProjectListKind kGroup{
    kVbgNameLabel, kVbpNameLabel, "VBG File: ", "VBP File: ", ReadProjectGroup, CountVBProject};

}  // namespace

void LoadProjectGroup(Engine& engine) { LoadProjectList(engine, kGroup); }

void ReportProjectGroup(Engine& engine, const std::string& report_file) {
  ReportProjectList(engine, report_file, kGroup);
}

}  // namespace quorvik
