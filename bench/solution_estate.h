// A generated estate shaped like the ones people look after: hundreds of
// Visual Studio solutions of a few Visual C++ projects each, deep in a tree
// of folders, sources shared between the projects of a solution and between
// solutions, a tenth of the listed files gone from the disk, and a few
// Visual Basic groups and projects beside them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/corpus.h"

namespace quorvik::bench {

struct SolutionEstateSizes {
  int solutions;              // each of 2 to 5 projects
  int modules;                // a project's own files, on average
  std::int64_t module_lines;  // on average
  int shared;                 // common sources that projects of many solutions list
  int vb_groups;              // each of 3 or 4 Visual Basic projects
  int vb_projects;            // Visual Basic projects on their own
};

struct SolutionEstate {
  std::string folder;  // the native path of the estate's root
  int solutions = 0;
  int vcxproj = 0;
  int vcproj = 0;
  int vb_groups = 0;
  int vb_projects = 0;  // in groups and on their own
  int listed = 0;       // distinct files the projects list
  int missing = 0;      // of those, the ones not on the disk
  Corpus files;         // every file written, once
};

SolutionEstate GenerateSolutionEstate(const std::filesystem::path& folder,
                                      const SolutionEstateSizes& sizes, std::uint64_t seed);

}  // namespace quorvik::bench
