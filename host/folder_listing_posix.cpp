#include "host/folder_listing_posix.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "host/fd_posix.h"

namespace quorvik::posix {
namespace {

EntryType TypeOfMode(mode_t mode) {
  if (S_ISLNK(mode)) return EntryType::kLink;
  if (S_ISDIR(mode)) return EntryType::kFolder;
  if (S_ISREG(mode)) return EntryType::kFile;
  return EntryType::kOther;
}

// The listing's own type where the file system gives one, else a look.
EntryType TypeOfEntry(const dirent& entry, const std::string& native) {
  switch (entry.d_type) {
    case DT_LNK:
      return EntryType::kLink;
    case DT_DIR:
      return EntryType::kFolder;
    case DT_REG:
      return EntryType::kFile;
    case DT_UNKNOWN:
      return TypeOfNative(native, false);
    default:
      return EntryType::kOther;
  }
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

EntryType TypeOfNative(const std::string& native, bool follow_links) {
  struct stat info {};
  const int looked = follow_links ? ::stat(native.c_str(), &info) : ::lstat(native.c_str(), &info);
  if (looked != 0) {
    // Only a path that is not there is missing; one that cannot be looked
    // at is there, and fails when it is read.
    return errno == ENOENT || errno == ENOTDIR ? EntryType::kMissing : EntryType::kOther;
  }
  return TypeOfMode(info.st_mode);
}

std::vector<FolderEntry> ListNativeFolder(const std::string& native_folder) {
  std::unique_ptr<DIR, DirCloser> dir(::opendir(native_folder.c_str()));
  if (!dir) throw ErrnoError(errno);
  std::vector<FolderEntry> entries;
  const std::string base = native_folder.ends_with('/') ? native_folder : native_folder + '/';
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({name, TypeOfEntry(*entry, base + name)});
  }
  return entries;
}

}  // namespace quorvik::posix
