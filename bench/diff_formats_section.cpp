// The diff of two generated inventories: an estate of 100,000 modules in
// 1,000 projects, and a release of it in which about one module in ten
// changed (modified, added, removed, renamed or moved between projects)
// and a few projects came and went. Times the pairing and each of the
// diff's formats; the page must be written in well under a second.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/format.h"
#include "bench/rng.h"
#include "bench/section_helpers.h"
#include "bench/sections.h"
#include "bench/timing.h"
#include "estate/commands/output_formats.h"
#include "estate/data/inventory.h"
#include "estate/diff/diff.h"
#include "estate/diff/report.h"
#include "support/content_hash.h"

namespace quorvik::bench {
namespace {

constexpr std::uint64_t kDiffSeed = 0x4449'4646;
constexpr double kPageTarget = 1.0;  // seconds to write the page
constexpr int kModulesPerProject = 100;
constexpr int kProjectsPerGroup = 20;

struct DiffCorpus {
  Inventory before;
  Inventory after;
};

CountTotals Counts(std::int64_t lines) {
  ModuleTally tally;
  tally.total = lines;
  tally.misc = lines * 3 / 5;
  tally.subs = lines - tally.misc;
  return CountsOf(tally, Mode::kVisualBasic);
}

InventoryModule Module(const std::string& file, std::int64_t lines, std::uint64_t hash) {
  return {file, EntryStatus::kCounted, Counts(lines), FormatContentHash(hash)};
}

// The inventory as the diff reads it from the file of that name.
Inventory Finish(Inventory inventory, std::string source) {
  inventory.unique_totals = EstateTotals(inventory);
  inventory.source = std::move(source);
  inventory.hash_algorithm = std::string(kContentHashName);
  return inventory;
}

std::string ProjectFile(int project) {
  return "estate/g" + std::to_string(project / kProjectsPerGroup) + "/P" + std::to_string(project) +
         "/P" + std::to_string(project) + ".vbp";
}

// The release: what becomes of each module, drawn from a fixed seed.
void Release(Rng& rng, const InventoryModule& module, std::vector<InventoryModule>& here,
             std::vector<InventoryModule>& next) {
  const std::string folder = module.file.substr(0, module.file.rfind('/') + 1);
  const std::size_t roll = rng.Below(100);
  if (roll < 4) {  // modified
    const std::int64_t lines = module.counts.total() + rng.Between(-40, 120);
    here.push_back(Module(module.file, std::max<std::int64_t>(lines, 1), rng.Next()));
  } else if (roll < 6) {  // removed
  } else if (roll < 7) {  // renamed: the same bytes under a new name
    InventoryModule renamed = module;
    renamed.file = folder + "r" + module.file.substr(folder.size());
    here.push_back(renamed);
  } else if (roll < 8) {  // moved to the next project
    next.push_back(module);
  } else {
    here.push_back(module);
    if (roll < 10)
      here.push_back(Module(folder + "n" + std::to_string(rng.Next() % 100000) + ".bas",
                            rng.Between(10, 400), rng.Next()));
  }
}

DiffCorpus MakeCorpus(int projects) {
  Rng rng(kDiffSeed);
  Inventory before;
  before.version = "bench";
  for (int g = 0; g < (projects + kProjectsPerGroup - 1) / kProjectsPerGroup; ++g) {
    before.groups.push_back(
        {"estate/g" + std::to_string(g) + ".vbg", Mode::kVisualBasic, EntryStatus::kCounted});
  }
  Inventory after = before;
  std::vector<std::vector<InventoryModule>> released(projects + 1);
  for (int p = 0; p < projects; ++p) {
    const std::string folder = ProjectFile(p).substr(0, ProjectFile(p).rfind('/') + 1);
    InventoryProject project{ProjectFile(p), Mode::kVisualBasic, p / kProjectsPerGroup,
                             EntryStatus::kCounted, "estate"};
    for (int m = 0; m < kModulesPerProject; ++m) {
      project.modules.push_back(
          Module(folder + "m" + std::to_string(m) + ".bas", rng.Between(20, 2000), rng.Next()));
      Release(rng, project.modules.back(), released[p], released[(p + 1) % projects]);
    }
    before.projects.push_back(std::move(project));
  }
  // One project in a hundred goes, and as many new ones come.
  for (int p = 0; p < projects; ++p) {
    InventoryProject project = before.projects[p];
    project.modules = std::move(released[p]);
    if (p % 100 == 99) {
      project.file = ProjectFile(projects + p);
      project.group = -1;
    }
    after.projects.push_back(std::move(project));
  }
  return {Finish(std::move(before), "old.json"), Finish(std::move(after), "new.json")};
}

std::size_t ModulesOf(const Inventory& inventory) {
  std::size_t modules = 0;
  for (const InventoryProject& project : inventory.projects) modules += project.modules.size();
  return modules;
}

}  // namespace

bool DiffFormatsSection(const Options& options, const std::filesystem::path& folder) {
  const int projects = options.quick ? 50 : 1000;
  DiffCorpus corpus;
  const double generated = TimeOnce([&] { corpus = MakeCorpus(projects); });
  InventoryDiff diff;
  const Samples pairing = TimeRepeated(
      options.repetitions, [&] { diff = DiffInventories(corpus.before, corpus.after); });
  const DiffSummary summary = Summarize(diff);
  const std::int64_t same = summary.modules[static_cast<std::size_t>(ModuleChange::kSame)];
  std::printf(
      "\nDiff of two inventories (best of %d): %s and %s modules in %d projects, %s of the %s "
      "paired changed (generated in %s s)\n",
      options.repetitions, Thousands(static_cast<std::int64_t>(ModulesOf(corpus.before))).c_str(),
      Thousands(static_cast<std::int64_t>(ModulesOf(corpus.after))).c_str(), projects,
      Thousands(static_cast<std::int64_t>(diff.modules.size()) - same).c_str(),
      Thousands(static_cast<std::int64_t>(diff.modules.size())).c_str(),
      Fixed(generated, 1).c_str());
  std::printf("  %-6s %10s s\n", "pair", Fixed(pairing.Best(), 3).c_str());
  bool ok = true;
  for (const DiffFormat& format : DiffFormats()) {
    std::string text;
    const Samples written = TimeRepeated(options.repetitions, [&] { text = format.write(diff); });
    const std::string name(format.name);
    std::printf("  %-6s %10s s   %8s MB", name.c_str(), Fixed(written.Best(), 3).c_str(),
                Fixed(Megabytes(static_cast<std::int64_t>(text.size())), 1).c_str());
    if (name == "html") {
      std::printf("   under %.1f s: %s", kPageTarget, Verdict(written.Best() < kPageTarget));
    }
    std::printf("\n");
    if (text.empty()) {
      std::printf("  PROBLEM: %s wrote nothing\n", name.c_str());
      ok = false;
    }
    // The page and its JSON stay in a kept folder, to be opened in a browser.
    if (name == "html" || name == "json") std::ofstream(folder / ("diff." + name)) << text;
  }
  return ok;
}

}  // namespace quorvik::bench
