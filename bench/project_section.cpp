/*
 * Generates a Visual Basic project group and a Developer Studio project, then times a run over the
 * whole project against counting the same sources one at a time. MeasureProject gathers the times
 * and the outcomes, and PrintProject turns them into one table row and a pass or fail. Both
 * projects are measured before the heading is printed, so the rows stand together under it. The
 * section fails on a bad outcome or on totals that differ between the two ways; a missed target
 * only changes the verdict in the row.
 */
#include <cstdio>
#include <string>

#include "bench/counting.h"
#include "bench/format.h"
#include "bench/plain_read.h"
#include "bench/project_corpus.h"
#include "bench/section_helpers.h"
#include "bench/sections.h"
#include "bench/timing.h"

namespace quorvik::bench {

namespace {

constexpr std::uint64_t kGroupSeed = 0x5647'0004;
constexpr std::uint64_t kDspSeed = 0x4453'0005;
// The whole run may take this many times as long as the one-by-one count: 2.2 s against 2.0 s
// gives 1.10 and is met, 2.4 s gives 1.20 and is not.
constexpr double kTarget = 1.15;

struct ProjectTimes {
  Samples whole;
  Samples single;
  // Each repetition overwrites the outcomes, so they end up describing the last run, while the
  // samples keep the time of every run.
  RunOutcome whole_outcome;
  RunOutcome single_outcome;
};

// The whole run and the one-by-one count take turns, so that both see the
// same state of the machine.
template <class WholeRun>
ProjectTimes MeasureProject(Language language, const ProjectCorpus& project,
                            const std::string& report, int repetitions, WholeRun whole_run) {
  ProjectTimes t;
  std::vector<std::string> windows = ToWindows(project.sources.files);
  std::string windows_report = WindowsPath(report);
  std::string windows_project = WindowsPath(project.project_file);
  PlainRead(project.sources.files);  // warms the page cache
  // At least one repetition is needed here, because Best() takes the smallest element and an empty
  // list has none.
  for (int i = 0; i < repetitions; ++i) {
    t.whole.seconds.push_back(
        TimeOnce([&] { t.whole_outcome = whole_run(windows_project, windows_report); }));
    t.single.seconds.push_back(
        TimeOnce([&] { t.single_outcome = CountOneByOne(language, windows, windows_report); }));
  }
  return t;
}

bool PrintProject(const char* name, const ProjectCorpus& project, const ProjectTimes& t) {
  double ratio = t.whole.Best() / t.single.Best();
  std::printf("  %-22s %6s %11s %10s s %10s s %7sx   within %.2fx: %s\n", name,
              Thousands(static_cast<std::int64_t>(project.sources.files.size())).c_str(),
              Thousands(project.sources.lines).c_str(), Fixed(t.whole.Best(), 3).c_str(),
              Fixed(t.single.Best(), 3).c_str(), Fixed(ratio, 3).c_str(), kTarget,
              Verdict(ratio <= kTarget));
  bool ok =
      Check("the whole run", t.whole_outcome) && Check("the one-by-one count", t.single_outcome);
  // Both ways cover the same sources, so modules and totals have to agree; otherwise the two times
  // measure different work and the ratio says nothing.
  if (t.whole_outcome.grand_total != t.single_outcome.grand_total ||
      t.whole_outcome.modules != t.single_outcome.modules) {
    std::printf("  PROBLEM: the whole run counted %s modules, total %s; one by one %s, total %s\n",
                Thousands(t.whole_outcome.modules).c_str(),
                Thousands(t.whole_outcome.grand_total).c_str(),
                Thousands(t.single_outcome.modules).c_str(),
                Thousands(t.single_outcome.grand_total).c_str());
    ok = false;
  }
  return ok;
}

}  // namespace

bool ProjectSection(const Options& options, const std::filesystem::path& folder) {
  const Sizes& s = options.sizes;
  ProjectCorpus group = GenerateVbGroup(folder / "group", s.group_projects, s.group_modules,
                                        s.group_module_lines, kGroupSeed);
  ProjectCorpus dsp = GenerateDsp(folder / "dsp", s.dsp_files, s.dsp_file_lines, kDspSeed);
  ProjectTimes group_t =
      MeasureProject(Language::kVisualBasic, group, (folder / "group.txt").string(),
                     options.repetitions, RunVbGroup);
  ProjectTimes dsp_t =
      MeasureProject(Language::kC, dsp, (folder / "dsp.txt").string(), options.repetitions, RunDsp);
  std::printf(
      "\nProject runs (best of %d)       files       lines  whole run  one by one    "
      "ratio\n",
      options.repetitions);
  std::string group_name = ".vbg " + std::to_string(s.group_projects) + " x " +
                           std::to_string(s.group_modules) + " modules";
  std::string dsp_name = ".dsp " + Thousands(s.dsp_files) + " sources";
  bool group_ok = PrintProject(group_name.c_str(), group, group_t);
  // The call stands left of && so that the second row is printed even when the first project
  // failed.
  return PrintProject(dsp_name.c_str(), dsp, dsp_t) && group_ok;
}

}  // namespace quorvik::bench
