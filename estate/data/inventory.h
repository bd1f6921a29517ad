// An inventory: what one count of an estate found, the one model of it.
// A run over an estate makes it from what it counted; a saved JSON
// document (docs/quorvik-report.schema.json, layouts 1 to 3) reads back
// into it; the data formats, the pages and the diff all read it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "count/module_tally.h"
#include "count/module_uses.h"
#include "projects/project_facts.h"
#include "run/file_kinds.h"
#include "support/enum_names.h"

namespace quorvik {

// What became of a module, project or group the run reached. An orphan is
// a module or source file below a walked folder that no project lists; a
// skipped project is one a solution lists that is not counted (another
// kind of project, or not built in the chosen configuration); an
// unresolved entry names its file through a macro that nothing defines.
// An excluded module or project is one an --exclude pattern passes over
// where it is listed; a generated module is one the build makes (a MIDL
// output, a file below the intermediate or output folder) that is not
// there before a build. Neither is read, and neither is missing.
enum class EntryStatus {
  kCounted,
  kMissing,
  kFailed,
  kOrphan,
  kSkipped,
  kUnresolved,
  kExcluded,
  kGenerated
};

inline constexpr EnumNames<EntryStatus, 8> kStatusNames{
    {"counted", "missing", "failed", "orphan", "skipped", "unresolved", "excluded", "generated"}};

inline std::string_view StatusName(EntryStatus status) { return kStatusNames(status); }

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

// Where the total is among the count columns.
inline constexpr std::size_t kTotalColumn = 0;
static_assert(kCountColumns[kTotalColumn].name == "total");

// The category of that name, as kCountColumns orders them; -1 for none.
int CategoryOf(std::string_view name);

// Every category of a module, or summed over a set of modules.
struct CountTotals {
  std::array<std::int64_t, kCountColumns.size()> counts{};
  std::int64_t total() const { return counts[kTotalColumn]; }
  void Add(const CountTotals& other);
  bool operator==(const CountTotals&) const = default;
};

// A tally's counts as the data shows them: a C module has no Visual Basic
// categories, so they are zero.
CountTotals CountsOf(const ModuleTally& tally, Mode mode);

// The reasons the data gives for an entry that is not counted: short
// lower-case phrases, or the --exclude pattern that passed over it.
inline constexpr std::string_view kReasonConfiguration = "configuration";
inline constexpr std::string_view kReasonGenerated = "generated";
inline constexpr std::string_view kReasonExcluded = "excluded";
inline constexpr std::string_view kReasonFileNotFound = "file not found";
inline constexpr std::string_view kReasonFolderNotFound = "folder not found";
inline constexpr std::string_view kReasonOtherLanguage = "other language";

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
  EntryStatus status = EntryStatus::kCounted;
  CountTotals counts;        // zero when it has none
  std::string hash;          // 16 hex digits of its bytes; empty when not read or not recorded
  bool out_of_date = false;  // of Visual Basic 3.0 or earlier
  // Why it is not counted (excluded, generated); empty for none.
  std::string reason;
  // What the build makes it from: the .idl shown as the module is, or the
  // macro its path begins with ("$(IntDir)"); empty for a file no build
  // makes.
  std::string from;
  // A file the build makes that was there, and is counted.
  bool generated = false;
  // An earlier listing of the run had this file already: the totals with
  // each file once leave it out. Orphans are listed by no project and are
  // never listed before.
  bool listed_before = false;
  // What a Visual Basic module uses: the controls of its designer block by
  // class, and the functions of DLLs it declares, in the module's order.
  std::vector<ControlCount> controls;
  std::vector<DeclaredFunction> declares;
  // The sketch of its lines (support/line_sketch.h), ascending, recorded
  // with the hash; empty when none, or when no line is sketched.
  std::vector<std::uint64_t> sketch;
  bool HasCounts() const {
    return status == EntryStatus::kCounted || status == EntryStatus::kOrphan;
  }
  bool operator==(const InventoryModule&) const = default;
};

// A list of projects: a group, a workspace, a solution.
struct InventoryGroup {
  std::string file;
  Mode mode = Mode::kVisualBasic;
  EntryStatus status = EntryStatus::kCounted;
  std::string reason;  // why it is not counted; empty for none
  bool operator==(const InventoryGroup&) const = default;
};

// Where a dependency of one project on another was found: the solution
// or workspace that lists them, or the project file itself.
enum class DependencyVia { kSolution, kProject, kWorkspace };

inline constexpr EnumNames<DependencyVia, 3> kViaNames{{"solution", "project", "workspace"}};

// Where a dependency was found, as words joined by the separator
// ("solution;project").
std::string ViaText(const std::vector<DependencyVia>& via, std::string_view separator);

// A component a Visual Basic project uses: its own Object line's, or a
// form's that the project file does not name (such a project does not
// build).
struct InventoryComponent {
  std::string guid;
  std::string version;
  std::string file;  // as written
  bool in_project = true;
  bool operator==(const InventoryComponent&) const = default;
};

// A project file a project depends on, shown as the inventory shows files.
struct InventoryDependency {
  std::string project;
  std::vector<DependencyVia> via;  // each once, in the order of DependencyVia
  // No project of this inventory that was read: a file no list or walk of
  // the run reached, or a listed project that is missing or skipped.
  bool outside = false;
  bool operator==(const InventoryDependency&) const = default;
};

// A project or make file; file is empty for the modules named on their own.
struct InventoryProject {
  std::string file;
  Mode mode = Mode::kVisualBasic;
  int group = -1;  // the index of the group that lists it; -1 for none
  EntryStatus status = EntryStatus::kCounted;
  // The root of the input it was reached from (the named folder, or the
  // folder of a named file), shown as its paths are; empty when not known.
  std::string root;
  std::vector<InventoryModule> modules;
  // Why it is not counted (skipped for the configuration, excluded); empty
  // for none.
  std::string reason;
  // A project of a solution that holds no C or C++ ("C#", "web site"...):
  // it is of neither kind, its mode meaning nothing; empty for a project of
  // Visual Basic, C or C++.
  std::string language;
  bool HasKind() const { return language.empty(); }
  // What its file says beside its modules, each list in the file's order:
  // its type as written (empty when it names none), the type libraries it
  // references, the components it and its modules use, the project files it
  // depends on, the libraries it links.
  std::string type;
  std::vector<TypeLibraryReference> references;
  std::vector<InventoryComponent> components;
  std::vector<InventoryDependency> depends_on;
  std::vector<std::string> libraries;
  bool operator==(const InventoryProject&) const = default;
};

struct InventoryOrphan {
  Mode mode = Mode::kVisualBasic;
  std::string root;  // as a project's
  InventoryModule module;
  bool operator==(const InventoryOrphan&) const = default;
};

// Something below a walked folder that the run could not take: a folder
// that cannot be read, a name no Windows path can hold.
struct InventoryFailure {
  std::string file;
  std::string reason;
  bool operator==(const InventoryFailure&) const = default;
};

// The layout the JSON writer writes. A document without the field is of
// layout 1: no hashes, no roots, no mode; layout 2 has no excluded or
// generated entries, no reasons and no languages, and says nothing of what
// the estate depends on.
inline constexpr int kJsonSchemaVersion = 3;

// The first layout that says what the projects and modules depend on.
inline constexpr int kDependenciesLayout = 3;

// The first layout that marks the listings of a file after its first.
inline constexpr int kListingsLayout = 3;

struct Inventory {
  std::string source;  // where it came from, for messages: a file's name
  int schema_version = kJsonSchemaVersion;
  std::string version;  // of the program that counted it
  std::string date;     // the date line the reports were written with; empty when not known
  InventoryOptions options;
  std::string hash_algorithm;  // empty when it records no hashes
  std::vector<InventoryGroup> groups;
  std::vector<InventoryProject> projects;
  std::vector<InventoryOrphan> orphans;
  std::vector<InventoryFailure> failures;
  CountTotals unique_totals;  // each distinct module file once
  bool operator==(const Inventory&) const = default;
};

// The file of the group that lists the project; empty for none.
const std::string& GroupFileOf(const Inventory& inventory, const InventoryProject& project);

// The sums of a project's counted modules.
CountTotals ProjectTotals(const InventoryProject& project);
// Every project's counted modules, a shared one once per project.
CountTotals EstateTotals(const Inventory& inventory);

// Marks the listings of each module file after its first, a file known by
// its path as the inventory shows it; of a file counted somewhere, the first
// counted listing is its first. A run marks them by the files themselves,
// however spelt; a document of layout 1 or 2, which does not say, is marked
// so when read.
void MarkListings(Inventory& inventory);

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
