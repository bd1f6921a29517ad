// The counts of a run as data for spreadsheets and build servers: CSV, TSV
// and JSON, written from the same tallies the text report's module blocks
// show. Plain integers, UTF-8, LF line ends.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "count/module_tally.h"
#include "run/file_kinds.h"

namespace quorvik {

// What became of a module, project or group the run reached. An orphan is
// a module or source file below a walked folder that no project lists; a
// skipped project is one a solution lists that is not counted (another
// kind of project, or not built in the chosen configuration); an
// unresolved entry names its file through a macro that nothing defines.
enum class DataStatus { kCounted, kMissing, kFailed, kOrphan, kSkipped, kUnresolved };

std::string_view StatusName(DataStatus status);

// A count column of the data formats: its name and the tally's counter.
struct CountColumn {
  std::string_view name;
  std::int64_t ModuleTally::*count;
  bool visual_basic_only;  // empty on C rows and absent from C counts
};

inline constexpr std::array<CountColumn, 13> kCountColumns{{
    {"total", &ModuleTally::total, false},
    {"miscellaneous", &ModuleTally::misc, false},
    {"sub", &ModuleTally::subs, true},
    {"function", &ModuleTally::functions, true},
    {"property_let", &ModuleTally::property_lets, true},
    {"property_get", &ModuleTally::property_gets, true},
    {"property_set", &ModuleTally::property_sets, true},
    {"declare", &ModuleTally::declares, true},
    {"const", &ModuleTally::constants, true},
    {"type", &ModuleTally::types, true},
    {"auto", &ModuleTally::auto_generated, true},
    {"blank", &ModuleTally::blank, false},
    {"comment", &ModuleTally::comments, false},
}};

// Every category summed over a set of modules.
struct CountTotals {
  std::array<std::int64_t, kCountColumns.size()> counts{};
  void Add(const ModuleTally& tally);
  void Add(const CountTotals& other);
  bool operator==(const CountTotals&) const = default;
};

struct DataModule {
  std::string file;
  DataStatus status = DataStatus::kCounted;
  ModuleTally tally;         // what was counted; meaningless when missing or failed
  bool out_of_date = false;  // of Visual Basic 3.0 or earlier
  std::string hash;          // of its bytes (support/content_hash.h); empty when not read
  bool HasCounts() const { return status == DataStatus::kCounted || status == DataStatus::kOrphan; }
};

// A list of projects: a group, a workspace, a solution.
struct DataGroup {
  std::string file;
  Mode mode = Mode::kVisualBasic;
  DataStatus status = DataStatus::kCounted;
};

// A project or make file; file is empty for a module named on its own.
struct DataProject {
  std::string file;
  Mode mode = Mode::kVisualBasic;
  int group = -1;  // index into the groups, -1 for none
  DataStatus status = DataStatus::kCounted;
  std::vector<DataModule> modules;
  // The root of the input it was reached from (the named folder, or the
  // folder of a named file), shown as its paths are; empty when not known.
  std::string root;
};

struct DataOrphan {
  Mode mode = Mode::kVisualBasic;
  DataModule module;
  std::string root;  // as a project's
};

// Something below a walked folder that the run could not take: a folder
// that cannot be read, a name no Windows path can hold.
struct DataFailure {
  std::string file;
  std::string reason;
};

struct DataReport {
  std::string version;
  std::string date;  // the date line the reports were written with
  Inclusion options;
  std::optional<Mode> mode;     // --mode; none: each file's own
  std::string configuration;    // empty: every configuration
  bool orphans_listed = false;  // --orphans: the orphans were looked for
  std::vector<DataGroup> groups;
  std::vector<DataProject> projects;
  std::vector<DataOrphan> orphans;
  std::vector<DataFailure> failures;
  CountTotals unique_totals;  // each distinct module file once
};

// The sums of a project's counted modules.
CountTotals ProjectTotals(const DataProject& project);

// Where a writer puts its text, piece by piece, so that no whole document
// need be held.
using TextOut = std::function<void(std::string_view text)>;

// A format a run over an estate writes its data in: its name as --format
// takes it and its writer. The table of them is the commands'
// (estate/commands/output_formats.h).
struct OutputFormat {
  std::string_view name;         // as --format takes it
  std::string_view description;  // one line for the help
  // The writer of the whole output from the run's records, piece by
  // piece; none for the text, whose reports are written as the run goes.
  void (*write)(const DataReport& report, const TextOut& out) = nullptr;
  // It records each module's hash: the run hashes what it counts.
  bool hashes = false;
  bool IsText() const { return write == nullptr; }
};

// The header row and one row per module; a project or group that has no
// module rows gets one row of its own, with the module (and project)
// column empty. Orphans and what the walk could not take come last.
void WriteCsv(const DataReport& report, const TextOut& out);
void WriteTsv(const DataReport& report, const TextOut& out);
void WriteJson(const DataReport& report, const TextOut& out);

// The same, as one text.
std::string CsvReport(const DataReport& report);
std::string TsvReport(const DataReport& report);
// The inventory's layout is kJsonSchemaVersion: see
// docs/quorvik-report.schema.json.
std::string JsonReport(const DataReport& report);

// The layout JsonReport writes. A document without the field is of
// layout 1: no hashes, no roots, no mode.
inline constexpr int kJsonSchemaVersion = 2;

// One field: quoted (RFC 4180) when it holds a comma, a double quote, CR or
// LF, its quotes doubled; any other control character but the tab is
// shown as its picture (U+2400 and on), so that none reaches the file raw;
// and a
// field that a spreadsheet would take for a formula (it begins with "=",
// "+", "-", "@", a tab or CR) gets a leading "'".
std::string CsvField(std::string_view text);
// One field: backslash, tab, CR and LF written as \\, \t, \r and \n, any
// other control character as \xHH; reading the escapes back gives the
// text.
std::string TsvField(std::string_view text);

}  // namespace quorvik
