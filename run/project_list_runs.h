// The runs of a file that lists projects: a Visual Basic project group
// (.vbg), a Developer Studio workspace (.dsw). The list is read into the
// sorted list projects; the report then holds each project's line, its
// module blocks and its sub-total, and closes with the grand total.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

// Reads the list file named by full_path into the sorted list projects.
void LoadProjectList(Engine& engine, const FileKindRow& row);

// Writes the report project by project, with sub-totals.
void ReportProjectList(Engine& engine, const std::string& report_file, const FileKindRow& row);

// The group run by its own names: LoadProjectGroup, then
// ReportProjectGroup.
void LoadProjectGroup(Engine& engine);
void ReportProjectGroup(Engine& engine, const std::string& report_file);

}  // namespace quorvik
