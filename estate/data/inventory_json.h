// An inventory as a JSON document (docs/quorvik-report.schema.json): the
// one pair of functions that writes it and reads it back.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "estate/data/inventory.h"
#include "estate/data/text_out.h"
#include "support/byte_source.h"

namespace quorvik {

// The document of layout kJsonSchemaVersion, piece by piece: the options,
// the projects with their modules and totals, the groups, the orphans,
// what the walk could not take, and the totals. The source and date are
// not written.
void WriteJson(const Inventory& inventory, const TextOut& out);

inline std::string JsonText(const Inventory& inventory) { return Whole(WriteJson, inventory); }

// Why a document is no inventory this version reads; what() names the
// source and what is wrong ("old.json: not JSON: at byte 812: ...").
class InventoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a JSON inventory of layout 1 (no schema_version) or 2. Everything
// is checked (the fields, their types, the statuses, that counts are there
// exactly when the status says counted, that every totals object adds up),
// so that a truncated or hand-edited document is refused whole: throws
// InventoryError.
Inventory ReadInventory(std::string_view text, const std::string& source);
// The same, of a file's bytes; a failed read throws FileError.
Inventory ReadInventory(ByteSource& bytes, const std::string& source);

}  // namespace quorvik
