// The baseline the counters are measured against: read each file in
// 64 KiB chunks and count its line ends, nothing more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvik::bench {

struct ReadTally {
  std::int64_t bytes = 0;
  std::int64_t lines = 0;  // line feeds found
};

// Throws std::runtime_error when a file cannot be opened or read.
ReadTally PlainRead(const std::vector<std::string>& native_paths);

}  // namespace quorvik::bench
