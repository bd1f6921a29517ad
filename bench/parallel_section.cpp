// Folder runs of quorvik-report on one processor and on several (taskset),
// against reading the same distinct module files with wc -l, against the
// run that counts on one thread (-j 1) and, when given one, against the
// -j 1 of an earlier build; over the benchmark's estate, over an estate of
// Visual Studio solutions shaped like real ones and over the public
// codebases; and the peak memory of a run over the benchmark's estate and
// over one of 200,000 modules. With a Windows runner, the same estates
// under Wine.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/estate_corpus.h"
#include "bench/folder_runs.h"
#include "bench/format.h"
#include "bench/plain_read.h"
#include "bench/section_helpers.h"
#include "bench/sections.h"
#include "bench/solution_estate.h"
#include "bench/timing.h"
#include "bench/wine_section.h"
#include "host/host.h"

namespace quorvik::bench {
namespace {

constexpr std::uint64_t kParallelSeed = 0x5EED5EED;
constexpr std::uint64_t kSolutionSeed = 0x5011'0001;
constexpr double kToWc = 1.0;       // the default -j against wc -l, on 4 or more processors
constexpr double kToOne = 0.35;     // the default -j against -j 1, on 4 or more processors
constexpr double kToEarlier = 0.8;  // our -j 1 against the earlier build's

Command RunnerCommand(const std::string& runner, const std::string& folder,
                      const std::string& jobs) {
  Command command{runner, "-q", "--format", "csv", "-o", "/dev/null"};
  if (!jobs.empty()) command.insert(command.end(), {"-j", jobs});
  command.push_back(folder);
  return command;
}

// wc -l over every distinct module file, as one process.
Command WcCommand(const std::vector<std::string>& files) {
  Command command{"wc", "-l"};
  command.insert(command.end(), files.begin(), files.end());
  return command;
}

// The counted module files of a run over the folder, each once: what a
// run must read at least.
std::vector<std::string> DistinctModules(const std::string& folder, const std::string& scratch) {
  const std::string csv = scratch + "/distinct.csv";
  RunProgram(
      {QUORVIK_REPORT_PATH, "-q", "--format", "csv", "--paths", "native", "-o", csv, folder});
  return CountedModules(csv);
}

// The times of one processor count: wc -l, our -j 1, our default -j and
// the earlier build's -j 1, taken in turns.
struct Row {
  int cpus = 0;
  ProgramRun wc, one, many, earlier;
};

std::string GoalOf(const Row& row) {
  const double to_wc = row.many.seconds / row.wc.seconds;
  const double to_one = row.many.seconds / row.one.seconds;
  if (row.cpus >= 4) {
    return "within " + Fixed(kToWc, 1) + "x of wc, " + Fixed(kToOne, 2) +
           "x of -j 1: " + Verdict(to_wc <= kToWc && to_one <= kToOne);
  }
  if (row.cpus == 2) return std::string("no slower than -j 1: ") + Verdict(to_one <= 1.0);
  return "-";
}

void PrintRows(const std::vector<Row>& rows) {
  std::printf("  %-5s %10s %10s %10s %9s %9s %s\n", "cpus", "wc -l", "-j 1", "-j cpus", "vs wc",
              "vs -j 1", "goal");
  for (const Row& row : rows) {
    std::printf("  %-5d %9ss %9ss %9ss %8sx %8sx %s\n", row.cpus, Fixed(row.wc.seconds, 3).c_str(),
                Fixed(row.one.seconds, 3).c_str(), Fixed(row.many.seconds, 3).c_str(),
                Fixed(row.many.seconds / row.wc.seconds, 2).c_str(),
                Fixed(row.many.seconds / row.one.seconds, 2).c_str(), GoalOf(row).c_str());
  }
}

void PrintEarlier(const std::vector<Row>& rows, const std::string& runner) {
  std::printf("  -j 1 against the earlier build's (%s), taking turns:\n", runner.c_str());
  std::printf("  %-5s %10s %10s %9s %s\n", "cpus", "ours", "earlier", "ratio", "goal");
  for (const Row& row : rows) {
    const double ratio = row.one.seconds / row.earlier.seconds;
    std::printf("  %-5d %9ss %9ss %8sx within %sx: %s\n", row.cpus,
                Fixed(row.one.seconds, 3).c_str(), Fixed(row.earlier.seconds, 3).c_str(),
                Fixed(ratio, 2).c_str(), Fixed(kToEarlier, 1).c_str(),
                Verdict(ratio <= kToEarlier));
  }
}

bool MeasureFolder(const EstateFolder& estate, const std::string& scratch, const Options& options) {
  const std::vector<std::string> files = DistinctModules(estate.folder, scratch);
  std::printf("\n%s: %s distinct module files (%s)\n", estate.what.c_str(),
              Thousands(static_cast<std::int64_t>(files.size())).c_str(), estate.folder.c_str());
  if (files.empty()) return true;
  PlainRead(files);  // warms the page cache
  const bool earlier = !options.baseline_runner.empty();
  std::vector<Command> commands{WcCommand(files),
                                RunnerCommand(QUORVIK_REPORT_PATH, estate.folder, "1"),
                                RunnerCommand(QUORVIK_REPORT_PATH, estate.folder, "")};
  if (earlier) commands.push_back(RunnerCommand(options.baseline_runner, estate.folder, "1"));
  ProgramContext context;
  context.errors = scratch + "/runs.errors";
  std::vector<Row> rows;
  bool ok = true;
  for (int cpus : ProcessorCounts()) {
    const std::vector<ProgramRun> best = TakingTurns(cpus, commands, options.repetitions, context);
    Row row{cpus, best[0], best[1], best[2], earlier ? best[3] : ProgramRun{}};
    ok = CheckRun("wc -l", cpus, row.wc, context) && ok;
    ok = CheckRun("-j 1", cpus, row.one, context) && ok;
    ok = CheckRun("the default -j", cpus, row.many, context) && ok;
    if (earlier) ok = CheckRun("the earlier build's -j 1", cpus, row.earlier, context) && ok;
    rows.push_back(row);
  }
  PrintRows(rows);
  if (earlier) PrintEarlier(rows, options.baseline_runner);
  const ProgramRun peak = RunProgramMeasured(RunnerCommand(QUORVIK_REPORT_PATH, estate.folder, ""));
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

// The benchmark's estate and the estate of solutions, generated.
std::vector<EstateFolder> GenerateEstates(const Options& options,
                                          const std::filesystem::path& folder) {
  const Sizes& s = options.sizes;
  const EstateCorpus estate =
      GenerateEstate(folder / "parallel",
                     {s.estate_vb_projects, s.estate_c_projects, s.estate_modules,
                      s.estate_module_lines, s.estate_shared, s.estate_vs_projects},
                     kParallelSeed);
  SolutionEstate solutions;
  const double seconds = TimeOnce([&] {
    solutions = GenerateSolutionEstate(folder / "solutions", s.solution_estate, kSolutionSeed);
  });
  std::printf(
      "\nAn estate of solutions: %d Visual Studio solutions (Format Version 12.00) of %d "
      "projects (%d .vcxproj, %d .vcproj), %d Visual Basic groups and %d Visual Basic projects, "
      "eight folders deep; %s distinct files listed, %s of them not on the disk; %s files "
      "written, %s lines (generated in %s s)\n",
      solutions.solutions, solutions.vcxproj + solutions.vcproj, solutions.vcxproj,
      solutions.vcproj, solutions.vb_groups, solutions.vb_projects,
      Thousands(solutions.listed).c_str(), Thousands(solutions.missing).c_str(),
      Thousands(static_cast<std::int64_t>(solutions.files.files.size())).c_str(),
      Thousands(solutions.files.lines).c_str(), Fixed(seconds, 1).c_str());
  return {{"The benchmark's estate", estate.folder}, {"The estate of solutions", solutions.folder}};
}

bool NativeRuns(const Options& options, const std::filesystem::path& folder,
                const std::vector<EstateFolder>& estates) {
  std::printf(
      "\nCounting on many processors (best of %d, each a process pinned by taskset, the "
      "commands of a row taking turns; -j cpus is the default: every processor the process "
      "may use, up to 8)\n",
      options.repetitions);
  bool ok = true;
  for (const EstateFolder& estate : estates) {
    ok = MeasureFolder(estate, folder.string(), options) && ok;
  }
  // The public codebases beside the repository, when they are there.
  const std::string tree = !options.tree.empty()                           ? options.tree
                           : std::filesystem::exists(QUORVIK_SHARED_TREES) ? QUORVIK_SHARED_TREES
                                                                           : "";
  if (!tree.empty()) ok = MeasureFolder({"A real folder", tree}, folder.string(), options) && ok;
  if (!options.quick) {
    const std::string large = GenerateLargeEstate(folder / "large", 20'000, 10);
    const ProgramRun run = RunProgramMeasured(
        Pinned(ProcessorsAvailable(), RunnerCommand(QUORVIK_REPORT_PATH, large, "")));
    std::printf(
        "\nAn estate of 20,000 projects and 200,000 modules: %s s, peak resident set "
        "%s KiB\n",
        Fixed(run.seconds, 2).c_str(), Thousands(run.peak_kib).c_str());
  }
  return ok;
}

}  // namespace

bool ParallelSection(const Options& options, const std::filesystem::path& folder) {
  const std::vector<EstateFolder> estates = GenerateEstates(options, folder);
  bool ok = true;
  if (options.only != "wine") ok = NativeRuns(options, folder, estates);
  if (!options.windows_runner.empty()) ok = WineSection(options, folder, estates) && ok;
  return ok;
}

}  // namespace quorvik::bench
