// The diff's files for spreadsheets: --table files.
#include "estate/diff/file_text.h"
#include "estate/diff/report_tables.h"

namespace quorvik {
namespace {

std::string FileOf(const std::optional<FileSide>& side) { return side ? side->file : ""; }

std::string StatusOf(const std::optional<FileSide>& side) {
  return side ? std::string(StatusName(side->status)) : std::string();
}

std::string ListingsOf(const std::optional<FileSide>& side) {
  return side ? std::to_string(side->listings) : std::string();
}

// A side's count of a category: empty when the side has none, or when the
// category is not of its kind.
std::string CountOf(const std::optional<FileSide>& side, std::size_t category) {
  if (!side || !side->has_counts) return "";
  if (kCountColumns[category].visual_basic_only && side->mode != Mode::kVisualBasic) return "";
  return std::to_string(side->counts.counts[category]);
}

bool EitherIsVisualBasic(const FileDiff& file) {
  return (file.old_side && file.old_side->mode == Mode::kVisualBasic) ||
         (file.new_side && file.new_side->mode == Mode::kVisualBasic);
}

}  // namespace

std::vector<std::string> DiffFileColumns() {
  std::vector<std::string> names{"status", "old_file", "new_file", "similarity"};
  for (const CountColumn& column : kCountColumns) {
    for (std::string_view side : {"_old", "_new", "_delta"}) {
      names.push_back(std::string(column.name) + std::string(side));
    }
  }
  names.insert(names.end(), {"old_status", "new_status", "old_listings", "new_listings"});
  return names;
}

void DiffFileRows(const InventoryDiff& diff, DelimitedRows& rows) {
  for (const FileDiff& file : diff.files) {
    rows.Plain(FileChangeName(file.change));
    rows.Text(FileOf(file.old_side)).Text(FileOf(file.new_side));
    if (file.change == FileChange::kRenamed) {
      rows.Number(SimilarityPercent(file));
    } else {
      rows.Empty();
    }
    const bool visual_basic = EitherIsVisualBasic(file);
    for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
      rows.Plain(CountOf(file.old_side, i)).Plain(CountOf(file.new_side, i));
      if (visual_basic || !kCountColumns[i].visual_basic_only) {
        rows.Number(file.delta.counts[i]);
      } else {
        rows.Empty();
      }
    }
    rows.Plain(StatusOf(file.old_side)).Plain(StatusOf(file.new_side));
    rows.Plain(ListingsOf(file.old_side)).Plain(ListingsOf(file.new_side));
    rows.EndRow();
  }
}

}  // namespace quorvik
