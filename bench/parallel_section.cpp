// Folder runs of quorvik-report on one processor and on several (taskset),
// against reading the same distinct module files with wc -l, and against
// the run that counts on one thread (-j 1); and the peak memory of a run
// over the benchmark's estate and over one of 200,000 modules.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child.h"
#include "bench/estate_corpus.h"
#include "bench/format.h"
#include "bench/plain_read.h"
#include "bench/section_helpers.h"
#include "bench/sections.h"
#include "bench/timing.h"
#include "host/host.h"

namespace quorvik::bench {
namespace {

constexpr std::uint64_t kParallelSeed = 0x5EED5EED;

// All three values belong to one run, the fastest, so peak_kib is that run's peak and not the
// highest of the repetitions.
struct Timed {
  double seconds = 0;
  std::int64_t peak_kib = 0;
  int status = 0;
};

// The best of the repetitions of one command, on the first cpus processors.
Timed Best(int cpus, const std::vector<std::string>& command, int repetitions) {
  // Processors are numbered from 0: one gives "0", four give "0-3".
  std::vector<std::string> pinned{"taskset", "-c",
                                  cpus == 1 ? "0" : "0-" + std::to_string(cpus - 1)};
  pinned.insert(pinned.end(), command.begin(), command.end());
  Timed best;
  // At least one run is made, even for a count of zero or less.
  for (int i = 0; i < std::max(1, repetitions); ++i) {
    const ProgramRun run = RunProgramMeasured(pinned);
    // The first run is taken unconditionally, because best starts at 0 seconds and no run could
    // beat that.
    if (i == 0 || run.seconds < best.seconds) best = {run.seconds, run.peak_kib, run.status};
  }
  return best;
}

// wc -l over every distinct module file, as one process.
std::vector<std::string> WcCommand(const std::vector<std::string>& files) {
  std::vector<std::string> command{"wc", "-l"};
  command.insert(command.end(), files.begin(), files.end());
  return command;
}

std::vector<std::string> RunnerCommand(const std::string& folder, const std::string& jobs) {
  // The report goes to /dev/null, so writing it to disk is not part of the time.
  std::vector<std::string> command{QUORVIK_REPORT_PATH, "-q", "--format", "csv", "-o", "/dev/null"};
  // Empty jobs leave -j out and let the program choose its own number of threads; the "-j cpus"
  // column is measured that way.
  if (!jobs.empty()) command.insert(command.end(), {"-j", jobs});
  command.push_back(folder);
  return command;
}

// The counted module files of a run over the folder, each once: what a
// run must read at least.
std::vector<std::string> DistinctModules(const std::string& folder, const std::string& scratch) {
  const std::string csv = scratch + "/distinct.csv";
  // Native paths are asked for because the names in the table are handed straight to wc and to
  // PlainRead.
  RunProgram(
      {QUORVIK_REPORT_PATH, "-q", "--format", "csv", "--paths", "native", "-o", csv, folder});
  std::ifstream in(csv);
  std::vector<std::string> files;
  std::string row;
  // Drops the heading row.
  std::getline(in, row);
  std::vector<std::string> seen;
  while (std::getline(in, row)) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    // Takes the first five fields. When the commas run out, at moves to the end of the row, where
    // substr gives an empty text instead of throwing: "a,b" becomes a, b and three empty fields.
    // So fields[3] and fields[4] below exist for every row, even an empty one.
    for (int f = 0; f < 5; ++f) {
      const std::size_t comma = row.find(',', at);
      fields.push_back(row.substr(at, comma - at));
      at = comma == std::string::npos ? row.size() : comma + 1;
    }
    // The fourth field is the module's path and the fifth its state; rows in another state or
    // without a path are left out.
    if (fields[4] == "counted" && !fields[3].empty()) files.push_back(fields[3]);
  }
  // unique removes only neighbouring duplicates, so the sort has to come first. A path left in
  // twice would make wc read that file twice and the comparison unfair.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

// Times wc, the run on one thread and the default run for each number of processors, then takes
// the peak memory once. Missed goals are only printed; the answer turns false on an exit status of
// 3 from either kind of run.
bool MeasureFolder(const char* what, const std::string& folder, const std::string& scratch,
                   int repetitions) {
  const std::vector<std::string> files = DistinctModules(folder, scratch);
  std::printf("\n%s: %s distinct module files (%s)\n", what,
              Thousands(static_cast<std::int64_t>(files.size())).c_str(), folder.c_str());
  // Without file names wc would read its standard input instead, so an empty list must not get any
  // further.
  if (files.empty()) return true;
  // Without this, the first command timed could pay for the disk and the later ones not.
  PlainRead(files);  // warms the page cache
  std::printf("  %-5s %10s %10s %10s %9s %9s %s\n", "cpus", "wc -l", "-j 1", "-j cpus", "vs wc",
              "vs -j 1", "goal");
  const int all = ProcessorsAvailable();
  std::vector<int> counts{1, 2, 4};
  // On 16 processors the rows are 1, 2, 4 and 16; on 4 the last is not repeated; on 2 the loop
  // skips the 4.
  if (all > 4) counts.push_back(all);
  bool ok = true;
  for (int cpus : counts) {
    if (cpus > all) continue;
    const Timed wc = Best(cpus, WcCommand(files), repetitions);
    const Timed one = Best(cpus, RunnerCommand(folder, "1"), repetitions);
    const Timed many = Best(cpus, RunnerCommand(folder, ""), repetitions);
    ok = ok && one.status != 3 && many.status != 3;
    // Below 1 means the default run was faster. With 0.30 s against 0.40 s for wc and 1.00 s for
    // -j 1, the ratios are 0.75 and 0.30, and both goals for four processors are met.
    const double to_wc = many.seconds / wc.seconds;
    const double to_one = many.seconds / one.seconds;
    std::string goal = "-";
    // From four processors on, both limits must hold; on two the run only has to keep up with -j
    // 1, and on one there is no goal, just a dash.
    if (cpus >= 4) {
      goal = std::string("within 1.0x of wc, 0.35x of -j 1: ") +
             Verdict(to_wc <= 1.0 && to_one <= 0.35);
    } else if (cpus == 2) {
      goal = std::string("no slower than -j 1: ") + Verdict(to_one <= 1.0);
    }
    std::printf("  %-5d %9ss %9ss %9ss %8sx %8sx %s\n", cpus, Fixed(wc.seconds, 3).c_str(),
                Fixed(one.seconds, 3).c_str(), Fixed(many.seconds, 3).c_str(),
                Fixed(to_wc, 2).c_str(), Fixed(to_one, 2).c_str(), goal.c_str());
  }
  // One repetition is enough here, since only the peak is used and not the time.
  const Timed peak = Best(all, RunnerCommand(folder, ""), 1);
  std::printf("  peak resident set of the run on every processor: %s KiB\n",
              Thousands(peak.peak_kib).c_str());
  return ok;
}

// An estate of many small projects: 20,000 of ten modules each.
std::string GenerateLargeEstate(const std::filesystem::path& folder, int projects, int modules) {
  std::filesystem::create_directories(folder);
  for (int p = 0; p < projects; ++p) {
    // A hundred projects share a parent folder, so no folder gets thousands of entries: project
    // 12345 goes to p123/q12345.
    const std::filesystem::path project =
        folder / ("p" + std::to_string(p / 100)) / ("q" + std::to_string(p));
    std::filesystem::create_directories(project);
    std::string listing = "Type=Exe\r\n";
    for (int m = 0; m < modules; ++m) {
      const std::string name = "m" + std::to_string(m) + ".bas";
      listing += "Module=m; " + name + "\r\n";
      // The stream is a temporary that closes at the end of the statement, so open files do not
      // pile up over the 200,000 modules.
      std::ofstream(project / name, std::ios::binary)
          << "Attribute VB_Name = \"m\"\r\nSub S()\r\n    x = " << m << "\r\nEnd Sub\r\n";
    }
    // Written last because the loop above collects its Module lines. Modules are listed by bare
    // file name, as they lie in the same folder.
    std::ofstream(project / "p.vbp", std::ios::binary) << listing;
  }
  return folder.string();
}

}  // namespace

bool ParallelSection(const Options& options, const std::filesystem::path& folder) {
  const Sizes& s = options.sizes;
  const EstateCorpus estate =
      GenerateEstate(folder / "parallel",
                     {s.estate_vb_projects, s.estate_c_projects, s.estate_modules,
                      s.estate_module_lines, s.estate_shared, s.estate_vs_projects},
                     kParallelSeed);
  std::printf(
      "\nCounting on many processors (best of %d, each a process pinned by taskset; "
      "-j cpus is the default: every processor the process may use, up to 8)\n",
      options.repetitions);
  // The work folder also serves as scratch space. Both calls write distinct.csv there, which works
  // because each has read its own before the next one starts.
  bool ok =
      MeasureFolder("The benchmark's estate", estate.folder, folder.string(), options.repetitions);
  // The public codebases beside the repository, when they are there.
  const std::string tree = !options.tree.empty()                           ? options.tree
                           : std::filesystem::exists(QUORVIK_SHARED_TREES) ? QUORVIK_SHARED_TREES
                                                                           : "";
  // A folder given with --tree comes first, then the shared trees if they exist; with neither,
  // this part is left out.
  if (!tree.empty()) {
    // The call comes before "&& ok" so that this folder is measured even when the estate failed.
    ok = MeasureFolder("A real folder", tree, folder.string(), options.repetitions) && ok;
  }
  // Quick runs leave this out: it writes 220,000 files, the modules and one .vbp for each project.
  if (!options.quick) {
    const std::string large = GenerateLargeEstate(folder / "large", 20'000, 10);
    const Timed run = Best(ProcessorsAvailable(), RunnerCommand(large, ""), 1);
    std::printf(
        "\nAn estate of 20,000 projects and 200,000 modules: %s s, peak resident set "
        "%s KiB\n",
        Fixed(run.seconds, 2).c_str(), Thousands(run.peak_kib).c_str());
  }
  return ok;
}

}  // namespace quorvik::bench
