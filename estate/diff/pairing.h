// The pairing of a diff's modules (the steps are in diff.h): each
// inventory's modules keyed, then paired old with new.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "estate/diff/diff.h"

namespace quorvik {

// Where a module stands on one side, in the order of the diff's modules: in
// a project, by the project's key (the modules named alone are the project
// of key ""), or among the orphans, after every project.
struct ContainerKey {
  bool orphans = false;
  std::string project;  // empty for the modules named alone, and among the orphans
  auto operator<=>(const ContainerKey&) const = default;
};

// A module of one inventory as the pairing sees it.
struct SideEntry {
  ContainerKey container;
  std::string group;   // the key of its project's group; empty for none
  std::string path;    // its key: the path relative to its input's root
  std::string module;  // the key, and its occurrence when the project lists it again
  ModuleSide side;
  // The sketch of its lines, as the inventory holds it: the file pairing
  // reads it while the inventory is there, and the diff keeps none.
  std::span<const std::uint64_t> sketch;
};

struct SideProject {
  std::string key;  // as ContainerKey::project
  std::string file;
  std::string group_key;
  std::string group_file;
  EntryStatus status = EntryStatus::kCounted;
  const InventoryProject* project = nullptr;  // what its file says
};

struct SideGroup {
  std::string key;
  std::string file;
  EntryStatus status = EntryStatus::kCounted;
};

struct SideEntries {
  std::vector<SideEntry> entries;
  std::vector<SideProject> projects;  // the modules named alone are one, when there are any
  std::vector<SideGroup> groups;
};

// The inventory's modules, projects and groups with their keys: below each
// project's root, or below the common folder of the inventory's paths when
// it records none.
SideEntries EntriesOf(const Inventory& inventory);

// DiffInventories of two inventories already keyed (where each was read);
// the entries' sides move into the diff.
InventoryDiff DiffKeyed(const Inventory& old_inventory, SideEntries old_side,
                        const Inventory& new_inventory, SideEntries new_side);

enum class PairedBy { kNone, kKey, kMove, kRename };

// A module of the diff: an old entry, a new one, or both and the step that
// paired them.
struct Pairing {
  std::optional<std::size_t> old_entry;
  std::optional<std::size_t> new_entry;
  PairedBy how = PairedBy::kNone;
};

// Every entry of both sides, once.
std::vector<Pairing> PairModules(const SideEntries& old_side, const SideEntries& new_side);

}  // namespace quorvik
