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

}  // namespace

// The header must match DiffFileRows cell for cell: four leading columns, three for each count
// column (old, new, delta), then four closing ones.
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
    // Only a rename has a likeness worth showing; the others get an empty cell rather than a 0,
    // which also keeps the columns after it in place.
    if (file.change == FileChange::kRenamed) {
      rows.Number(SimilarityPercent(file));
    } else {
      rows.Empty();
    }
    AddSideCounts(file, rows);
    // An added file has no old side and a removed one no new side; their cells are then empty
    // strings, so each row keeps its width.
    rows.Plain(StatusOf(file.old_side)).Plain(StatusOf(file.new_side));
    rows.Plain(ListingsOf(file.old_side)).Plain(ListingsOf(file.new_side));
    rows.EndRow();
  }
}

}  // namespace quorvik
