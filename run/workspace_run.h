// The Developer Studio workspace (.dsw) run, laid out as the group run:
// the workspace's projects in sorted order, each with its "   DSP Name:  "
// line, its C module blocks and its sub-total block, then the closing block
// with the grand total.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

// Reads the workspace named by full_path into the sorted list projects.
void LoadWorkspace(Engine& engine);

// Writes the report project by project, with sub-totals.
void ReportWorkspace(Engine& engine, const std::string& report_file);

}  // namespace quorvik
