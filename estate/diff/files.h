// The diff by file: the distinct files below the two roots, whatever
// projects list them, each once. A file is on a side when some listing of
// it there was found (one that every project naming it misses is not
// there); it is keyed by its path below the root of the input it was
// reached from, as the modules are (keys.h), and shown by its first
// listing that has counts.
//
// Files are paired in three steps, each on what the steps before left:
//  1. the same key: same, or modified when the status, the counts or the
//     bytes differ;
//  2. renamed by content: a key gone from NEW and a key new in it that
//     hold the same bytes (not those of an empty file), as the modules
//     pair (diff.h);
//  3. renamed by likeness: a key gone and a key new whose lines are at
//     least kRenameLikeness alike by their sketches (support/line_sketch.h),
//     the most alike first;
// in both rename steps, of equal candidates, those of the same file name
// pair first (a folder moved), then those in the same folder (a file
// renamed in place), then in the order of their keys. What is left is
// added or removed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estate/data/inventory.h"
#include "support/enum_names.h"

namespace quorvik {

enum class FileChange { kSame, kModified, kAdded, kRemoved, kRenamed };

inline constexpr EnumNames<FileChange, 5> kFileChangeNames{
    {"same", "modified", "added", "removed", "renamed"}};
inline constexpr std::array kFileChanges = kFileChangeNames.Values();

inline std::string_view FileChangeName(FileChange change) { return kFileChangeNames(change); }

// Two files this alike or more pair as renamed.
inline constexpr double kRenameLikeness = 0.5;

// A file as one inventory shows it.
struct FileSide {
  std::string key;   // its path below its input's root
  std::string file;  // as the inventory shows it
  Mode mode = Mode::kVisualBasic;
  EntryStatus status = EntryStatus::kCounted;
  bool has_counts = false;
  CountTotals counts;
  std::string hash;
  std::int64_t listings = 0;  // the listings of it that were found: projects, or the orphans
};

struct FileDiff {
  FileChange change = FileChange::kSame;
  std::optional<FileSide> old_side;  // none: added
  std::optional<FileSide> new_side;  // none: removed
  CountTotals delta;                 // new less old; a side without counts adds nothing
  // Of a renamed file, how alike its two sides' lines are (LikenessOfJaccard):
  // 1 when their bytes are the same; the sketches' estimate otherwise.
  double likeness = 0;
  bool same_bytes = false;  // renamed by content
};

// How many files each change befell, by FileChange.
using FileSummary = std::array<std::int64_t, kFileChanges.size()>;

// A listed file that NEW has missing, unresolved or failed where no
// listing of OLD had it so (decided by the file's key, so that a file
// missing under one project of OLD and another of NEW is no new trouble).
struct FileTrouble {
  std::string file;    // as NEW shows it
  EntryStatus status;  // in NEW
  // In OLD: the status of its file there (counted when any listing of it
  // was); none when OLD does not list it.
  std::optional<EntryStatus> old_status;
  std::vector<std::string>
      listers;  // NEW's projects that list it so, distinct, in order; none for an orphan
};

}  // namespace quorvik
