// The project runs: a file that lists modules (a Visual Basic project or
// make file, a Developer Studio project, an NMAKE make file, a Visual
// Studio project) read into a sorted list, each module counted, the
// report opened with the project's name line and closed with the total.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

// The run of a project of the row's kind, the selection's full path.
void ReportProject(Engine& engine, const std::string& report_file, const FileKindRow& row);

// Reads the project file into a sorted list of existing modules and counts
// each one with the counter of the row's mode; project_total ends as the
// sum of the module totals. Also reads every project of a list.
void CountProject(Engine& engine, const FileKindRow& row, const std::string& project_file,
                  const ProjectContext& context, const std::string& report_file);

// The runs by their own names: .vbp, Visual Basic .mak, and .dsp or NMAKE
// .mak, which share one.
void ReportVBProject(Engine& engine, const std::string& report_file);
void ReportMakeFile(Engine& engine, const std::string& report_file);
void ReportCProject(Engine& engine, const std::string& report_file);
void CountVBProject(Engine& engine, const std::string& project_file,
                    const std::string& report_file);
void CountMakeFile(Engine& engine, const std::string& make_file, const std::string& report_file);
void CountCProject(Engine& engine, const std::string& project_file, const std::string& report_file);

}  // namespace quorvik
