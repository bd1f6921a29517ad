// Small helpers the benchmark's sections share.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "bench/counting.h"

namespace quorvik::bench {

inline std::vector<std::string> ToWindows(const std::vector<std::string>& native_paths) {
  std::vector<std::string> windows;
  windows.reserve(native_paths.size());
  for (const std::string& path : native_paths) windows.push_back(WindowsPath(path));
  return windows;
}

// Says so when a measured run showed a message or was abandoned.
inline bool Check(const char* what, const RunOutcome& outcome) {
  if (outcome.ok()) return true;
  std::printf("  PROBLEM in %s: %s%d message(s)%s%s\n", what,
              outcome.aborted ? "run abandoned, " : "", outcome.messages,
              outcome.messages ? "; first: " : "", outcome.first_message.c_str());
  return false;
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace quorvik::bench
