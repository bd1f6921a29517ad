// The project runs: a Visual Basic project (.vbp) or make file (.mak), and
// a C project (.dsp) or NMAKE make file (.mak). Each run writes the opening
// block with its name line, lets its reader count the listed modules in
// sorted order, and ends with the closing block.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

void ReportVBProject(Engine& engine, const std::string& report_file);
void ReportMakeFile(Engine& engine, const std::string& report_file);
void ReportCProject(Engine& engine, const std::string& report_file);

// Read the file into a sorted list of existing modules and count each one;
// project_total ends as the sum of the module totals. The project reader
// also reads every project of a group.
void CountVBProject(Engine& engine, const std::string& project_file,
                    const std::string& report_file);
void CountMakeFile(Engine& engine, const std::string& make_file, const std::string& report_file);
void CountCProject(Engine& engine, const std::string& project_file, const std::string& report_file);

}  // namespace quorvik
