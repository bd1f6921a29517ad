// One entry of a folder listing, as the walk and the wildcards of a
// project's items see it.
#pragma once

#include <string>

namespace quorvik {

enum class EntryType { kMissing, kFile, kFolder, kLink, kOther };

struct FolderEntry {
  std::string name;
  EntryType type = EntryType::kMissing;
};

}  // namespace quorvik
