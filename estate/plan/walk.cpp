#include "estate/plan/walk.h"

#include <algorithm>
#include <utility>

#include "run/file_kinds.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// The system's error number for a name the file system cannot take.
constexpr long kInvalidName = 123;

void SortPaths(std::vector<std::string>& paths) {
  std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return WalkOrderBefore(a, b);
  });
}

// The order of one character: a separator before every other, so that a
// name comes before the longer names it begins and paths compare folder by
// folder; letters upper-cased, as the sort of module lists compares them.
unsigned OrderOf(char c) {
  return c == '\\' ? 0u : static_cast<unsigned char>(ToUpperAscii(c)) + 1u;
}

const char* NameProblem(std::string_view name) {
  if (name.find('\\') != std::string_view::npos) return "holds a backslash";
  return name.back() == '.' ? "ends in a dot" : "ends in a space";
}

}  // namespace

WalkRole WalkRoleOf(const std::string& path) {
  const std::vector<const FileKindRow*> rows = RowsOfExtension(LowerExtension(path));
  if (rows.empty()) return WalkRole::kNone;
  return rows.front()->role == FileRole::kModule ? WalkRole::kModuleFile : WalkRole::kProjectFile;
}

bool IsWindowsName(std::string_view name) {
  if (name.empty() || name.find('\\') != std::string_view::npos) return false;
  return name.back() != '.' && name.back() != ' ';
}

bool WalkOrderBefore(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < common; ++k) {
    const unsigned ca = OrderOf(a[k]);
    const unsigned cb = OrderOf(b[k]);
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

void WalkFolder(Folders& folders, const std::string& folder, WalkResult& result,
                const WalkFilter& excluded) {
  WalkResult found;
  const std::string root = AppendBackslash(folder);
  std::vector<std::string> pending{folder};
  while (!pending.empty()) {
    const std::string current = std::move(pending.back());
    pending.pop_back();
    std::vector<FolderEntry> entries;
    try {
      entries = folders.List(current);
    } catch (const FileError& error) {
      found.problems.push_back({current, {}, error});
      continue;
    }
    for (const FolderEntry& entry : entries) {
      if (entry.type != EntryType::kFolder && entry.type != EntryType::kFile) continue;
      const std::string path = AppendBackslash(current) + entry.name;
      if (excluded && excluded(std::string_view(path).substr(root.size()), entry.name)) continue;
      if (!IsWindowsName(entry.name)) {
        const std::string reason =
            std::string("The name cannot be written as a Windows path: it ") +
            NameProblem(entry.name);
        found.problems.push_back({current, entry.name, FileError(kInvalidName, reason)});
        continue;
      }
      if (entry.type == EntryType::kFolder) {
        pending.push_back(path);
        continue;
      }
      const WalkRole role = WalkRoleOf(path);
      if (role == WalkRole::kModuleFile) {
        found.module_files.push_back(path);
      } else if (role == WalkRole::kProjectFile) {
        found.project_files.push_back(path);
      }
    }
  }
  SortPaths(found.project_files);
  SortPaths(found.module_files);
  std::stable_sort(found.problems.begin(), found.problems.end(),
                   [](const WalkProblem& a, const WalkProblem& b) {
                     return WalkOrderBefore(a.folder + "\\" + a.name, b.folder + "\\" + b.name);
                   });
  auto append = [](auto& to, auto& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  append(result.project_files, found.project_files);
  append(result.module_files, found.module_files);
  append(result.problems, found.problems);
}

}  // namespace quorvik
