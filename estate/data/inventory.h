// An inventory: what one count of an estate found, as a diff compares it.
// It is read from a saved JSON document (docs/quorvik-report.schema.json,
// layouts 1 and 2) or made from a run's data report, so that a diff need
// not care which of the two each side was.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "estate/data/data_report.h"
#include "support/byte_source.h"

namespace quorvik {

// What decides the counts: two inventories are comparable only when these
// are the same.
struct InventoryOptions {
  Inclusion inclusion;
  std::optional<Mode> mode;   // none: each file in its own kind's mode
  std::string configuration;  // empty: every configuration
  bool orphans = false;       // the files no project lists were looked for
  bool operator==(const InventoryOptions&) const = default;
};

struct InventoryModule {
  std::string file;  // as the inventory shows it
  DataStatus status = DataStatus::kCounted;
  CountTotals counts;        // zero when it has none; a C module's Visual Basic categories are zero
  std::string hash;          // 16 hex digits of its bytes; empty when not read or not recorded
  bool out_of_date = false;  // of Visual Basic 3.0 or earlier
  bool HasCounts() const { return status == DataStatus::kCounted || status == DataStatus::kOrphan; }
  bool operator==(const InventoryModule&) const = default;
};

struct InventoryProject {
  std::string file;  // empty: a module named on its own
  Mode mode = Mode::kVisualBasic;
  std::string group;  // the file of the group that lists it; empty for none
  DataStatus status = DataStatus::kCounted;
  std::string root;  // its input's root; empty when the inventory does not say
  std::vector<InventoryModule> modules;
  bool operator==(const InventoryProject&) const = default;
};

struct InventoryGroup {
  std::string file;
  Mode mode = Mode::kVisualBasic;
  DataStatus status = DataStatus::kCounted;
  bool operator==(const InventoryGroup&) const = default;
};

struct InventoryOrphan {
  Mode mode = Mode::kVisualBasic;
  std::string root;
  InventoryModule module;
  bool operator==(const InventoryOrphan&) const = default;
};

// What a walked folder held that the run could not take.
struct InventoryFailure {
  std::string file;
  std::string reason;
  bool operator==(const InventoryFailure&) const = default;
};

struct Inventory {
  std::string source;  // where it came from, for messages: a file's name
  int schema_version = kJsonSchemaVersion;
  std::string version;  // of the program that counted it
  InventoryOptions options;
  std::string hash_algorithm;  // empty when it records no hashes
  std::vector<InventoryProject> projects;
  std::vector<InventoryGroup> groups;
  std::vector<InventoryOrphan> orphans;
  std::vector<InventoryFailure> failures;
  CountTotals totals;         // every project's counted modules, a shared one once per project
  CountTotals unique_totals;  // each distinct module file once
  bool operator==(const Inventory&) const = default;
};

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

// The inventory of a run that has just been counted.
Inventory InventoryOf(const DataReport& report, const std::string& source);

// An option counted differently: its name and both values as a person
// reads them ("on", "off", "vb", "each file's own", "every one").
struct OptionDifference {
  std::string_view name;  // auto, blank, comments, mode, configuration, orphans
  std::string old_value;
  std::string new_value;
};

// Every option in which the two differ, in the order above; none when a
// diff of the two means something.
std::vector<OptionDifference> CompareOptions(const InventoryOptions& old_options,
                                             const InventoryOptions& new_options);

// The usage error for such differences, naming each option and its two
// values: "OLD and NEW were counted with different options: blank (off in
// OLD, on in NEW)".
std::string OptionsMismatchMessage(const std::vector<OptionDifference>& differences,
                                   std::string_view old_source, std::string_view new_source);

}  // namespace quorvik
