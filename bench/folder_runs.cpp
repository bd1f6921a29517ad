/*
 * Times whole commands pinned to a few processors and reads back which modules a run counted.
 * TakingTurns wraps each command with Pinned, measures it once a round and holds one result per
 * command; CheckRun then reports a result that failed, pointing at the errors file TakingTurns
 * copied aside. CountedModules works apart from these, on a CSV that a run has already written.
 */
#include "bench/folder_runs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/host.h"

namespace quorvik::bench {

std::vector<int> ProcessorCounts() {
  const int all = ProcessorsAvailable();
  std::vector<int> counts;
  for (int cpus : {1, 2, 4}) {
    if (cpus <= all) counts.push_back(cpus);
  }
  if (all > 4) counts.push_back(all);
  return counts;
}

Command Pinned(int cpus, const Command& command) {
  // Processors count from 0, so 4 becomes "0-3", while 1 is plain "0".
  Command pinned{"taskset", "-c", cpus == 1 ? "0" : "0-" + std::to_string(cpus - 1)};
  pinned.insert(pinned.end(), command.begin(), command.end());
  return pinned;
}

std::vector<ProgramRun> TakingTurns(int cpus, const std::vector<Command>& commands, int repetitions,
                                    const ProgramContext& context) {
  std::vector<ProgramRun> best(commands.size());
  for (int round = 0; round < std::max(1, repetitions); ++round) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const ProgramRun run = RunProgramMeasured(Pinned(cpus, commands[c]), context);
      // A failed run's time means nothing: it is kept to be seen.
      if (!Finished(run) && (round == 0 || Finished(best[c]))) {
        std::error_code ignored;
        // Copied before best[c] changes, since the test above asks whether a failure is already
        // held. A copy that fails is ignored, so the timing goes on.
        std::filesystem::copy_file(context.errors, context.errors + ".failed",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
      }
      // The first failure sticks: 2.0 s, 1.5 s, failed, 1.2 s ends as the failed run.
      if (round == 0 || (Finished(best[c]) && (!Finished(run) || run.seconds < best[c].seconds))) {
        best[c] = run;
      }
    }
  }
  return best;
}

bool CheckRun(const char* what, int cpus, const ProgramRun& run, const ProgramContext& context) {
  if (Finished(run)) return true;
  std::printf("  PROBLEM: %s on %d processor(s) ended with status %d (its errors: %s.failed)\n",
              what, cpus, run.status, context.errors.c_str());
  return false;
}

namespace {

// The first fields of a CSV row, unquoted as RFC 4180 quotes them (a
// field's line breaks aside, which no path of a module holds).
std::vector<std::string> LeadingFields(const std::string& row, std::size_t wanted) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < row.size() && fields.size() <= wanted; ++i) {
    const char c = row[i];
    // Tested before the lone quote, or a doubled quote would close the field.
    if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
      fields.back() += c;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  // Drops the extra field begun by the last comma and pads short rows, so fields[4] exists even
  // for an empty row.
  fields.resize(wanted);
  return fields;
}

}  // namespace

std::vector<std::string> CountedModules(const std::string& csv_file) {
  std::ifstream in(csv_file);
  std::vector<std::string> files;
  std::string row;
  std::getline(in, row);  // the headings
  while (std::getline(in, row)) {
    // kind,group,project,module,status,...
    const std::vector<std::string> fields = LeadingFields(row, 5);
    if (fields[4] == "counted" && !fields[3].empty()) files.push_back(fields[3]);
  }
  // unique drops only neighbouring duplicates, so the sort must come first.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

}  // namespace quorvik::bench
