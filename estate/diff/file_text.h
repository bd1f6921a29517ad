// The words and rows the diff's reports give the files and the headline
// totals: each file once first, then the totals as listed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "estate/diff/diff.h"

namespace quorvik {

// The text's columns of lines, and their cells: a text padded on the left
// to the width, and a change with its sign ("+3", "-5", "0").
inline constexpr std::size_t kLinesWidth = 10;
std::string Padded(std::string text, std::size_t width);
std::string Signed(std::int64_t delta);

// "27 -> 22 (-5)".
std::string Change(std::int64_t before, std::int64_t after);

// The change of the total lines, each file once, then as listed:
// "lines (each file once) 27 -> 22 (-5); lines as listed 35 -> 31 (-4)".
std::string HeadlineTotals(const InventoryDiff& diff);

// How alike a renamed file's sides are, in percent, rounded down (so that
// a pair just at the line does not read as more), and 99 at most when the
// bytes differ: the data's similarity.
int SimilarityPercent(const FileDiff& file);

// The same in words: "the same bytes", or "97% alike".
std::string LikenessText(const FileDiff& file);

// The files that changed: added, removed, renamed, then modified; the
// largest change of total lines first within each, then the diff's order.
std::vector<const FileDiff*> ChangedFilesInOrder(const InventoryDiff& diff);

// "2 modified, 1 added, 0 removed, 1 renamed, 30 the same".
std::string FileTally(const FileSummary& files);

// A file's row of the text: its total lines old, new and the change, what
// became of it and its path (both, renamed, with how alike they are).
std::string FileRow(const FileDiff& file);
std::string FileTableHead();

}  // namespace quorvik
