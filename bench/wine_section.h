// The Windows runner under Wine, over the estates the parallel section
// times natively.
#pragma once

#include <filesystem>
#include <vector>

#include "bench/folder_runs.h"
#include "bench/options.h"

namespace quorvik::bench {

// Answers false when a timed run did not finish cleanly; says so and
// answers true when Wine is not there to run it.
bool WineSection(const Options& options, const std::filesystem::path& folder,
                 const std::vector<EstateFolder>& estates);

}  // namespace quorvik::bench
