// What the two solution readers share: how a listed project is taken.
#pragma once

#include <string>
#include <string_view>

#include "projects/reading.h"
#include "projects/solution_reader.h"

namespace quorvik {

// Adds the project of the entry (a path relative to the solution's folder
// or full, "/" or "\"; a web site's address as written) to the listing: a
// Visual C++ project when it is found, any other kind without a look, with
// the language its type (a project type GUID, or empty) or extension says.
// False when it was missing, or --exclude passes over it.
bool AddSolutionProject(Reading& reading, const std::string& solution_folder,
                        const std::string& entry, std::string_view type, SolutionListing& listing);

}  // namespace quorvik
