// quorvik-bench: measures the counters, the project runs and the sort on
// generated corpora, and prints the figures beside their targets.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "bench/options.h"
#include "bench/sections.h"
#include "bench/timing.h"
#include "bench/work_folder.h"

#ifndef QUORVIK_BENCH_BUILD_TYPE
// Stands in when the build defines no type, so the heading below still compiles.
#define QUORVIK_BENCH_BUILD_TYPE "unknown"
#endif

namespace {

using quorvik::bench::Options;

// Runs the wanted sections in a fixed order and answers whether all that ran succeeded. Each call
// stands to the left of "&& ok", so a section still runs after an earlier one has failed; with ok
// first, the short circuit would skip it.
bool RunAll(const Options& options, const quorvik::bench::WorkFolder& folder) {
  std::printf(
      "quorvik-bench: %s corpora, %s build, timings are the best of %d after a warm-up read\n",
      options.quick ? "quick" : "full", QUORVIK_BENCH_BUILD_TYPE, options.repetitions);
  std::printf("Folder: %s (%s)\n", folder.path().string().c_str(),
              folder.kept() ? "kept" : "removed at the end");
  auto wanted = [&options](const char* name) {
    return options.only.empty() || options.only == name;
  };
  bool ok = true;
  if (wanted("throughput")) ok = quorvik::bench::ThroughputSection(options, folder.path()) && ok;
  // Tested before the section's name, so the skip is printed whichever section was asked for.
  if (options.skip_memory) {
    std::printf("\nMemory: skipped (--skip-memory)\n");
  } else if (wanted("memory")) {
    ok = quorvik::bench::MemorySection(options, folder.path()) && ok;
  }
  if (wanted("projects")) ok = quorvik::bench::ProjectSection(options, folder.path()) && ok;
  if (wanted("estate")) ok = quorvik::bench::EstateSection(options, folder.path()) && ok;
  // Under Wine is part of the parallel section, or the only part of it.
  if (wanted("parallel") || options.only == "wine") {
    ok = quorvik::bench::ParallelSection(options, folder.path()) && ok;
  }
  if (wanted("sort")) ok = quorvik::bench::SortSection(options) && ok;
  if (wanted("diff")) ok = quorvik::bench::DiffSection(options, folder.path()) && ok;
  if (wanted("diff-formats")) {
    ok = quorvik::bench::DiffFormatsSection(options, folder.path()) && ok;
  }
  return ok;
}

// Owns the work folder until it returns, so the folder outlives every section and the closing
// line. The result leaves the timed lambda through ok, because TimeOnce answers only the seconds.
int Run(const Options& options) {
  std::unique_ptr<quorvik::bench::WorkFolder> folder =
      options.dir.empty() ? std::make_unique<quorvik::bench::WorkFolder>()
                          : std::make_unique<quorvik::bench::WorkFolder>(options.dir);
  double seconds = 0;
  bool ok = false;
  seconds = quorvik::bench::TimeOnce([&] { ok = RunAll(options, *folder); });
  std::printf("\n%s in %.1f s\n", ok ? "Finished" : "Finished WITH PROBLEMS (see above)", seconds);
  return ok ? 0 : 1;
}

}  // namespace

// Exit status 0 means success, 1 a section with problems or an exception, and 2 a command line
// that was not understood.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    // Must come before ParseOptions, which knows no --child-count and would refuse it. The three
    // arguments after it go to CountInChild, whose answer becomes the exit status.
    if (arguments.size() == 4 && arguments[0] == "--child-count") {
      return quorvik::bench::CountInChild(arguments[1], arguments[2], arguments[3]);
    }
    std::optional<Options> options = quorvik::bench::ParseOptions(arguments);
    if (!options) {
      quorvik::bench::PrintUsage();
      return 2;
    }
    if (options->help) {
      quorvik::bench::PrintUsage();
      return 0;
    }
    return Run(*options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvik-bench: %s\n", error.what());
    return 1;
  }
}
