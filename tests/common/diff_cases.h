// The diffs the tests of the diff's page share, in the process and in the
// browser: the golden diff of the fixture estate's two releases, and the
// diffs of small inventories made here.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "estate/data/inventory.h"
#include "estate/data/inventory_json.h"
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

// The counts of a module of that many lines, all of other code.
inline CountTotals Lines(std::int64_t total) {
  CountTotals counts;
  counts.counts[0] = counts.counts[1] = total;  // the total, all miscellaneous
  return counts;
}

// A counted module of so many lines.
inline InventoryModule Module(const std::string& file, std::int64_t lines,
                              const std::string& hash = "") {
  return {file, EntryStatus::kCounted, Lines(lines), hash};
}

// An inventory of the projects, as the diff reads one from source: its
// unique totals theirs.
inline Inventory MadeInventory(std::vector<InventoryProject> projects, const std::string& source) {
  Inventory inventory;
  inventory.source = source;
  inventory.version = "1.0";
  inventory.projects = std::move(projects);
  inventory.unique_totals = EstateTotals(inventory);
  return inventory;
}

// A counted Visual Basic project below the root "r".
inline InventoryProject Project(const std::string& file, std::vector<InventoryModule> modules,
                                int group = -1) {
  return {file, Mode::kVisualBasic, group, EntryStatus::kCounted, "r", std::move(modules)};
}

// Projects of one module each, the last changing the most: project p
// changes by p + 1 lines, up for an even p and down for an odd one.
inline InventoryDiff Growing(int projects) {
  std::vector<InventoryProject> before;
  std::vector<InventoryProject> after;
  for (int p = 0; p < projects; ++p) {
    const std::string name = "r/p" + std::to_string(p);
    const std::int64_t delta = p % 2 == 0 ? p + 1 : -(p + 1);
    before.push_back(Project(name + ".vbp", {Module(name + "/m.bas", 100)}));
    after.push_back(Project(name + ".vbp", {Module(name + "/m.bas", 100 + delta)}));
  }
  return DiffInventories(MadeInventory(before, "old.json"), MadeInventory(after, "new.json"));
}

}  // namespace quorvik::testing
