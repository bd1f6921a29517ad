// The benchmark's command line and the sizes each mode measures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/solution_estate.h"

namespace quorvik::bench {

struct Sizes {
  int vb_modules;
  std::int64_t vb_lines;
  int c_files;
  std::int64_t c_lines;
  std::int64_t large_module_bytes;
  std::int64_t small_module_bytes;
  int group_projects;
  int group_modules;  // per project
  std::int64_t group_module_lines;
  int dsp_files;
  std::int64_t dsp_file_lines;
  std::size_t sort_entries;
  int estate_vb_projects;
  int estate_c_projects;
  int estate_modules;  // per project, besides two shared ones
  std::int64_t estate_module_lines;
  int estate_shared;
  int estate_vs_projects;
  std::size_t crafted_entries[2];         // the order that defeats a plain quick sort, two sizes
  SolutionEstateSizes solution_estate{};  // given by ParseOptions beside the lists of sizes
};

struct Options {
  bool quick = false;
  bool skip_memory = false;
  bool help = false;
  int repetitions = 5;
  std::string dir;              // empty: a temporary folder made and removed
  std::string tree;             // a real tree to time against cloc and ohcount
  std::string only;             // one section's name; empty: every section
  std::string baseline_runner;  // a quorvik-report of an earlier build, to time beside ours
  std::string windows_runner;   // quorvik-report.exe, to time under Wine
  Sizes sizes{};
};

// Nothing when the command line is not understood (the reason is printed).
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments);

void PrintUsage();

}  // namespace quorvik::bench
