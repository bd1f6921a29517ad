/*
 * Holds the sums, marks and wordings that readers of an inventory share. The sums build on each
 * other: CountsOf fills a module's counts in the order of kCountColumns, ProjectTotals adds up the
 * modules and EstateTotals the projects. CompareOptions lists how two runs' options differ, and
 * OptionsMismatchMessage turns that list into a sentence. Only MarkListings changes the inventory
 * it is given.
 */
#include "estate/data/inventory.h"

#include <unordered_set>

namespace quorvik {
namespace {

std::string OnOff(bool on) { return on ? "on" : "off"; }

std::string ModeText(const std::optional<Mode>& mode) {
  return mode ? std::string(ModeName(*mode)) : "each file's own";
}

std::string ConfigurationText(const std::string& configuration) {
  return configuration.empty() ? "every one" : "\"" + configuration + "\"";
}

}  // namespace

// The index also fits CountTotals::counts, which has the same order: "blank" gives 11.
int CategoryOf(std::string_view name) {
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    if (kCountColumns[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void CountTotals::Add(const CountTotals& other) {
  for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += other.counts[i];
}

CountTotals CountsOf(const ModuleTally& tally, Mode mode) {
  CountTotals counts;
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    if (mode == Mode::kVisualBasic || !kCountColumns[i].visual_basic_only) {
      // The column holds a pointer to a member, which picks the counter out of this tally. A
      // column that is passed over keeps the zero it began with.
      counts.counts[i] = tally.*kCountColumns[i].count;
    }
  }
  return counts;
}

const std::string& GroupFileOf(const Inventory& inventory, const InventoryProject& project) {
  // The empty string is static because a reference to it is returned and must outlive the call.
  static const std::string kNone;
  return project.group >= 0 ? inventory.groups[project.group].file : kNone;
}

CountTotals ProjectTotals(const InventoryProject& project) {
  CountTotals totals;
  for (const InventoryModule& module : project.modules) {
    if (module.HasCounts()) totals.Add(module.counts);
  }
  return totals;
}

CountTotals EstateTotals(const Inventory& inventory) {
  CountTotals totals;
  for (const InventoryProject& project : inventory.projects) totals.Add(ProjectTotals(project));
  return totals;
}

std::string ViaText(const std::vector<DependencyVia>& via, std::string_view separator) {
  std::string text;
  for (DependencyVia where : via) {
    if (!text.empty()) text += separator;
    text += kViaNames(where);
  }
  return text;
}

void MarkListings(Inventory& inventory) {
  // The sets hold views of the modules' own file strings, so the loop must not change those
  // strings or add or remove modules.
  std::unordered_set<std::string_view> counted;
  std::unordered_set<std::string_view> listed;
  for (InventoryProject& project : inventory.projects) {
    for (InventoryModule& module : project.modules) {
      // A counted listing is first unless a counted one came before it; any other is first only
      // when the file was not listed at all. A file listed as missing, counted and counted again
      // is marked false, false, true.
      const bool first = module.status == EntryStatus::kCounted ? counted.insert(module.file).second
                                                                : !listed.contains(module.file);
      // Must follow the test above, or a listing that is not counted would find itself and never
      // be first.
      listed.insert(module.file);
      module.listed_before = !first;
    }
  }
}

std::vector<OptionDifference> CompareOptions(const InventoryOptions& old_options,
                                             const InventoryOptions& new_options) {
  std::vector<OptionDifference> differences;
  auto flag = [&](std::string_view name, bool Inclusion::*field) {
    const bool before = old_options.inclusion.*field;
    const bool after = new_options.inclusion.*field;
    if (before != after) differences.push_back({name, OnOff(before), OnOff(after)});
  };
  flag("auto", &Inclusion::auto_generated);
  flag("blank", &Inclusion::blank);
  flag("comments", &Inclusion::comments);
  // An unset mode differs from a set one, even if every file happened to be of that mode.
  if (old_options.mode != new_options.mode) {
    differences.push_back({"mode", ModeText(old_options.mode), ModeText(new_options.mode)});
  }
  if (old_options.configuration != new_options.configuration) {
    differences.push_back({"configuration", ConfigurationText(old_options.configuration),
                           ConfigurationText(new_options.configuration)});
  }
  if (old_options.orphans != new_options.orphans) {
    differences.push_back({"orphans", OnOff(old_options.orphans), OnOff(new_options.orphans)});
  }
  return differences;
}

// Expects at least one difference; with none, the text would end after the colon.
std::string OptionsMismatchMessage(const std::vector<OptionDifference>& differences,
                                   std::string_view old_source, std::string_view new_source) {
  std::string text = std::string(old_source) + " and " + std::string(new_source) +
                     " were counted with different options: ";
  for (std::size_t i = 0; i < differences.size(); ++i) {
    const OptionDifference& difference = differences[i];
    if (i > 0) text += "; ";
    text += std::string(difference.name) + " (" + difference.old_value + " in " +
            std::string(old_source) + ", " + difference.new_value + " in " +
            std::string(new_source) + ")";
  }
  return text;
}

}  // namespace quorvik
