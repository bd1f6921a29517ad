// Timed runs of whole commands over a folder, each a process pinned to the
// first processors by taskset, several commands taking turns so that a
// moment of noise on the machine falls on all of them alike.
#pragma once

#include <string>
#include <vector>

#include "bench/child.h"

namespace quorvik::bench {

using Command = std::vector<std::string>;

// An estate the folder runs are timed over: what it is, and its root.
struct EstateFolder {
  std::string what;
  std::string folder;
};

// 1, 2, 4 and every processor the benchmark may use, those there are.
std::vector<int> ProcessorCounts();

// The command pinned by taskset to the first cpus processors.
Command Pinned(int cpus, const Command& command);

// Each command once a round, in the order given, for the repetitions;
// answers the fastest run of each, or the first that did not finish
// cleanly, whose errors are kept in the context's errors file + ".failed".
std::vector<ProgramRun> TakingTurns(int cpus, const std::vector<Command>& commands, int repetitions,
                                    const ProgramContext& context);

// A run that counted everything it was given (what a project lists but
// the disk lacks is counted as missing, and the run still exits 0).
inline bool Finished(const ProgramRun& run) { return run.status == 0; }

// Says so, on a line starting with PROBLEM, when the run of what the
// command is did not finish cleanly.
bool CheckRun(const char* what, int cpus, const ProgramRun& run, const ProgramContext& context);

// The module files a CSV of a run lists as counted, each once, sorted.
std::vector<std::string> CountedModules(const std::string& csv_file);

}  // namespace quorvik::bench
