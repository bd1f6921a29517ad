// The project list of a Developer Studio workspace (.dsw).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "projects/project_facts.h"
#include "projects/reading.h"

namespace quorvik {

// The project path of a line such as
//   Project: "zlib"=".\zlib.dsp" - Package Owner=<4>
// as written after the "=" (quoted or not, relative to the workspace's
// folder); the empty text when the line names no project.
std::string WorkspaceProjectEntry(std::string_view line);

// The existing projects the workspace names, in file order; the others are
// logged as missing. Every line of the file is read; a relative entry is
// looked for in the workspace's folder, as a group's entries are. The
// reading's entry keeps the line being handled, for the message of a
// failure.
std::vector<std::string> ReadWorkspaceProjects(Reading& reading, const std::string& workspace_file);

// The name a line such as the one above gives its project ("zlib"), or the
// empty text.
std::string WorkspaceProjectName(std::string_view line);

struct WorkspaceListing {
  std::vector<std::string> projects;  // as ReadWorkspaceProjects
  // Each "Project_Dep_Name NAME" of a project's block: a dependency on the
  // project of that name in the workspace (case-blind), found or not; a
  // name no project has is passed over.
  std::vector<ListedDependency> dependencies;
};

WorkspaceListing ReadWorkspace(Reading& reading, const std::string& workspace_file);

}  // namespace quorvik
