// A generated estate: Visual Basic groups, Visual C++ workspaces and Visual
// Studio solutions in nested folders, projects of their own beside them, and
// modules that many projects share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/corpus.h"

namespace quorvik::bench {

struct EstateSizes {
  int vb_projects;  // eight to a group, the rest on their own
  int c_projects;   // eight to a workspace, the rest on their own
  int modules;      // per project, besides the two shared ones it lists
  std::int64_t module_lines;
  int shared;  // shared modules of each language
  int vs_projects = 0;  // Visual Studio projects, eight to a solution, .vcxproj and .vcproj in turn
};

struct EstateCorpus {
  std::string folder;     // the native path of the estate's root
  int project_files = 0;  // groups, workspaces and projects
  Corpus files;           // every module and source file once
  // The module files a run of the estate counts, in no order, a shared
  // module once for every project that lists it.
  std::vector<std::string> counted_vb;
  std::vector<std::string> counted_c;
  std::int64_t counted_lines = 0;
};

EstateCorpus GenerateEstate(const std::filesystem::path& folder, const EstateSizes& sizes,
                            std::uint64_t seed);

}  // namespace quorvik::bench
