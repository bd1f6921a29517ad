/*
 * Answers whether a file or folder exists, from memory where it can. Answer tries the listing of
 * the parent folder, then the answers kept by path, and asks the file system last, keeping the
 * reply. Each shard's maps are read and changed only under that shard's mutex.
 */
#include "run/looked_up.h"

#include "support/text.h"

namespace quorvik {
namespace {

// Only ASCII letters are folded to lower case in the keys, so other letters could miss a name that
// the system would match.
bool IsPlainAscii(std::string_view path) {
  for (const char c : path) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '/') return false;
  }
  // "." and ".." name other folders than the one they stand in.
  return path.find("\\.\\") == std::string_view::npos &&
         path.find("\\..\\") == std::string_view::npos && !path.ends_with("\\.") &&
         !path.ends_with("\\..");
}

// "C:\Src\" and "c:\src" both become "c:\src"; a lone backslash is kept.
std::string FolderKey(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == '\\') folder.remove_suffix(1);
  return ToLowerAscii(folder);
}

}  // namespace

void LookedUp::AddListing(std::string_view folder, const std::vector<FolderEntry>& entries) {
  if (!IsPlainAscii(folder)) return;
  std::unordered_map<std::string, EntryType> names;
  for (const FolderEntry& entry : entries) {
    const auto [at, added] = names.try_emplace(ToLowerAscii(entry.name), entry.type);
    // Names that differ in case only: the system's own look tells them apart.
    if (!added && at->second != entry.type) at->second = EntryType::kOther;
  }
  std::string key = FolderKey(folder);
  Shard& shard = ShardOf(key);
  std::lock_guard<std::mutex> lock(shard.mutex);
  shard.listings.insert_or_assign(std::move(key), std::move(names));
}

std::optional<bool> LookedUp::FromListing(std::string_view path, EntryType wanted) {
  const std::size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos || slash + 1 == path.size() || !IsPlainAscii(path)) {
    return std::nullopt;
  }
  const std::string key = FolderKey(path.substr(0, slash));
  Shard& shard = ShardOf(key);
  std::lock_guard<std::mutex> lock(shard.mutex);
  const auto listing = shard.listings.find(key);
  if (listing == shard.listings.end()) return std::nullopt;
  const auto entry = listing->second.find(ToLowerAscii(path.substr(slash + 1)));
  // A listing holds every entry of its folder, so a name it lacks does not exist.
  if (entry == listing->second.end()) return false;
  if (entry->second == wanted) return true;
  if (entry->second == EntryType::kFile || entry->second == EntryType::kFolder) return false;
  return std::nullopt;
}

template <typename Look>
bool LookedUp::Answer(const std::string& path, bool folder, const Look& look) {
  if (const std::optional<bool> listed =
          FromListing(path, folder ? EntryType::kFolder : EntryType::kFile)) {
    return *listed;
  }
  // The shard is chosen by the path as spelt, while listings go by folder key. FromListing has
  // released its lock by now, so no thread holds two.
  Shard& shard = ShardOf(path);
  auto& answers = folder ? shard.folders : shard.files;
  {
    std::lock_guard<std::mutex> lock(shard.mutex);
    const auto found = answers.find(path);
    if (found != answers.end()) return found->second;
  }
  // Looked up without the lock, so a slow disk does not hold up other threads; emplace keeps
  // whichever answer came first.
  const bool exists = look();
  std::lock_guard<std::mutex> lock(shard.mutex);
  answers.emplace(path, exists);
  return exists;
}

bool LookedUp::FileExists(FileSystem& files, const std::string& path) {
  return Answer(path, false, [&] { return files.FileExists(path); });
}

bool LookedUp::FolderExists(FileSystem& files, const std::string& path) {
  return Answer(path, true, [&] { return files.FolderExists(path); });
}

}  // namespace quorvik
