// What the file system answered of the paths the plan asked about. One
// reader after another asks of the same files (every project of a tree
// looks for a Directory.Build.props in each folder above it), and most of
// what they ask about lies in folders the walk has listed already: the
// disk does not change while a run plans, so each is asked once, and a
// name in a listed folder is looked up in its listing.
#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "run/platform.h"
#include "support/folder_entry.h"

namespace quorvik {

// Shared by the threads that plan; a path two of them ask about at once
// may be looked up twice, with the same answer.
class LookedUp {
 public:
  bool FileExists(FileSystem& files, const std::string& path);
  bool FolderExists(FileSystem& files, const std::string& path);

  // The whole listing of a folder, every entry the system gave.
  void AddListing(std::string_view folder, const std::vector<FolderEntry>& entries);

 private:
  // The answer a listing gives, of a name spelt in ASCII in a folder that
  // was listed: none when it cannot tell (a link, two entries whose names
  // differ only in case, a path that is not plain).
  std::optional<bool> FromListing(std::string_view path, EntryType wanted);
  template <typename Look>
  bool Answer(const std::string& path, bool folder, const Look& look);

  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, bool> files;
    std::unordered_map<std::string, bool> folders;
    // By the folder's path in small letters: its names in small letters.
    std::unordered_map<std::string, std::unordered_map<std::string, EntryType>> listings;
  };
  Shard& ShardOf(std::string_view key) {
    return shards_[std::hash<std::string_view>{}(key) % shards_.size()];
  }
  std::array<Shard, 16> shards_;
};

}  // namespace quorvik
