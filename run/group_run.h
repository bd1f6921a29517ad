// The project group (.vbg) run: the group's projects in sorted order, each
// with its project line, its module blocks and its sub-total block.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

// Reads the group file named by full_path into the sorted list projects.
void LoadProjectGroup(Engine& engine);

// Writes the report project by project, with sub-totals.
void ReportProjectGroup(Engine& engine, const std::string& report_file);

}  // namespace quorvik
