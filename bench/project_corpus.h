// Generated project inputs: a project group of Visual Basic projects and a
// Developer Studio project, each with the module files it lists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/corpus.h"

namespace quorvik::bench {

struct ProjectCorpus {
  std::string project_file;  // native path of the .vbg or .dsp
  Corpus sources;            // every module or source file it leads to
};

// A .vbg naming `projects` projects, each a folder with its .vbp and
// `modules` modules of about `lines` lines each.
ProjectCorpus GenerateVbGroup(const std::filesystem::path& folder, int projects, int modules,
                              std::int64_t lines, std::uint64_t seed);

// A .dsp listing `files` sources and headers of about `lines` lines each,
// all in the project's folder.
ProjectCorpus GenerateDsp(const std::filesystem::path& folder, int files, std::int64_t lines,
                          std::uint64_t seed);

}  // namespace quorvik::bench
