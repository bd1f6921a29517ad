// The entries of a native folder, shared by the walk's folders and the
// file system's listing.
#pragma once

#include <string>
#include <vector>

#include "support/folder_entry.h"

namespace quorvik::posix {

// The entries of the folder, "." and ".." left out; a symbolic link is a
// link. Throws FileError when the folder cannot be read.
std::vector<FolderEntry> ListNativeFolder(const std::string& native_folder);

// What the native path names, following a symbolic link or not. A path
// that cannot be looked at, for another reason than that it is not there,
// is kOther.
EntryType TypeOfNative(const std::string& native, bool follow_links);

}  // namespace quorvik::posix
