// The diffs the tests of the diff's page share, in the process and in the
// browser: the golden diff of the fixture estate's two releases, and the
// diffs of small reports made here.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "estate/data/data_report.h"
#include "estate/data/inventory.h"
#include "estate/diff/diff.h"

namespace quorvik::testing {

// A file of tests/golden/diff/.
inline std::string GoldenDiffFile(const std::string& name) {
  std::ifstream in(std::string(QUORVIK_SOURCE_DIR) + "/tests/golden/diff/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The golden diff: the saved inventories of the fixture estate's two
// releases, old to new or, reversed, new to old.
inline InventoryDiff GoldenDiff(bool reversed = false) {
  const Inventory old_inventory = ReadInventory(GoldenDiffFile("old.json"), "old.json");
  const Inventory new_inventory = ReadInventory(GoldenDiffFile("new.json"), "new.json");
  return reversed ? DiffInventories(new_inventory, old_inventory)
                  : DiffInventories(old_inventory, new_inventory);
}

// A module's tally of that many lines, all of other code.
inline ModuleTally Lines(std::int64_t total) {
  ModuleTally tally;
  tally.total = tally.misc = total;
  return tally;
}

// A counted module of so many lines.
inline DataModule Module(const std::string& file, std::int64_t lines,
                         const std::string& hash = "") {
  return {file, DataStatus::kCounted, Lines(lines), false, hash};
}

// A report of the projects, its unique totals theirs.
inline DataReport Report(std::vector<DataProject> projects) {
  DataReport report;
  report.version = "1.0";
  report.projects = std::move(projects);
  for (const DataProject& project : report.projects) {
    report.unique_totals.Add(ProjectTotals(project));
  }
  return report;
}

// A counted Visual Basic project below the root "r".
inline DataProject Project(const std::string& file, std::vector<DataModule> modules,
                           int group = -1) {
  return {file, Mode::kVisualBasic, group, DataStatus::kCounted, std::move(modules), "r"};
}

// Projects of one module each, the last changing the most: project p
// changes by p + 1 lines, up for an even p and down for an odd one.
inline InventoryDiff Growing(int projects) {
  std::vector<DataProject> before;
  std::vector<DataProject> after;
  for (int p = 0; p < projects; ++p) {
    const std::string name = "r/p" + std::to_string(p);
    const std::int64_t delta = p % 2 == 0 ? p + 1 : -(p + 1);
    before.push_back(Project(name + ".vbp", {Module(name + "/m.bas", 100)}));
    after.push_back(Project(name + ".vbp", {Module(name + "/m.bas", 100 + delta)}));
  }
  return DiffInventories(InventoryOf(Report(before), "old.json"),
                         InventoryOf(Report(after), "new.json"));
}

}  // namespace quorvik::testing
