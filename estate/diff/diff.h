// What changed between two inventories of an estate: which modules were
// added, removed, modified, renamed or moved between projects, which went
// missing or became orphans, and what that did to each project's, group's
// and the estate's counts.
//
// A module, for the diff, is a module in a project: the pair of the
// project's key and the module's key, each its path relative to the root
// of the input it was reached from (diff_keys.h). A module that several
// projects list is one module per project, as the totals count it; the
// modules named on their own are the modules of one project with no file,
// and the orphans those of one more, the orphans. Keys that an inventory
// holds twice (two inputs whose roots give the same relative paths) pair in
// the order the inventory lists them.
//
// Modules are paired in four steps, each on what the steps before left:
//  1. the same project key and module key: same or modified;
//  2. the same module key in another project: moved (a shared module that
//     left one project and joined another; a project's module that became
//     an orphan, or an orphan that a project took up); several on a side
//     pair in the order of their project keys;
//  3. renamed: the module's path is gone from the new inventory (no module
//     of it is found there, though projects may still name it, missing),
//     and a path that the old one did not find holds a file of the same
//     hash. Each old
//     path pairs with one new path at most and each new path with one old
//     path: of several of the same hash, those of the same file name pair
//     first (a folder moved), then those in the same folder (a file
//     renamed in place), then in the order of their keys. A hash appears
//     only when both inventories record hashes; the hash of an empty file
//     is no evidence of a rename. The modules of the two paths then pair
//     project by project, the same project first;
//  4. what is left is removed (old) or added (new).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estate/data/inventory.h"
#include "estate/diff/files.h"
#include "support/enum_names.h"

namespace quorvik {

// What became of a module.
enum class ModuleChange { kSame, kModified, kAdded, kRemoved, kRenamed, kMoved };

inline constexpr EnumNames<ModuleChange, 6> kModuleChangeNames{
    {"same", "modified", "added", "removed", "renamed", "moved"}};
inline constexpr std::array kModuleChanges = kModuleChangeNames.Values();

inline std::string_view ChangeName(ModuleChange change) { return kModuleChangeNames(change); }

// Whether a module is found and which project lists it changed, beside what
// became of its content: a module may be modified and have become missing.
// Missing covers an entry no macro resolves.
struct Membership {
  bool became_missing = false;
  bool no_longer_missing = false;
  bool became_orphan = false;
  bool no_longer_orphan = false;
  bool Any() const {
    return became_missing || no_longer_missing || became_orphan || no_longer_orphan;
  }
};

inline constexpr std::array<std::string_view, 4> kMembershipNames{
    "became_missing", "no_longer_missing", "became_orphan", "no_longer_orphan"};

// The same changes as a person reads them.
inline constexpr std::array<std::string_view, kMembershipNames.size()> kMembershipWords{
    "became missing", "no longer missing", "became an orphan", "no longer an orphan"};

// The names of kMembershipNames that hold, in that order.
std::vector<std::string_view> MembershipNames(const Membership& membership);

// A class of control whose count on a module changed; 0 on a side that
// has none.
struct ControlChange {
  std::string control_class;
  std::int64_t old_count = 0;
  std::int64_t new_count = 0;
  bool operator==(const ControlChange&) const = default;
};

// What a module uses that one side has and the other has not: its
// Declare statements (each statement as found, so a function declared
// twice counts twice) and the classes of control whose counts changed.
struct UsesChange {
  std::vector<DeclaredFunction> declares_added;
  std::vector<DeclaredFunction> declares_removed;
  std::vector<ControlChange> controls;
  bool Any() const {
    return !declares_added.empty() || !declares_removed.empty() || !controls.empty();
  }
};

// What a project's file says that one side has and the other has not: a
// type library or component by its class id and version, a library by its
// name, a dependency by the project file it leads to (its path below the
// project's root).
struct FactsChange {
  std::vector<TypeLibraryReference> references_added;
  std::vector<TypeLibraryReference> references_removed;
  std::vector<InventoryComponent> components_added;
  std::vector<InventoryComponent> components_removed;
  std::vector<std::string> libraries_added;
  std::vector<std::string> libraries_removed;
  std::vector<InventoryDependency> dependencies_added;
  std::vector<InventoryDependency> dependencies_removed;
  bool Any() const {
    return !references_added.empty() || !references_removed.empty() || !components_added.empty() ||
           !components_removed.empty() || !libraries_added.empty() || !libraries_removed.empty() ||
           !dependencies_added.empty() || !dependencies_removed.empty();
  }
};

// A module as one inventory shows it.
struct ModuleSide {
  std::string project;  // the project's file; empty for a module named on its own or an orphan
  bool orphan = false;
  std::string group;  // the project's group's file; empty for none
  std::string file;
  Mode mode = Mode::kVisualBasic;
  EntryStatus status = EntryStatus::kCounted;
  bool has_counts = false;
  CountTotals counts;
  std::string hash;
  std::vector<ControlCount> controls;
  std::vector<DeclaredFunction> declares;
};

struct ModuleDiff {
  ModuleChange change = ModuleChange::kSame;
  Membership membership;
  std::optional<ModuleSide> old_side;  // none: added
  std::optional<ModuleSide> new_side;  // none: removed
  CountTotals delta;                   // new less old; a side without counts adds nothing
  // Its sides stand in different projects, or one among the orphans: a
  // move, or a rename across projects.
  bool crossed = false;
  // What it uses that changed; a side that is not there uses nothing.
  UsesChange uses;
};

// The modules of a project or group by what became of them there. A module
// that stands in it on both sides is same, modified or renamed; one only
// its new side stands in is added there (moved in included); one only its
// old side stands in is removed there (moved out included).
struct ChangeCounts {
  std::int64_t same = 0;
  std::int64_t modified = 0;
  std::int64_t added = 0;
  std::int64_t removed = 0;
  std::int64_t renamed = 0;
  std::int64_t Changed() const { return modified + added + removed + renamed; }
};

// What became of a project or group: added and removed are on one side
// only; changed when a module in it changed, or its status, its group (a
// project) or its projects (a group).
enum class ContainerChange { kSame, kChanged, kAdded, kRemoved };

inline constexpr EnumNames<ContainerChange, 4> kContainerChangeNames{
    {"same", "changed", "added", "removed"}};
inline constexpr std::array kContainerChanges = kContainerChangeNames.Values();

inline std::string_view ContainerChangeName(ContainerChange change) {
  return kContainerChangeNames(change);
}

struct ContainerDiff {
  ContainerChange change = ContainerChange::kSame;
  std::string old_file;  // empty on the side it is not on, and for the modules named alone
  std::string new_file;
  std::optional<EntryStatus> old_status;  // a project's or group's own, on each side it is on
  std::optional<EntryStatus> new_status;
  std::string old_group;  // a project's group's file on each side; empty for none
  std::string new_group;
  bool group_changed = false;  // a project now in another group, or in none
  ChangeCounts modules;
  CountTotals old_totals;  // its counted modules on each side
  CountTotals new_totals;
  CountTotals delta;
  // Its modules, changed or not: indices into the diff's modules, and
  // whether the module's new side is the one that stands in it.
  struct Entry {
    std::size_t module;
    bool new_side;
  };
  std::vector<Entry> entries;
  // A project's: what its file says that changed; a side that is not there
  // says nothing.
  FactsChange facts;
  // The file to show: the new one, or the old one when it went.
  const std::string& File() const { return new_file.empty() ? old_file : new_file; }
};

struct InventoryDiff {
  std::string old_source;
  std::string new_source;
  InventoryOptions options;  // the same on both sides
  // Both inventories say what their projects and modules depend on (layout
  // 3 on): only then is it compared.
  bool compares_dependencies = false;
  // By the project key, then the module key, of the new side (the old side
  // for a removed module); the modules named alone first, the orphans last.
  std::vector<ModuleDiff> modules;
  std::vector<ContainerDiff> projects;  // by key; the modules named alone are one, first
  std::vector<ContainerDiff> groups;    // by key
  ContainerDiff orphans;
  CountTotals old_totals;  // as the inventories give them
  CountTotals new_totals;
  CountTotals totals_delta;
  CountTotals old_unique_totals;
  CountTotals new_unique_totals;
  CountTotals unique_totals_delta;
  // The distinct files (files.h), by the key of the side that stands (new
  // before old), then of the other side.
  std::vector<FileDiff> files;
  // The files that NEW lists missing or failed where OLD did not, in the
  // order of the files' keys.
  std::vector<FileTrouble> file_troubles;
};

// The diff of two inventories counted with the same options (see
// CompareOptions: the caller refuses others before).
InventoryDiff DiffInventories(const Inventory& old_inventory, const Inventory& new_inventory);

// How many modules, projects and groups each change befell.
struct DiffSummary {
  std::array<std::int64_t, kModuleChanges.size()> modules{};  // by ModuleChange
  std::array<std::int64_t, kMembershipNames.size()> membership{};
  std::array<std::int64_t, kContainerChanges.size()> projects{};  // by ContainerChange
  std::array<std::int64_t, kContainerChanges.size()> groups{};
  FileSummary files{};  // by FileChange
};

DiffSummary Summarize(const InventoryDiff& diff);

// True when NEW has a file, project or group missing (or unresolved) or
// failed that OLD did not have so: one that is new, or was found and read in
// OLD, or failed there where it is missing now, or the other way round. A
// file is decided by its key (FileTrouble), a project or group by its own.
bool NewlyMissingOrFailed(const InventoryDiff& diff);

// The same for one project or group: its status in NEW is missing (or
// unresolved) or failed, and OLD had it not at all or otherwise (none: not
// on that side).
bool NewTrouble(std::optional<EntryStatus> old_status, std::optional<EntryStatus> new_status);

// False when the two inventories hold the same: every module same, no
// project or group added, removed or changed, every total the same.
bool AnythingChanged(const InventoryDiff& diff);

}  // namespace quorvik
