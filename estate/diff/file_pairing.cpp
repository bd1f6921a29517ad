/*
 * Works out which files two inventories share and which were renamed, added or removed, and
 * appends a FileDiff for each to the diff. Each side's entries are first folded into a map by
 * path, whose nodes stay put, so the steps after it pass plain pointers to the KeyStates. Troubles
 * are noted first, while every state still holds its file; then equal keys pair, then the
 * leftovers by bytes and by sketches. Building a FileDiff empties the state's found, and that
 * emptiness tells later steps the file is used. The finished list is sorted by key.
 */
#include "estate/diff/file_pairing.h"

#include <algorithm>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "estate/diff/keys.h"
#include "support/content_hash.h"
#include "support/line_sketch.h"

namespace quorvik {
namespace {

bool IsMissing(EntryStatus status) {
  return status == EntryStatus::kMissing || status == EntryStatus::kUnresolved;
}

// A listing that NEW has in trouble: the first one of its key and kind.
struct Listed {
  std::string file;
  EntryStatus status = EntryStatus::kMissing;
  std::vector<std::string> listers;
};

// What one side's listings of a file's key say.
struct KeyState {
  std::optional<FileSide> found;  // its first listing with counts, else its first one found
  std::optional<EntryStatus> first_status;
  std::optional<Listed> missing;  // missing or unresolved
  std::optional<Listed> failed;
  std::span<const std::uint64_t> sketch;  // of the listing found
};

FileSide SideOfEntry(const SideEntry& entry) {
  // Filled by position, so this must follow the field order of FileSide; the closing 0 is
  // listings, which KeysOf counts up.
  const ModuleSide& module = entry.side;
  return {entry.path,        module.file,   module.mode, module.status,
          module.has_counts, module.counts, module.hash, 0};
}

// The first entry fixes the file and status shown; later ones only add their project, once each
// and in order. An entry without a project leaves the listers as they are.
void NoteTrouble(std::optional<Listed>& trouble, const SideEntry& entry) {
  if (!trouble) trouble = Listed{entry.side.file, entry.side.status, {}};
  const std::string& lister = entry.side.project;
  if (lister.empty()) return;
  std::vector<std::string>& listers = trouble->listers;
  if (std::find(listers.begin(), listers.end(), lister) == listers.end()) {
    listers.push_back(lister);
  }
}

std::map<std::string, KeyState> KeysOf(const SideEntries& side) {
  std::map<std::string, KeyState> keys;
  for (const SideEntry& entry : side.entries) {
    KeyState& state = keys[entry.path];
    const EntryStatus status = entry.side.status;
    if (!state.first_status) state.first_status = status;
    if (IsMissing(status)) {
      NoteTrouble(state.missing, entry);
      continue;
    }
    // A failed listing is a trouble and still a file that was found, so it goes on to the lines
    // below; a missing one does not.
    if (status == EntryStatus::kFailed) NoteTrouble(state.failed, entry);
    if (!state.found || (!state.found->has_counts && entry.side.has_counts)) {
      // A listing with counts replaces one without, but the tally carries over: of three found
      // listings where only the second has counts, the second is shown and listings ends at 3.
      const std::int64_t listings = state.found ? state.found->listings : 0;
      state.found = SideOfEntry(entry);
      state.found->listings = listings;
      state.sketch = entry.sketch;
    }
    ++state.found->listings;
  }
  return keys;
}

// Takes the new side first. A side that is absent or has no counts stands as 0, so an added file
// of 27 lines gives +27 and a removed one -27.
CountTotals Difference(const std::optional<FileSide>& after,
                       const std::optional<FileSide>& before) {
  CountTotals delta;
  for (std::size_t i = 0; i < delta.counts.size(); ++i) {
    delta.counts[i] = (after && after->has_counts ? after->counts.counts[i] : 0) -
                      (before && before->has_counts ? before->counts.counts[i] : 0);
  }
  return delta;
}

// Whether a project lists a file or it is left to none is the project
// view's business: counted and orphan are alike here.
EntryStatus AsCounted(EntryStatus status) {
  return status == EntryStatus::kOrphan ? EntryStatus::kCounted : status;
}

bool ContentDiffers(const FileSide& before, const FileSide& after) {
  if (AsCounted(before.status) != AsCounted(after.status)) return true;
  if (before.has_counts != after.has_counts) return true;
  if (before.has_counts && before.counts.counts != after.counts.counts) return true;
  // Hashes decide only when both sides have one; with either unknown, equal status and counts pass
  // as the same content.
  return !before.hash.empty() && !after.hash.empty() && before.hash != after.hash;
}

// A pair a rename step may make: the more alike first, then those of the
// same name, then those in the same folder, then by the keys.
struct Candidate {
  double likeness;
  KeyState* before;
  KeyState* after;
  // Sorts ascending, hence the minus: 0.9 becomes -0.9 and comes before -0.6, and false (same name
  // or folder) comes before true. The keys last make the order independent of where the states lie
  // in memory. The views point into found, so it must still be set.
  auto Order() const {
    const std::string_view old_key = before->found->key;
    const std::string_view new_key = after->found->key;
    return std::make_tuple(-likeness, KeyName(old_key) != KeyName(new_key),
                           KeyFolder(old_key) != KeyFolder(new_key), old_key, new_key);
  }
};

// A sketch's hash that more files than this hold says little of which of
// them a file became; it is not looked up.
constexpr std::size_t kCommonHash = 256;

// Pairs the files that key matching left over. ByContent is to run before ByLikeness, which skips
// whatever is already in paired_. The states are only pointed to, so both maps must outlive this
// object.
class FilePairer {
 public:
  FilePairer(std::vector<KeyState*> gone, std::vector<KeyState*> appeared)
      : gone_(std::move(gone)), appeared_(std::move(appeared)) {}

  void ByContent() {
    static const std::string kEmptyFile = FormatContentHash(ContentHashOf(""));
    std::unordered_map<std::string_view, std::vector<KeyState*>> by_hash;
    for (KeyState* after : appeared_) {
      const FileSide& file = *after->found;
      // Leaving the empty file out on this side is enough: a gone empty file then finds nothing
      // under its hash.
      if (file.has_counts && !file.hash.empty() && file.hash != kEmptyFile) {
        by_hash[file.hash].push_back(after);
      }
    }
    std::vector<Candidate> candidates;
    for (KeyState* before : gone_) {
      if (!before->found->has_counts || before->found->hash.empty()) continue;
      const auto at = by_hash.find(before->found->hash);
      if (at == by_hash.end()) continue;
      for (KeyState* after : at->second) candidates.push_back({1.0, before, after});
    }
    Take(std::move(candidates), true);
  }

  void ByLikeness() {
    std::unordered_map<std::uint64_t, std::vector<KeyState*>> by_value;
    for (KeyState* after : appeared_) {
      if (paired_.contains(after)) continue;
      // An index from sketch value to files, so that only pairs sharing at least one value not too
      // common are compared, instead of every gone file with every new one.
      for (std::uint64_t value : after->sketch) by_value[value].push_back(after);
    }
    std::vector<Candidate> candidates;
    for (KeyState* before : gone_) {
      if (paired_.contains(before)) continue;
      std::vector<KeyState*> near;
      for (std::uint64_t value : before->sketch) {
        const auto at = by_value.find(value);
        if (at == by_value.end() || at->second.size() > kCommonHash) continue;
        near.insert(near.end(), at->second.begin(), at->second.end());
      }
      // A file sharing five values was added five times; unique drops only neighbours, so the
      // pointers are sorted first. Their order has no effect on the result, as Take sorts the
      // candidates anew.
      std::sort(near.begin(), near.end());
      near.erase(std::unique(near.begin(), near.end()), near.end());
      for (KeyState* after : near) {
        const double likeness = LikenessOfJaccard(SketchJaccard(before->sketch, after->sketch));
        if (likeness >= kRenameLikeness) candidates.push_back({likeness, before, after});
      }
    }
    Take(std::move(candidates), false);
  }

  struct Rename {
    KeyState* before;
    KeyState* after;
    double likeness;
    bool same_bytes;
  };
  const std::vector<Rename>& renames() const { return renames_; }

 private:
  // Greedy: the best candidate wins and uses up both its files. With A-X at 0.9, A-Y at 0.8 and
  // B-X at 0.7, A pairs with X, the other two are passed over, and B and Y stay unpaired.
  void Take(std::vector<Candidate> candidates, bool same_bytes) {
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.Order() < b.Order(); });
    for (const Candidate& candidate : candidates) {
      if (paired_.contains(candidate.before) || paired_.contains(candidate.after)) continue;
      paired_.emplace(candidate.before, true);
      paired_.emplace(candidate.after, true);
      renames_.push_back({candidate.before, candidate.after, candidate.likeness, same_bytes});
    }
  }

  std::vector<KeyState*> gone_;
  std::vector<KeyState*> appeared_;
  std::unordered_map<KeyState*, bool> paired_;
  std::vector<Rename> renames_;
};

// The sides move into the diff: the pairing is done with them.
FileDiff MakeFileDiff(FileChange change, KeyState* before, KeyState* after) {
  FileDiff diff;
  diff.change = change;
  if (before) {
    diff.old_side = std::move(before->found);
    // Moving from an optional leaves it engaged, so the reset is what marks the file as used for
    // DiffFiles.
    before->found.reset();
  }
  if (after) {
    diff.new_side = std::move(after->found);
    after->found.reset();
  }
  diff.delta = Difference(diff.new_side, diff.old_side);
  return diff;
}

// NEW's troubles that OLD had not of that key: missing where no listing
// of OLD was missing, failed where none failed.
void NoteTroubles(const std::map<std::string, KeyState>& old_keys,
                  const std::map<std::string, KeyState>& new_keys, InventoryDiff& diff) {
  for (const auto& [key, now] : new_keys) {
    const auto was = old_keys.find(key);
    const KeyState* before = was == old_keys.end() ? nullptr : &was->second;
    std::optional<EntryStatus> old_status;
    // A found file's status wins over a missing listing's. KeysOf sets first_status for every key
    // it makes, so it can be read here.
    if (before) old_status = before->found ? before->found->status : *before->first_status;
    // Missing and failed are judged apart, so one key can give two troubles; missing and
    // unresolved count as one, so going from one to the other gives none.
    for (const auto& [trouble, had] : {std::pair{&now.missing, before && before->missing},
                                       std::pair{&now.failed, before && before->failed}}) {
      if (!*trouble || had) continue;
      const Listed& listed = **trouble;
      diff.file_troubles.push_back({listed.file, listed.status, old_status, listed.listers});
    }
  }
}

}  // namespace

void DiffFiles(const SideEntries& old_side, const SideEntries& new_side, InventoryDiff& diff) {
  std::map<std::string, KeyState> old_keys = KeysOf(old_side);
  std::map<std::string, KeyState> new_keys = KeysOf(new_side);
  // Must come before any MakeFileDiff, which would empty the found that the old status is read
  // from.
  NoteTroubles(old_keys, new_keys, diff);
  std::vector<KeyState*> gone;
  std::vector<KeyState*> appeared;
  diff.files.reserve(std::max(old_keys.size(), new_keys.size()));
  for (auto& [key, before] : old_keys) {
    // A key whose listings are all missing is no file on this side; if the other side found it, it
    // counts there as gone or appeared.
    if (!before.found) continue;
    const auto now = new_keys.find(key);
    if (now != new_keys.end() && now->second.found) {
      const FileChange change = ContentDiffers(*before.found, *now->second.found)
                                    ? FileChange::kModified
                                    : FileChange::kSame;
      diff.files.push_back(MakeFileDiff(change, &before, &now->second));
    } else {
      gone.push_back(&before);
    }
  }
  for (auto& [key, after] : new_keys) {
    if (after.found) appeared.push_back(&after);  // those paired by key moved on
  }
  // The pairer gets copies, since both lists are walked again below for what it left.
  FilePairer pairer(gone, appeared);
  pairer.ByContent();
  pairer.ByLikeness();
  for (const FilePairer::Rename& rename : pairer.renames()) {
    FileDiff& file =
        diff.files.emplace_back(MakeFileDiff(FileChange::kRenamed, rename.before, rename.after));
    file.likeness = rename.likeness;
    file.same_bytes = rename.same_bytes;
  }
  for (KeyState* before : gone) {
    if (before->found) diff.files.push_back(MakeFileDiff(FileChange::kRemoved, before, nullptr));
  }
  for (KeyState* after : appeared) {
    if (after->found) diff.files.push_back(MakeFileDiff(FileChange::kAdded, nullptr, after));
  }
  // Sorts by the new key, or the old one for a removed file. The tuple holds references, so kNone
  // is static to outlive the call.
  auto order = [](const FileDiff& file) {
    static const std::string kNone;
    const FileSide& first = file.new_side ? *file.new_side : *file.old_side;
    const std::string& second = file.new_side && file.old_side ? file.old_side->key : kNone;
    return std::tie(first.key, second);
  };
  std::sort(diff.files.begin(), diff.files.end(),
            [&](const FileDiff& a, const FileDiff& b) { return order(a) < order(b); });
}

}  // namespace quorvik
