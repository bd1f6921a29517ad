/*
 * Builds the table of changed files, one row for each file that ChangedFilesInOrder yields and in
 * that order. A row is an anchor, the name of the change and cells matched to the columns by
 * position. A side the file lacks leaves its path and counts blank, while the deltas are still
 * filled in.
 */
#include "estate/diff_page/files_table.h"

#include <optional>
#include <vector>

#include "estate/diff/file_text.h"
#include "estate/diff_page/styles.h"
#include "estate/html/markup.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// Code: the lines of no other category, as the modules table shows it.
constexpr std::size_t kCodeColumn = 1;
// Stops the build if the columns are reordered, which would otherwise put another category under
// the code headings.
static_assert(kCountColumns[kCodeColumn].name == "miscellaneous");

// A missing side, or one without counts, gives an empty cell rather than 0, so it is not mistaken
// for a file of no lines.
PageCell SideCount(const std::optional<FileSide>& side, std::size_t column) {
  return side && side->has_counts ? CountCell(side->counts.counts[column]) : PageCell{};
}

PageCell Delta(std::int64_t delta) { return {SignedThousands(delta), delta, {}}; }

// Apart from the rows of the other tables, which take their index.
std::string FileAnchor(std::size_t index) { return "file-" + std::to_string(index); }

}  // namespace

PageTable DiffFilesTable(const InventoryDiff& diff) {
  // The cells added below must keep this order and number.
  std::vector<PageColumn> columns{
      {"Change", CellKind::kLabel},     {"Old file", CellKind::kPath},
      {"New file", CellKind::kPath},    {"Alike", CellKind::kText},
      {"Old lines", CellKind::kNumber}, {"New lines", CellKind::kNumber},
      {"Delta", CellKind::kDelta},      {"Old code", CellKind::kNumber},
      {"New code", CellKind::kNumber},  {"Code delta", CellKind::kDelta}};
  PageTable table("files", "The files that changed, each once whatever projects list it", columns,
                  kChangeStates);
  for (const FileDiff* file : ChangedFilesInOrder(diff)) {
    // The place in diff.files, not the row's place in the table, so the pointers must lead into
    // that vector and not to copies. The file at index 2 is file-2 whichever row it lands in.
    const std::size_t index = static_cast<std::size_t>(file - diff.files.data());
    const std::string_view change = FileChangeName(file->change);
    table.Add({FileAnchor(index),
               change,
               {TextCell(change), TextCell(file->old_side ? AsUtf8(file->old_side->file) : ""),
                TextCell(file->new_side ? AsUtf8(file->new_side->file) : ""),
                TextCell(file->change == FileChange::kRenamed ? LikenessText(*file) : ""),
                SideCount(file->old_side, kTotalColumn), SideCount(file->new_side, kTotalColumn),
                Delta(file->delta.total()), SideCount(file->old_side, kCodeColumn),
                SideCount(file->new_side, kCodeColumn), Delta(file->delta.counts[kCodeColumn])}});
  }
  return table;
}

}  // namespace quorvik
