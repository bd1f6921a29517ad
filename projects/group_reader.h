// The project group (.vbg) run.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

// Reads the group file named by full_path into the sorted projects.
void LoadProjectGroup(Engine& engine);

// The path of the project file an entry names, or the empty text.
std::string ResolveProjectPath(Engine& engine, const std::string& entry,
                               const std::string& group_file);

// Writes the report project by project, with sub-totals.
void ReportProjectGroup(Engine& engine, const std::string& report_file);

}  // namespace quorvik
