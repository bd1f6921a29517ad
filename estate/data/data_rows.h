// The counts of a run as rows for spreadsheets, CSV or TSV: the header row
// and one row per module; a project or group that has no module rows gets
// one row of its own, with the module (and project) column empty. Orphans
// and what the walk could not take come last. Plain integers, UTF-8, LF
// line ends.
#pragma once

#include <string>
#include <string_view>

#include "estate/data/delimited.h"
#include "estate/data/inventory.h"
#include "estate/data/text_out.h"

namespace quorvik {

void WriteCsv(const Inventory& inventory, const TextOut& out);

// The columns of a module row after its counts, in this order. A listed
// module's first_listing is 1 on the first row of its file and 0 on the
// rows that list it again, so that the rows with 1 add up to the totals
// with each file once; it is empty on the rows of orphans, of units
// without modules and of what the walk could not take.
inline constexpr std::string_view kModuleNoteColumns[] = {"reason", "language", "from", "generated",
                                                          "first_listing"};

// The module rows alone, after the header the caller writes.
void WriteModuleRows(const Inventory& inventory, DelimitedRows& rows);
void WriteTsv(const Inventory& inventory, const TextOut& out);

// The same, as one text.
inline std::string CsvText(const Inventory& inventory) { return Whole(WriteCsv, inventory); }
inline std::string TsvText(const Inventory& inventory) { return Whole(WriteTsv, inventory); }

}  // namespace quorvik
