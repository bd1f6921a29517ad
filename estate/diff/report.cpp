// The diff's rows for spreadsheets.
#include "estate/diff/report.h"

#include <array>

namespace quorvik {
namespace {

std::string ProjectOf(const std::optional<ModuleSide>& side) {
  return side ? side->project : std::string();
}

std::string FileOf(const std::optional<ModuleSide>& side) {
  return side ? side->file : std::string();
}

std::string StatusOf(const std::optional<ModuleSide>& side) {
  return side ? std::string(StatusName(side->status)) : std::string();
}

// A side's count of a category: empty when the side has none.
std::string CountOf(const std::optional<ModuleSide>& side, std::size_t category) {
  if (!side || !side->has_counts) return "";
  if (kCountColumns[category].visual_basic_only && side->mode != Mode::kVisualBasic) return "";
  return std::to_string(side->counts.counts[category]);
}

bool EitherIsVisualBasic(const ModuleDiff& module) {
  return (module.old_side && module.old_side->mode == Mode::kVisualBasic) ||
         (module.new_side && module.new_side->mode == Mode::kVisualBasic);
}

std::string Joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::string_view name : names) {
    if (!text.empty()) text += ';';
    text += name;
  }
  return text;
}

template <class Field>
std::string DelimitedDiff(const InventoryDiff& diff, char delimiter, Field field) {
  std::string text = DiffCsvHeader();
  if (delimiter != ',') {
    for (char& c : text) c = c == ',' ? delimiter : c;
  }
  text += '\n';
  for (const ModuleDiff& module : diff.modules) {
    text += ChangeName(module.change);
    for (const std::string& part : {ProjectOf(module.old_side), ProjectOf(module.new_side),
                                    FileOf(module.old_side), FileOf(module.new_side)}) {
      text += delimiter;
      text += field(part);
    }
    const bool visual_basic = EitherIsVisualBasic(module);
    for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
      text += delimiter;
      text += CountOf(module.old_side, i);
      text += delimiter;
      text += CountOf(module.new_side, i);
      text += delimiter;
      if (visual_basic || !kCountColumns[i].visual_basic_only) {
        text += std::to_string(module.delta.counts[i]);
      }
    }
    for (const std::string& part : {StatusOf(module.old_side), StatusOf(module.new_side),
                                    Joined(MembershipNames(module.membership))}) {
      text += delimiter;
      text += field(part);
    }
    text += '\n';
  }
  return text;
}

}  // namespace

std::string DiffCsvHeader() {
  std::string text = "status,old_project,new_project,old_module,new_module";
  for (const CountColumn& column : kCountColumns) {
    for (std::string_view side : {"_old", "_new", "_delta"}) {
      text += ',';
      text += column.name;
      text += side;
    }
  }
  return text + ",old_status,new_status,membership";
}

std::string DiffCsv(const InventoryDiff& diff) { return DelimitedDiff(diff, ',', CsvField); }

std::string DiffTsv(const InventoryDiff& diff) { return DelimitedDiff(diff, '\t', TsvField); }

}  // namespace quorvik
