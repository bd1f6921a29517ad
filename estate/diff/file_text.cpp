// The diff's text of the files and of the estate's headline totals: what
// the text table (text.cpp) leads with.
#include "estate/diff/file_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace quorvik {

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string Signed(std::int64_t delta) {
  return delta > 0 ? "+" + std::to_string(delta) : std::to_string(delta);
}

namespace {

std::string TotalOf(const std::optional<FileSide>& side) {
  return side && side->has_counts ? std::to_string(side->counts.total()) : "";
}

// Where each change comes in the order: added first, as the modules come.
int Rank(FileChange change) {
  switch (change) {
    case FileChange::kAdded:
      return 0;
    case FileChange::kRemoved:
      return 1;
    case FileChange::kRenamed:
      return 2;
    case FileChange::kModified:
      return 3;
    case FileChange::kSame:
      break;
  }
  return 4;
}

}  // namespace

std::string Change(std::int64_t before, std::int64_t after) {
  return std::to_string(before) + " -> " + std::to_string(after) + " (" + Signed(after - before) +
         ")";
}

std::string HeadlineTotals(const InventoryDiff& diff) {
  return "lines (each file once) " +
         Change(diff.old_unique_totals.total(), diff.new_unique_totals.total()) +
         "; lines as listed " + Change(diff.old_totals.total(), diff.new_totals.total());
}

int SimilarityPercent(const FileDiff& file) {
  const int percent = static_cast<int>(std::floor(file.likeness * 100 + 1e-9));
  // A sketch holds a few of a file's lines: one line changed among many may
  // leave it as it was. Files whose bytes differ are not alike through and
  // through, whatever the estimate.
  return file.same_bytes ? percent : std::min(percent, 99);
}

std::string LikenessText(const FileDiff& file) {
  if (file.same_bytes) return "the same bytes";
  return std::to_string(SimilarityPercent(file)) + "% alike";
}

std::vector<const FileDiff*> ChangedFilesInOrder(const InventoryDiff& diff) {
  std::vector<const FileDiff*> changed;
  for (const FileDiff& file : diff.files) {
    if (file.change != FileChange::kSame) changed.push_back(&file);
  }
  auto order = [](const FileDiff* file) {
    return std::make_tuple(Rank(file->change), -std::llabs(file->delta.total()));
  };
  std::stable_sort(changed.begin(), changed.end(),
                   [&](const FileDiff* a, const FileDiff* b) { return order(a) < order(b); });
  return changed;
}

std::string FileTally(const FileSummary& files) {
  auto count = [&files](FileChange change) {
    return std::to_string(files[static_cast<std::size_t>(change)]);
  };
  return count(FileChange::kModified) + " modified, " + count(FileChange::kAdded) + " added, " +
         count(FileChange::kRemoved) + " removed, " + count(FileChange::kRenamed) + " renamed, " +
         count(FileChange::kSame) + " the same";
}

std::string FileRow(const FileDiff& file) {
  std::string row = Padded(TotalOf(file.old_side), kLinesWidth);
  row += Padded(TotalOf(file.new_side), kLinesWidth);
  row += Padded(Signed(file.delta.total()), kLinesWidth);
  std::string status(FileChangeName(file.change));
  status.resize(10, ' ');
  row += "    " + status;
  if (file.change == FileChange::kRenamed) {
    return row + file.old_side->file + " -> " + file.new_side->file + " (" + LikenessText(file) +
           ")";
  }
  return row + (file.new_side ? *file.new_side : *file.old_side).file;
}

std::string FileTableHead() {
  return Padded("Old", kLinesWidth) + Padded("New", kLinesWidth) + Padded("Delta", kLinesWidth) +
         "    File";
}

}  // namespace quorvik
