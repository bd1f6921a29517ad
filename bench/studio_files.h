// The files of Visual Studio an estate of solutions is made of, laid out as
// the development environment writes them: the solution (Format Version
// 12.00, its configurations and what each project builds in them), the
// .vcxproj with its .filters beside it, and the older .vcproj.
#pragma once

#include <string>
#include <vector>

#include "bench/rng.h"

namespace quorvik::bench {

struct StudioProject {
  std::string name;
  std::string guid;      // "{8-4-4-4-12}", upper case
  std::string entry;     // the project file from the solution's folder, "\" between names
  bool xml_2010 = true;  // a .vcxproj; a .vcproj when false
  // What it lists, each from the project's folder ("\" between names):
  // sources compile, headers (.h) are included.
  std::vector<std::string> files;
};

// A project's identity, as the development environment makes one.
std::string NewGuid(Rng& rng);

// The solution of the projects; with a solution folder of loose items when
// asked, as many solutions hold.
void WriteSolution(const std::string& path, const std::vector<StudioProject>& projects,
                   bool items_folder, Rng& rng);

// The project file of the project, and for a .vcxproj its .filters.
void WriteStudioProject(const std::string& path, const StudioProject& project);

}  // namespace quorvik::bench
