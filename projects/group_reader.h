// The project group (.vbg) run.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

// Reads the group file named by strFullPath into the sorted strProjects.
void LoadProjectGroup(Engine& engine);

// The path of the project file an entry names, or the empty text.
std::string ResolveProjectPath(Engine& engine, const std::string& strEntry,
                               const std::string& strGroupFile);

// Writes the report project by project, with sub-totals.
void ReportProjectGroup(Engine& engine, const std::string& strReportFile);

}  // namespace quorvik
