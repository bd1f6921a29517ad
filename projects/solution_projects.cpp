/*
 * Decides how one solution entry joins the listing: a Visual C++ project file must exist and is
 * counted, while other entries get a language instead.
 */
#include "projects/solution_projects.h"

#include "projects/project_languages.h"
#include "projects/vs_project.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {

bool AddSolutionProject(Reading& reading, const std::string& solution_folder,
                        const std::string& entry, std::string_view type, SolutionListing& listing) {
  const std::string_view extension = LastExtension(entry);
  const bool visual_cpp = EqualsNoCase(extension, "vcproj") || EqualsNoCase(extension, "vcxproj");
  // A web site is named by its address.
  const bool address = entry.find("://") != std::string::npos;
  SolutionProject project;
  project.path = address ? entry : FullPath(solution_folder, entry);
  // Visual C++ files are left to FileFound, which asks Excluded itself; asking here too would log
  // the exclusion twice.
  if (!address && !visual_cpp && reading.Excluded(project.path)) return false;
  if (visual_cpp && !address) {
    if (!reading.FileFound(project.path)) return false;
    project.counted = true;
  } else {
    project.language = ProjectLanguage(type, entry);
  }
  // The failing paths return before this append, so an index the caller took from the list's size
  // beforehand is right whenever the result is true.
  listing.projects.push_back(std::move(project));
  return true;
}

}  // namespace quorvik
