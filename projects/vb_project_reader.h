// The Visual Basic project (.vbp) and make-file (.mak) runs and readers.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

void ReportVBProject(Engine& engine, const std::string& report_file);
void ReportMakeFile(Engine& engine, const std::string& report_file);

// Read the file into a sorted list of existing modules and count each one;
// project_total ends as the sum of the module totals.
void CountVBProject(Engine& engine, const std::string& project_file,
                    const std::string& report_file);
void CountMakeFile(Engine& engine, const std::string& make_file, const std::string& report_file);

}  // namespace quorvik
