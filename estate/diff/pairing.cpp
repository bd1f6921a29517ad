/*
 * Turns each inventory into a flat list of keyed entries, then pairs old entries with new ones.
 * EntriesOf does the keying; PairModules runs a Pairer over the two lists in three steps, by full
 * key, by path alone and by content hash. Each step works only on what the earlier ones left,
 * tracked in one taken flag per entry, so their order decides the result. Whatever is still
 * untaken at the end becomes a pairing with one side empty.
 */
#include "estate/diff/pairing.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "estate/diff/keys.h"
#include "support/content_hash.h"

namespace quorvik {
namespace {

using Parts = std::vector<std::string>;

// A key that a side holds again: its second and later occurrences are told
// apart by their number, after a byte no path holds.
std::string WithOccurrence(const std::string& key, int occurrence) {
  // The first occurrence keeps the bare key, so a module listed once on one side and twice on the
  // other still pairs its first copy; the second becomes "a.c", the byte 1, then "2".
  if (occurrence <= 1) return key;
  return key + '\x01' + std::to_string(occurrence);
}

// One project or orphan without a root is enough to make this false; an inventory with neither
// gives true.
bool RecordsEveryRoot(const Inventory& inventory) {
  for (const InventoryProject& project : inventory.projects) {
    if (project.root.empty()) return false;
  }
  for (const InventoryOrphan& orphan : inventory.orphans) {
    if (orphan.root.empty()) return false;
  }
  return true;
}

// Gathers the paths of groups, projects, modules and orphans alike, so a single file on another
// drive leaves nothing in common and the result empty. A project without a file adds only its
// modules.
Parts CommonFolderOf(const Inventory& inventory) {
  std::vector<std::string_view> paths;
  for (const InventoryGroup& group : inventory.groups) paths.push_back(group.file);
  for (const InventoryProject& project : inventory.projects) {
    if (!project.file.empty()) paths.push_back(project.file);
    for (const InventoryModule& module : project.modules) paths.push_back(module.file);
  }
  for (const InventoryOrphan& orphan : inventory.orphans) paths.push_back(orphan.module.file);
  return CommonFolder(paths);
}

// A null project marks an orphan: its project and group stay empty, and the mode comes from the
// caller because there is no project to read it from.
ModuleSide SideOf(const Inventory& inventory, const InventoryProject* project, Mode mode,
                  const InventoryModule& module) {
  ModuleSide side;
  if (project) {
    side.project = project->file;
    side.group = GroupFileOf(inventory, *project);
  }
  side.orphan = project == nullptr;
  side.file = module.file;
  side.mode = mode;
  side.status = module.status;
  side.has_counts = module.HasCounts();
  side.counts = module.counts;
  side.hash = module.hash;
  side.controls = module.controls;
  side.declares = module.declares;
  return side;
}

// The keys of one inventory's groups, by their index: below the root of the
// first project that a group lists.
std::vector<std::string> KeyGroups(const Inventory& inventory, const Parts& fallback,
                                   SideEntries& side) {
  // A slot stays empty for a group that no project with a recorded root belongs to; such a group
  // is keyed below the fallback.
  std::vector<std::optional<Parts>> roots(inventory.groups.size());
  for (const InventoryProject& project : inventory.projects) {
    if (project.group >= 0 && !project.root.empty() && !roots[project.group]) {
      roots[project.group] = KeyParts(project.root);
    }
  }
  std::vector<std::string> keys;
  std::unordered_map<std::string, int> seen;
  for (std::size_t g = 0; g < inventory.groups.size(); ++g) {
    const InventoryGroup& group = inventory.groups[g];
    const std::string key = PathKey(group.file, roots[g] ? *roots[g] : fallback);
    // The counter starts at zero and is raised before use, so the first group of a key gets number
    // 1 and keeps the key unchanged.
    keys.push_back(WithOccurrence(key, ++seen[key]));
    side.groups.push_back({keys.back(), group.file, group.status});
  }
  return keys;
}

}  // namespace

SideEntries EntriesOf(const Inventory& inventory) {
  // With every root recorded the fallback is empty, and a group left without a root of its own is
  // then keyed by its whole path if that is absolute.
  const Parts fallback = RecordsEveryRoot(inventory) ? Parts() : CommonFolderOf(inventory);
  std::map<std::string, Parts> roots;  // every project of an input has its root
  // Splits each distinct root once. The references it returns stay good while later roots are
  // added, because a std::map never moves its nodes.
  auto root_of = [&](const std::string& root) -> const Parts& {
    if (root.empty()) return fallback;
    auto [at, added] = roots.try_emplace(root);
    if (added) at->second = KeyParts(root);
    return at->second;
  };
  SideEntries side;
  const auto group_keys = KeyGroups(inventory, fallback, side);
  std::unordered_map<std::string, int> project_seen;
  std::unordered_map<std::string, std::unordered_map<std::string, int>> module_seen;
  // All projects without a file share the key "", so only the first of them adds a row to
  // side.projects; the modules of the later ones still become entries.
  bool alone_noted = false;
  for (const InventoryProject& project : inventory.projects) {
    const Parts& root = root_of(project.root);
    std::string key;
    if (!project.file.empty()) {
      const std::string path = PathKey(project.file, root);
      // A project file listed twice gets two keys, and so two separate containers with their own
      // module counters.
      key = WithOccurrence(path, ++project_seen[path]);
    }
    const std::string group = project.group >= 0 ? group_keys[project.group] : std::string();
    if (!project.file.empty() || !alone_noted) {
      side.projects.push_back(
          {key, project.file, group, GroupFileOf(inventory, project), project.status, &project});
      alone_noted = alone_noted || project.file.empty();
    }
    // Counting is per project key, not per project: two projects without a file share one counter,
    // so the same module in both gets numbers 1 and 2 and the full keys stay distinct.
    auto& seen = module_seen[key];
    for (const InventoryModule& module : project.modules) {
      std::string path = PathKey(module.file, root);
      // The numbered key has to be made before path is moved into the entry below.
      std::string unique = WithOccurrence(path, ++seen[path]);
      side.entries.push_back({{false, key},
                              group,
                              std::move(path),
                              std::move(unique),
                              SideOf(inventory, &project, project.mode, module),
                              module.sketch});
    }
  }
  // Orphans share one counter whatever their root, since they all stand in one container.
  std::unordered_map<std::string, int> orphan_seen;
  for (const InventoryOrphan& orphan : inventory.orphans) {
    std::string path = PathKey(orphan.module.file, root_of(orphan.root));
    std::string unique = WithOccurrence(path, ++orphan_seen[path]);
    side.entries.push_back({{true, ""},
                            "",
                            std::move(path),
                            std::move(unique),
                            SideOf(inventory, nullptr, orphan.mode, orphan.module),
                            orphan.module.sketch});
  }
  return side;
}

namespace {

// Pairs entries and keeps which of them are taken.
class Pairer {
 public:
  // Keeps references to both sides, and the indexes built later hold views into their strings, so
  // the sides must outlive the Pairer and stay unchanged while it works.
  Pairer(const SideEntries& old_side, const SideEntries& new_side)
      : old_(old_side),
        new_(new_side),
        old_taken_(old_side.entries.size(), false),
        new_taken_(new_side.entries.size(), false) {}

  // Does not check whether an entry is already taken; each step must pass entries that are still
  // free, or one would appear in two pairings.
  void Pair(std::size_t old_entry, std::size_t new_entry, PairedBy how) {
    old_taken_[old_entry] = true;
    new_taken_[new_entry] = true;
    pairings_.push_back({old_entry, new_entry, how});
  }

  void ByKey() {
    // Full keys are distinct within a side because EntriesOf numbers repeats, so no new entry can
    // be found by two old ones.
    std::unordered_map<FullKey, std::size_t, FullKeyHash> index;
    index.reserve(new_.entries.size());
    for (std::size_t j = 0; j < new_.entries.size(); ++j) index.emplace(KeyOf(new_, j), j);
    for (std::size_t i = 0; i < old_.entries.size(); ++i) {
      const auto at = index.find(KeyOf(old_, i));
      if (at != index.end()) Pair(i, at->second, PairedBy::kKey);
    }
  }

  // The same path in other projects: paired in the order of their projects.
  void ByMove() {
    std::map<std::string, std::vector<std::size_t>> old_paths = Untaken(old_, old_taken_);
    std::map<std::string, std::vector<std::size_t>> new_paths = Untaken(new_, new_taken_);
    for (auto& [path, olds] : old_paths) {
      const auto news = new_paths.find(path);
      if (news == new_paths.end()) continue;
      // The surplus stays untaken: a path left in three old projects and one new project gives one
      // move and two old entries without a partner.
      const std::size_t pairs = std::min(olds.size(), news->second.size());
      for (std::size_t k = 0; k < pairs; ++k) Pair(olds[k], news->second[k], PairedBy::kMove);
    }
  }

  void ByRename();

  // Adds the leftovers, old before new, and moves the list out, so it is called once, after the
  // last step.
  std::vector<Pairing> Finish() {
    for (std::size_t i = 0; i < old_taken_.size(); ++i) {
      if (!old_taken_[i]) pairings_.push_back({i, std::nullopt, PairedBy::kNone});
    }
    for (std::size_t j = 0; j < new_taken_.size(); ++j) {
      if (!new_taken_[j]) pairings_.push_back({std::nullopt, j, PairedBy::kNone});
    }
    return std::move(pairings_);
  }

 private:
  // An entry's container and module keys, seen where they are held.
  struct FullKey {
    // Keeps an orphan apart from a module named alone, as both have an empty project key.
    bool orphans;
    std::string_view project;
    std::string_view module;
    bool operator==(const FullKey&) const = default;
  };
  struct FullKeyHash {
    std::size_t operator()(const FullKey& key) const {
      const std::size_t first = std::hash<std::string_view>()(key.project) ^ key.orphans;
      return first ^ (std::hash<std::string_view>()(key.module) + 0x9e3779b97f4a7c15ull +
                      (first << 6) + (first >> 2));
    }
  };

  static FullKey KeyOf(const SideEntries& side, std::size_t at) {
    const SideEntry& entry = side.entries[at];
    return {entry.container.orphans, entry.container.project, entry.module};
  }

  // The entries not yet paired, by path, each list in project order.
  static std::map<std::string, std::vector<std::size_t>> Untaken(const SideEntries& side,
                                                                 const std::vector<bool>& taken) {
    // The ordered map makes the steps walk paths in key order, so the pairs do not depend on the
    // order in which an inventory lists its projects.
    std::map<std::string, std::vector<std::size_t>> paths;
    for (std::size_t i = 0; i < side.entries.size(); ++i) {
      if (!taken[i]) paths[side.entries[i].path].push_back(i);
    }
    for (auto& [path, list] : paths) {
      std::stable_sort(list.begin(), list.end(), [&side](std::size_t a, std::size_t b) {
        // Containers compare by the orphans flag first, which puts projects ahead of orphans, then
        // by project key.
        return std::tie(side.entries[a].container, side.entries[a].module) <
               std::tie(side.entries[b].container, side.entries[b].module);
      });
    }
    return paths;
  }

  void PairPaths(const std::vector<std::size_t>& olds, const std::vector<std::size_t>& news);

  const SideEntries& old_;
  const SideEntries& new_;
  std::vector<bool> old_taken_;
  std::vector<bool> new_taken_;
  std::vector<Pairing> pairings_;
};

// The modules of a renamed path pair project by project: the same project
// first, then the rest in project order.
void Pairer::PairPaths(const std::vector<std::size_t>& olds, const std::vector<std::size_t>& news) {
  // With old entries in projects A and B and new ones in B and C, the first loop pairs B with B
  // and the second A with C. A single pass in order would have given A the new entry of B.
  std::vector<bool> new_used(news.size(), false);
  std::vector<std::size_t> old_left;
  for (std::size_t i : olds) {
    bool paired = false;
    for (std::size_t k = 0; k < news.size() && !paired; ++k) {
      if (new_used[k] || new_.entries[news[k]].container != old_.entries[i].container) continue;
      Pair(i, news[k], PairedBy::kRename);
      new_used[k] = paired = true;
    }
    if (!paired) old_left.push_back(i);
  }
  std::size_t k = 0;
  for (std::size_t i : old_left) {
    while (k < news.size() && new_used[k]) ++k;
    // More old entries than new ones: the rest stay untaken and end up without a partner.
    if (k == news.size()) break;
    Pair(i, news[k], PairedBy::kRename);
    new_used[k] = true;
  }
}

// The paths on one side only, with the one hash their counted modules agree
// on; none when they disagree or when it is the hash of no bytes at all.
std::map<std::string, std::string> PathHashes(
    const SideEntries& side, const std::map<std::string, std::vector<std::size_t>>& paths) {
  // Empty files all have the same hash, so matching on it would join files that have nothing else
  // in common.
  static const std::string kEmptyFile = FormatContentHash(ContentHashOf(""));
  std::map<std::string, std::string> hashes;
  for (const auto& [path, entries] : paths) {
    std::string hash;
    bool agreed = true;
    for (std::size_t i : entries) {
      const ModuleSide& module = side.entries[i].side;
      // A module without counts or without a hash has no say, so a path missing in one project can
      // still take its hash from another.
      if (!module.has_counts || module.hash.empty()) continue;
      // Once two hashes differ the path is out for good, even if later modules agree again.
      if (!hash.empty() && hash != module.hash) agreed = false;
      hash = module.hash;
    }
    if (agreed && !hash.empty() && hash != kEmptyFile) hashes.emplace(path, hash);
  }
  return hashes;
}

// The old paths of one hash matched with the new paths of the same hash.
std::vector<std::pair<std::size_t, std::size_t>> MatchPaths(
    const std::vector<const std::string*>& olds, const std::vector<const std::string*>& news) {
  std::vector<std::pair<std::size_t, std::size_t>> matches;
  std::vector<bool> old_done(olds.size(), false);
  std::vector<bool> new_done(news.size(), false);
  // Each old path in key order takes the first new path left that agrees on
  // the part compared; a pass with no part compared takes the first left.
  auto pass = [&](std::string_view (*part)(std::string_view)) {
    std::map<std::string_view, std::deque<std::size_t>> by_part;
    for (std::size_t k = 0; k < news.size(); ++k) {
      if (!new_done[k]) by_part[part ? part(*news[k]) : std::string_view()].push_back(k);
    }
    for (std::size_t i = 0; i < olds.size(); ++i) {
      if (old_done[i]) continue;
      const auto at = by_part.find(part ? part(*olds[i]) : std::string_view());
      if (at == by_part.end() || at->second.empty()) continue;
      const std::size_t k = at->second.front();
      at->second.pop_front();
      matches.emplace_back(i, k);
      old_done[i] = new_done[k] = true;
    }
  };
  // From most to least telling. Old "a/x.c" and "b/y.c" against new "a/z.c" and "c/y.c": the name
  // pass joins "b/y.c" with "c/y.c", then the folder pass joins "a/x.c" with "a/z.c". The last
  // pass puts all that is left in one queue.
  pass(KeyName);
  pass(KeyFolder);
  pass(nullptr);
  return matches;
}

}  // namespace

// A path is there when some module of it was found: one that every
// project naming it misses is gone, even though they still name it.
void Pairer::ByRename() {
  auto found = [](const SideEntry& entry) {
    return entry.side.status != EntryStatus::kMissing &&
           entry.side.status != EntryStatus::kUnresolved;
  };
  std::unordered_set<std::string_view> old_paths;
  std::unordered_set<std::string_view> new_paths;
  // Entries already paired count here too: a path still found in some project on the other side
  // has not gone, even if other projects dropped it.
  for (const SideEntry& entry : old_.entries) {
    if (found(entry)) old_paths.insert(entry.path);
  }
  for (const SideEntry& entry : new_.entries) {
    if (found(entry)) new_paths.insert(entry.path);
  }
  auto only_on = [](const SideEntries& side, const std::vector<bool>& taken,
                    const std::unordered_set<std::string_view>& other) {
    std::map<std::string, std::vector<std::size_t>> paths = Untaken(side, taken);
    // Leaves the untaken entries whose path was not found on the other side, the only candidates
    // for a rename.
    std::erase_if(paths, [&other](const auto& item) { return other.contains(item.first); });
    return paths;
  };
  const auto gone = only_on(old_, old_taken_, new_paths);
  const auto appeared = only_on(new_, new_taken_, old_paths);
  std::map<std::string, std::vector<const std::string*>> gone_by_hash;
  std::map<std::string, std::vector<const std::string*>> appeared_by_hash;
  const auto gone_hashes = PathHashes(old_, gone);
  const auto appeared_hashes = PathHashes(new_, appeared);
  // The lists point at the keys held in gone_hashes and appeared_hashes, so both maps must stay
  // alive and unchanged until the matching below is done.
  for (const auto& [path, hash] : gone_hashes) gone_by_hash[hash].push_back(&path);
  for (const auto& [path, hash] : appeared_hashes) appeared_by_hash[hash].push_back(&path);
  for (const auto& [hash, olds] : gone_by_hash) {
    const auto news = appeared_by_hash.find(hash);
    if (news == appeared_by_hash.end()) continue;
    for (const auto& [i, k] : MatchPaths(olds, news->second)) {
      // Takes every untaken entry of the two paths, including those without counts that had no say
      // in the hash. A path has one hash and is matched at most once, so no entry is paired twice.
      PairPaths(gone.at(*olds[i]), appeared.at(*news->second[k]));
    }
  }
}

std::vector<Pairing> PairModules(const SideEntries& old_side, const SideEntries& new_side) {
  Pairer pairer(old_side, new_side);
  // Keys go first so that a module keeps its own project. With a path in old A and B but only in
  // new B, this pairs B with B and leaves A alone; starting with moves would pair A with B.
  pairer.ByKey();
  pairer.ByMove();
  pairer.ByRename();
  return pairer.Finish();
}

}  // namespace quorvik
