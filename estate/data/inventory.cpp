#include "estate/data/inventory.h"

#include "support/content_hash.h"

namespace quorvik {
namespace {

// What the JSON writer shows of a module's counts: a C module has no
// Visual Basic categories, so they are zero here as when it is read back.
CountTotals CountsOf(const DataModule& module, Mode mode) {
  CountTotals counts;
  if (!module.HasCounts()) return counts;
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    if (mode == Mode::kVisualBasic || !kCountColumns[i].visual_basic_only) {
      counts.counts[i] = module.tally.*kCountColumns[i].count;
    }
  }
  return counts;
}

InventoryModule ModuleOf(const DataModule& module, Mode mode) {
  return {module.file, module.status, CountsOf(module, mode), module.hash, module.out_of_date};
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

std::string ModeText(const std::optional<Mode>& mode) {
  return mode ? std::string(ModeName(*mode)) : "each file's own";
}

std::string ConfigurationText(const std::string& configuration) {
  return configuration.empty() ? "every one" : "\"" + configuration + "\"";
}

}  // namespace

Inventory InventoryOf(const DataReport& report, const std::string& source) {
  Inventory inventory;
  inventory.source = source;
  inventory.version = report.version;
  // Orphans listed were looked for, as a saved document reads.
  inventory.options = {report.options, report.mode, report.configuration,
                       report.orphans_listed || !report.orphans.empty()};
  inventory.hash_algorithm = kContentHashName;
  for (const DataGroup& group : report.groups) {
    inventory.groups.push_back({group.file, group.mode, group.status});
  }
  for (const DataProject& project : report.projects) {
    InventoryProject& added = inventory.projects.emplace_back();
    added.file = project.file;
    added.mode = project.mode;
    if (project.group >= 0) added.group = report.groups[project.group].file;
    added.status = project.status;
    added.root = project.root;
    for (const DataModule& module : project.modules) {
      added.modules.push_back(ModuleOf(module, project.mode));
      if (module.HasCounts()) inventory.totals.Add(added.modules.back().counts);
    }
  }
  for (const DataOrphan& orphan : report.orphans) {
    inventory.orphans.push_back({orphan.mode, orphan.root, ModuleOf(orphan.module, orphan.mode)});
  }
  for (const DataFailure& failure : report.failures) {
    inventory.failures.push_back({failure.file, failure.reason});
  }
  inventory.unique_totals = report.unique_totals;
  return inventory;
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
