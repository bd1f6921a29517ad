#include "estate/walk.h"

#include <algorithm>
#include <utility>

#include "run/file_kinds.h"
#include "support/path_helpers.h"
#include "support/sort.h"
#include "support/text.h"

namespace quorvik {
namespace {

void SortPaths(std::vector<std::string>& paths) {
  std::stable_sort(paths.begin(), paths.end(), SortsBefore);
}

}  // namespace

// The first row found for the extension decides; any role other than kModule counts as a project
// file.
WalkRole WalkRoleOf(const std::string& path) {
  const std::vector<const FileKindRow*> rows = RowsOfExtension(LowerExtension(path));
  if (rows.empty()) return WalkRole::kNone;
  return rows.front()->role == FileRole::kModule ? WalkRole::kModuleFile : WalkRole::kProjectFile;
}

void WalkFolder(Folders& folders, const std::string& folder, WalkResult& result,
                const std::function<void(const std::string&, const FileError&)>& failed) {
  WalkResult found;
  std::vector<std::string> pending{folder};
  while (!pending.empty()) {
    const std::string current = std::move(pending.back());
    pending.pop_back();
    std::vector<FolderEntry> entries;
    try {
      entries = folders.List(current);
    } catch (const FileError& error) {
      failed(current, error);
      continue;
    }
    for (const FolderEntry& entry : entries) {
      if (entry.name.find('\\') != std::string::npos) continue;
      const std::string path = AppendBackslash(current) + entry.name;
      if (entry.type == EntryType::kFolder) {
        pending.push_back(path);
      } else if (entry.type == EntryType::kFile) {
        const WalkRole role = WalkRoleOf(path);
        if (role == WalkRole::kModuleFile) {
          found.module_files.push_back(path);
        } else if (role == WalkRole::kProjectFile) {
          found.project_files.push_back(path);
        }
      }
    }
  }
  SortPaths(found.project_files);
  SortPaths(found.module_files);
  result.project_files.insert(result.project_files.end(), found.project_files.begin(),
                              found.project_files.end());
  result.module_files.insert(result.module_files.end(), found.module_files.begin(),
                             found.module_files.end());
}

}  // namespace quorvik
