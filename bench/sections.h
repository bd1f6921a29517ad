// The parts of one benchmark run. Each prints its table and answers
// false when a run it measured did not finish cleanly (a message was shown
// or the run was abandoned), which makes its figures meaningless.
#pragma once

#include <filesystem>

#include "bench/options.h"

namespace quorvik::bench {

bool ThroughputSection(const Options& options, const std::filesystem::path& folder);
bool MemorySection(const Options& options, const std::filesystem::path& folder);
bool ProjectSection(const Options& options, const std::filesystem::path& folder);
bool SortSection(const Options& options);
bool EstateSection(const Options& options, const std::filesystem::path& folder);
bool ParallelSection(const Options& options, const std::filesystem::path& folder);
bool DiffSection(const Options& options, const std::filesystem::path& folder);
bool DiffFormatsSection(const Options& options, const std::filesystem::path& folder);

// The child side of the memory measurement: counts one module into a report
// and writes its peak resident set and grand total into the result file.
int CountInChild(const std::string& module, const std::string& report, const std::string& result);

}  // namespace quorvik::bench
