// Runs a measurement in a child process of its own, so that its peak
// resident set is its own and not the benchmark's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvik::bench {

// Starts this program again with the arguments and waits for it; answers
// its exit status (-1 when it could not be started or did not exit).
int RunSelf(const std::vector<std::string>& arguments);

// Starts a program found on PATH with the arguments (the first is its
// name), its output and errors thrown away, and waits for it; answers its
// exit status (-1 when it could not be started or did not exit).
int RunProgram(const std::vector<std::string>& arguments);

// The peak resident set of this process so far, in KiB (0 when unknown).
std::int64_t PeakResidentKib();

// What a program run as RunProgram runs it took: its exit status, its wall
// time and its own peak resident set.
struct ProgramRun {
  int status = -1;
  double seconds = 0;
  std::int64_t peak_kib = 0;
};

// What a program is started with: the environment it sees and where its
// output and errors go (a server it starts keeps both open). It reads
// nothing.
struct ProgramContext {
  std::vector<std::string> environment;  // "NAME=value" each; empty: this program's own
  std::string output = "/dev/null";
  std::string errors = "/dev/null";
};
ProgramRun RunProgramMeasured(const std::vector<std::string>& arguments,
                              const ProgramContext& context = {});

}  // namespace quorvik::bench
