// What the project group (.vbg) run and the workspace (.dsw) run share: a
// file that lists projects, read into the sorted list projects, then a
// report with each project's line, its module blocks and its sub-total.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "projects/reader_control.h"
#include "run/engine.h"

namespace quorvik {

struct ProjectListKind {
  std::string_view name_label;     // the opening block's name line
  std::string_view project_label;  // each project's line
  std::string_view list_file;      // the error path's label of the list file
  std::string_view project_file;   // the error path's label of a project
  void (*read_list)(ReaderControl& control, const std::string& list_file,
                    std::vector<std::string>& projects, std::string& entry);
  void (*count_project)(Engine& engine, const std::string& project_file,
                        const std::string& report_file);
};

// Reads the list file named by full_path into the sorted list projects.
void LoadProjectList(Engine& engine, const ProjectListKind& kind);

// Writes the report project by project, with sub-totals.
void ReportProjectList(Engine& engine, const std::string& report_file, const ProjectListKind& kind);

}  // namespace quorvik
