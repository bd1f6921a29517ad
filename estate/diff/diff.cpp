/*
 * Turns two inventories into one diff and answers questions about the result. Each inventory is
 * keyed into entries, the entries are paired, and the pairings are sorted by key before any
 * entry's side is moved out. Each pairing then becomes one module diff, which is tallied at once
 * into the project, group and orphans containers it belongs to on each side. A container's change
 * is decided only when its tally is finished, so all projects, groups and modules must be noted
 * before that. The summary and the yes-or-no questions at the end read only the finished diff.
 */
#include "estate/diff/diff.h"

#include <algorithm>
#include <future>
#include <map>
#include <tuple>
#include <utility>

#include "estate/diff/file_pairing.h"
#include "estate/diff/pairing.h"
#include "estate/diff/uses.h"

namespace quorvik {
namespace {

// A failed entry is not missing here: going from counted to failed shows as modified content, not
// as a membership change.
bool IsMissing(const ModuleSide& side) {
  return side.status == EntryStatus::kMissing || side.status == EntryStatus::kUnresolved;
}

Membership MembershipOf(const ModuleSide& before, const ModuleSide& after) {
  Membership membership;
  membership.became_missing = !IsMissing(before) && IsMissing(after);
  membership.no_longer_missing = IsMissing(before) && !IsMissing(after);
  membership.became_orphan = !before.orphan && after.orphan;
  membership.no_longer_orphan = before.orphan && !after.orphan;
  return membership;
}

bool ContentDiffers(const ModuleSide& before, const ModuleSide& after) {
  if (before.status != after.status || before.has_counts != after.has_counts) return true;
  // The line above has made has_counts equal on both sides, so asking one side is enough.
  if (before.has_counts && before.counts.counts != after.counts.counts) return true;
  // A hash recorded on one side only proves nothing: with equal status and counts, hashes "a1" and
  // "" give false, "a1" and "b2" give true.
  return !before.hash.empty() && !after.hash.empty() && before.hash != after.hash;
}

// Takes the new side first, unlike the helpers above that take before and then after; swapping the
// arguments flips the sign of every delta.
CountTotals Difference(const CountTotals& after, const CountTotals& before) {
  CountTotals delta;
  for (std::size_t i = 0; i < delta.counts.size(); ++i) {
    delta.counts[i] = after.counts[i] - before.counts[i];
  }
  return delta;
}

// Returns a reference, so the fallback is a static that outlives the call. Otherwise the reference
// points into the side passed in and lasts only as long as that does.
const CountTotals& CountsOrZero(const std::optional<ModuleSide>& side) {
  static const CountTotals kNone;
  return side && side->has_counts ? side->counts : kNone;
}

// Each entry is in one pairing: its side moves into the diff. What is read
// of the entry afterwards stays: its keys, and whether it is an orphan (a
// flag, which a move copies).
ModuleDiff MakeModuleDiff(const Pairing& pairing, SideEntries& old_side, SideEntries& new_side,
                          bool compare_uses) {
  ModuleDiff diff;
  if (pairing.old_entry) diff.old_side = std::move(old_side.entries[*pairing.old_entry].side);
  if (pairing.new_entry) diff.new_side = std::move(new_side.entries[*pairing.new_entry].side);
  // Reads the sides from the diff, since the entries they came from have just been moved out. A
  // module that was added has its full counts as delta.
  diff.delta = Difference(CountsOrZero(diff.new_side), CountsOrZero(diff.old_side));
  if (compare_uses) diff.uses = CompareUses(diff.old_side, diff.new_side);
  if (!diff.old_side) {
    diff.change = ModuleChange::kAdded;
  } else if (!diff.new_side) {
    diff.change = ModuleChange::kRemoved;
  } else {
    // Needs both sides, so an orphan that was added leaves all four flags false.
    diff.membership = MembershipOf(*diff.old_side, *diff.new_side);
    // How the two were paired wins over content: a moved module whose counts went from 10 to 12 is
    // still moved, and the difference of 2 shows in its delta.
    diff.change = pairing.how == PairedBy::kRename                 ? ModuleChange::kRenamed
                  : pairing.how == PairedBy::kMove                 ? ModuleChange::kMoved
                  : ContentDiffers(*diff.old_side, *diff.new_side) ? ModuleChange::kModified
                                                                   : ModuleChange::kSame;
  }
  return diff;
}

// The order of the modules: by the container and module keys of the side
// that stands (new before old), then of the other side.
using ModuleOrder =
    std::tuple<const ContainerKey*, const std::string*, const ContainerKey*, const std::string*>;

// Needs a pairing with at least one entry set. The result holds pointers into the entries, or to
// the statics for a side that is not there, so the entry lists must not grow or shrink while an
// order is in use.
ModuleOrder OrderOf(const Pairing& pairing, const SideEntries& old_side,
                    const SideEntries& new_side) {
  static const std::string kNone;
  static const ContainerKey kNoContainer;
  const SideEntry* first = pairing.new_entry ? &new_side.entries[*pairing.new_entry]
                                             : &old_side.entries[*pairing.old_entry];
  const SideEntry* second =
      pairing.new_entry && pairing.old_entry ? &old_side.entries[*pairing.old_entry] : nullptr;
  return {&first->container, &first->module, second ? &second->container : &kNoContainer,
          second ? &second->module : &kNone};
}

// Compares what the pointers lead to; the tuples' own operator< would order by address and change
// from run to run.
bool Before(const ModuleOrder& a, const ModuleOrder& b) {
  const auto [a1, a2, a3, a4] = a;
  const auto [b1, b2, b3, b4] = b;
  return std::tie(*a1, *a2, *a3, *a4) < std::tie(*b1, *b2, *b3, *b4);
}

// Gathers the containers (projects, groups or the orphans) the modules
// stand in on each side, and counts them there.
class ContainerTally {
 public:
  // A container an inventory holds, even with no module in it.
  ContainerDiff& Note(const std::string& key, bool is_new) {
    // Creates the slot at first mention. A std::map never moves its elements on insertion, so the
    // reference returned stays good while other containers are noted.
    Slot& slot = slots_[key];
    (is_new ? slot.on_new : slot.on_old) = true;
    return slot.diff;
  }

  // The mark counts only for a container that is on both sides: Finish settles added and removed
  // before it looks at it.
  void MarkChanged(const std::string& key) { slots_[key].marked = true; }

  // What a project's file says on one side, compared once both are noted.
  void NoteFacts(const std::string& key, bool is_new, const InventoryProject* project) {
    // Only the pointer is kept, so the project it leads to must live until Finish has compared it.
    Slot& slot = slots_[key];
    (is_new ? slot.new_project : slot.old_project) = project;
  }

  // A project's group, by key: a project that changed groups changed.
  void NoteGroup(const std::string& key, bool is_new, const std::string& group_key) {
    Slot& slot = slots_[key];
    (is_new ? slot.new_group : slot.old_group) = group_key;
  }

  // Records one module under the container it has on each side; a null key means it has none of
  // this kind there. Equal keys count it once with what became of it, otherwise it is removed from
  // one container and added to the other.
  void Add(const ModuleDiff& module, std::size_t index, const std::string* old_key,
           const std::string* new_key) {
    // The keys are compared as text, because the two pointers usually lead into the entries of
    // different sides.
    if (old_key && new_key && *old_key == *new_key) {
      Slot& both = slots_[*old_key];
      both.on_old = both.on_new = true;
      Count(both.diff.modules, module.change);
      both.diff.old_totals.Add(CountsOrZero(module.old_side));
      both.diff.new_totals.Add(CountsOrZero(module.new_side));
      both.diff.entries.push_back({index, true});
      return;
    }
    // A module moved from project A to B gives A one removed and an entry {index, false}, and B
    // one added and an entry {index, true}, both with the same index.
    if (old_key) {
      Slot& before = slots_[*old_key];
      before.on_old = true;
      ++before.diff.modules.removed;
      before.diff.old_totals.Add(CountsOrZero(module.old_side));
      before.diff.entries.push_back({index, false});
    }
    if (new_key) {
      Slot& after = slots_[*new_key];
      after.on_new = true;
      ++after.diff.modules.added;
      after.diff.new_totals.Add(CountsOrZero(module.new_side));
      after.diff.entries.push_back({index, true});
    }
  }

  // Each container, in key order, with its change and deltas decided; with
  // compare_facts, what its file says too.
  std::vector<ContainerDiff> Finish(bool compare_facts = false) {
    // The diffs are moved out of the slots, so a tally can be finished only once, after the last
    // Add.
    std::vector<ContainerDiff> done;
    done.reserve(slots_.size());
    for (auto& [key, slot] : slots_) {
      ContainerDiff& diff = slot.diff;
      diff.delta = Difference(diff.new_totals, diff.old_totals);
      if (compare_facts && (slot.old_project || slot.new_project)) {
        diff.facts = CompareFacts(slot.old_project, slot.new_project);
        // Has to come before the change is decided below, so that a project whose file alone says
        // something else still comes out as changed.
        slot.marked = slot.marked || diff.facts.Any();
      }
      // Asked only of a container on both sides; otherwise a project that is new in a group would
      // also count as having changed groups.
      diff.group_changed = slot.on_old && slot.on_new && slot.old_group != slot.new_group;
      // Being on one side only outranks every other reason. A container on both sides with no
      // reason to be changed keeps the default, kSame.
      if (!slot.on_old) {
        diff.change = ContainerChange::kAdded;
      } else if (!slot.on_new) {
        diff.change = ContainerChange::kRemoved;
      } else if (slot.marked || diff.modules.Changed() > 0 || diff.old_status != diff.new_status ||
                 diff.group_changed) {
        diff.change = ContainerChange::kChanged;
      }
      done.push_back(std::move(diff));
    }
    return done;
  }

 private:
  struct Slot {
    ContainerDiff diff;
    bool on_old = false;
    bool on_new = false;
    bool marked = false;
    // The groups' keys, which decide group_changed; the ContainerDiff holds the groups' files
    // instead, for display.
    std::string old_group;
    std::string new_group;
    const InventoryProject* old_project = nullptr;
    const InventoryProject* new_project = nullptr;
  };

  // A module whose both sides stand in the container: what became of it
  // there (a move never stays in one).
  static void Count(ChangeCounts& counts, ModuleChange change) {
    if (change == ModuleChange::kSame) {
      ++counts.same;
    } else if (change == ModuleChange::kRenamed) {
      ++counts.renamed;
    } else {
      // Takes whatever is neither same nor renamed. In the groups' tally that includes a move
      // between two projects of one group, since the group key is then equal on both sides.
      ++counts.modified;
    }
  }

  // The map's ordering is what gives Finish its key order.
  std::map<std::string, Slot> slots_;
};

// The projects on each side, with their files, statuses and groups; the
// modules named alone have no file or status of their own.
void NoteProjects(ContainerTally& tally, const SideEntries& side, bool is_new) {
  for (const SideProject& project : side.projects) {
    // Noted here and not only through Add, so that a project without modules still gets its place
    // in the diff.
    ContainerDiff& container = tally.Note(project.key, is_new);
    (is_new ? container.new_file : container.old_file) = project.file;
    (is_new ? container.new_group : container.old_group) = project.group_file;
    tally.NoteGroup(project.key, is_new, project.group_key);
    // The modules named alone belong to no file that says anything.
    if (!project.file.empty()) tally.NoteFacts(project.key, is_new, project.project);
    // Without a file the status stays unset on the diff, which NewTrouble reads as not being on
    // that side.
    if (!project.file.empty()) {
      (is_new ? container.new_status : container.old_status) = project.status;
    }
  }
}

// The groups on each side; a group whose projects are not the same on both
// changed, even when no module did.
void NoteGroups(ContainerTally& tally, const SideEntries& old_side, const SideEntries& new_side) {
  // For each group key, the keys of its projects in the old inventory and in the new one.
  std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> members;
  for (const bool is_new : {false, true}) {
    const SideEntries& side = is_new ? new_side : old_side;
    for (const SideGroup& group : side.groups) {
      ContainerDiff& container = tally.Note(group.key, is_new);
      (is_new ? container.new_file : container.old_file) = group.file;
      (is_new ? container.new_status : container.old_status) = group.status;
    }
    for (const SideProject& project : side.projects) {
      if (project.group_key.empty()) continue;
      auto& [before, after] = members[project.group_key];
      (is_new ? after : before).push_back(project.key);
    }
  }
  for (auto& [key, lists] : members) {
    // Sorted so that only membership counts: b, a against a, b is no change, while a against a, b
    // marks the group.
    std::sort(lists.first.begin(), lists.first.end());
    std::sort(lists.second.begin(), lists.second.end());
    if (lists.first != lists.second) tally.MarkChanged(key);
  }
}

// The project, group and orphans container of each side of a module.
const std::string* ProjectKey(const SideEntry* entry) {
  // Null when the side is not there or the entry is an orphan, which makes ContainerTally::Add
  // pass that side over. The pointer leads into the entry and is good as long as the entry is.
  return entry && !entry->container.orphans ? &entry->container.project : nullptr;
}

// The orphans are one container of their own.
const std::string* OrphansKey(const SideEntry* entry) {
  // Every orphan gets this same key, so the orphans' tally never holds more than one slot.
  static const std::string kOrphans;
  return entry && entry->container.orphans ? &kOrphans : nullptr;
}

const std::string* GroupKey(const SideEntry* entry) {
  return entry && !entry->group.empty() ? &entry->group : nullptr;
}

}  // namespace

std::vector<std::string_view> MembershipNames(const Membership& membership) {
  // The order must match kMembershipNames, as the loop pairs flag and name by index; Summarize
  // relies on the same order.
  const std::array holds{membership.became_missing, membership.no_longer_missing,
                         membership.became_orphan, membership.no_longer_orphan};
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < holds.size(); ++i) {
    if (holds[i]) names.push_back(kMembershipNames[i]);
  }
  return names;
}

DiffSummary Summarize(const InventoryDiff& diff) {
  DiffSummary summary;
  for (const ModuleDiff& module : diff.modules) {
    // The enumerator's value is the index, so the arrays of DiffSummary follow the order in which
    // the enums are declared.
    ++summary.modules[static_cast<std::size_t>(module.change)];
    const std::array holds{module.membership.became_missing, module.membership.no_longer_missing,
                           module.membership.became_orphan, module.membership.no_longer_orphan};
    // Adds 0 or 1 for each flag; a module that became both missing and an orphan counts under
    // both.
    for (std::size_t i = 0; i < holds.size(); ++i) summary.membership[i] += holds[i];
  }
  for (const ContainerDiff& project : diff.projects) {
    ++summary.projects[static_cast<std::size_t>(project.change)];
  }
  for (const ContainerDiff& group : diff.groups) {
    ++summary.groups[static_cast<std::size_t>(group.change)];
  }
  for (const FileDiff& file : diff.files) ++summary.files[static_cast<std::size_t>(file.change)];
  return summary;
}

InventoryDiff DiffInventories(const Inventory& old_inventory, const Inventory& new_inventory) {
  // The two sides are keyed at once, each on a thread of its own.
  std::future<SideEntries> keyed_new =
      std::async(std::launch::async, [&new_inventory] { return EntriesOf(new_inventory); });
  SideEntries old_side = EntriesOf(old_inventory);
  // get() waits for the other thread and rethrows here whatever it threw.
  return DiffKeyed(old_inventory, std::move(old_side), new_inventory, keyed_new.get());
}

// Takes the sides by value because it empties them: each paired entry's ModuleSide ends up in the
// result.
InventoryDiff DiffKeyed(const Inventory& old_inventory, SideEntries old_side,
                        const Inventory& new_inventory, SideEntries new_side) {
  std::vector<Pairing> pairings = PairModules(old_side, new_side);
  std::vector<ModuleOrder> order;
  order.reserve(pairings.size());
  for (const Pairing& pairing : pairings) order.push_back(OrderOf(pairing, old_side, new_side));
  std::vector<std::size_t> sorted(pairings.size());
  // Sorts indices, not the pairings, so that order[i] goes on describing pairings[i] throughout
  // the sort.
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  std::sort(sorted.begin(), sorted.end(),
            [&](std::size_t a, std::size_t b) { return Before(order[a], order[b]); });

  InventoryDiff diff;
  diff.old_source = old_inventory.source;
  diff.new_source = new_inventory.source;
  diff.options = old_inventory.options;
  diff.compares_dependencies = old_inventory.schema_version >= kDependenciesLayout &&
                               new_inventory.schema_version >= kDependenciesLayout;
  // Runs while both sides are still whole; the loop below moves the ModuleSides out of them.
  DiffFiles(old_side, new_side, diff);
  ContainerTally projects;
  ContainerTally groups;
  ContainerTally orphans;
  NoteProjects(projects, old_side, false);
  NoteProjects(projects, new_side, true);
  NoteGroups(groups, old_side, new_side);
  diff.modules.reserve(sorted.size());
  for (std::size_t at : sorted) {
    const Pairing& pairing = pairings[at];
    const SideEntry* before = pairing.old_entry ? &old_side.entries[*pairing.old_entry] : nullptr;
    const SideEntry* after = pairing.new_entry ? &new_side.entries[*pairing.new_entry] : nullptr;
    // Taken before the push, so it is the position this module gets in diff.modules, which the
    // containers' entries refer to.
    const std::size_t index = diff.modules.size();
    diff.modules.push_back(MakeModuleDiff(pairing, old_side, new_side, diff.compares_dependencies));
    // Only the containers are read from the entries here, and those stay after the move. A module
    // on one side only has not crossed.
    diff.modules.back().crossed = before && after && before->container != after->container;
    projects.Add(diff.modules.back(), index, ProjectKey(before), ProjectKey(after));
    groups.Add(diff.modules.back(), index, GroupKey(before), GroupKey(after));
    orphans.Add(diff.modules.back(), index, OrphansKey(before), OrphansKey(after));
  }
  diff.projects = projects.Finish(diff.compares_dependencies);
  diff.groups = groups.Finish();
  std::vector<ContainerDiff> orphan_list = orphans.Finish();
  // There is at most one. With no orphans on either side the default stays, whose change is kSame,
  // so AnythingChanged sees nothing in it.
  if (!orphan_list.empty()) diff.orphans = std::move(orphan_list.front());
  diff.old_totals = EstateTotals(old_inventory);
  diff.new_totals = EstateTotals(new_inventory);
  diff.totals_delta = Difference(diff.new_totals, diff.old_totals);
  diff.old_unique_totals = old_inventory.unique_totals;
  diff.new_unique_totals = new_inventory.unique_totals;
  diff.unique_totals_delta = Difference(diff.new_unique_totals, diff.old_unique_totals);
  return diff;
}

namespace {

// What is wrong with a module, project or group: nothing, that it is not
// there, or that it could not be read.
enum class Trouble { kNone, kMissing, kFailed };

// Folds missing and unresolved into one trouble, so a change from one to the other does not count
// as new.
Trouble TroubleOf(EntryStatus status) {
  switch (status) {
    case EntryStatus::kMissing:
    case EntryStatus::kUnresolved:
      return Trouble::kMissing;
    case EntryStatus::kFailed:
      return Trouble::kFailed;
    default:
      return Trouble::kNone;
  }
}

}  // namespace

// Failed before and missing now is true, as is no old status and failed now; missing before and
// unresolved now is false. Something gone from the new inventory is never new trouble.
bool NewTrouble(std::optional<EntryStatus> old_status, std::optional<EntryStatus> new_status) {
  if (!new_status) return false;
  const Trouble now = TroubleOf(*new_status);
  return now != Trouble::kNone && (!old_status || TroubleOf(*old_status) != now);
}

bool NewlyMissingOrFailed(const InventoryDiff& diff) {
  if (!diff.file_troubles.empty()) return true;
  auto troubled = [](const ContainerDiff& container) {
    return NewTrouble(container.old_status, container.new_status);
  };
  return std::any_of(diff.projects.begin(), diff.projects.end(), troubled) ||
         std::any_of(diff.groups.begin(), diff.groups.end(), troubled);
}

bool AnythingChanged(const InventoryDiff& diff) {
  for (const ModuleDiff& module : diff.modules) {
    if (module.change != ModuleChange::kSame || module.membership.Any()) return true;
  }
  auto changed = [](const ContainerDiff& container) {
    return container.change != ContainerChange::kSame;
  };
  if (std::any_of(diff.projects.begin(), diff.projects.end(), changed)) return true;
  if (std::any_of(diff.groups.begin(), diff.groups.end(), changed)) return true;
  // The totals are compared as well, since they are taken from the inventories and not summed from
  // the module diffs; a default CountTotals stands for no difference.
  return changed(diff.orphans) || diff.totals_delta.counts != CountTotals().counts ||
         diff.unique_totals_delta.counts != CountTotals().counts;
}

}  // namespace quorvik
