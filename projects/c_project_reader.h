// The C project run, for a .dsp project and an NMAKE .mak file alike.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

void ReportCProject(Engine& engine, const std::string& report_file);

// Reads the "source" lines into a sorted list of existing files and counts
// each one; project_total ends as the sum of the file totals.
void CountCProject(Engine& engine, const std::string& project_file, const std::string& report_file);

}  // namespace quorvik
