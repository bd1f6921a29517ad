// The Visual Basic project (.vbp) and make-file (.mak) runs and readers.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

void ReportVBProject(Engine& engine, const std::string& strReportFile);
void ReportMakeFile(Engine& engine, const std::string& strReportFile);

// Read the file into a sorted list of existing modules and count each one;
// lngProjectTotal ends as the sum of the module totals.
void CountVBProject(Engine& engine, const std::string& strProjectFile,
                    const std::string& strReportFile);
void CountMakeFile(Engine& engine, const std::string& strMakeFile,
                   const std::string& strReportFile);

}  // namespace quorvik
