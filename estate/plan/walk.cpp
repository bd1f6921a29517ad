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

// Paths that the order takes for one (names that differ only in case)
// keep the order of their bytes, so that the walk's order is the same
// whichever folder was listed first.
void SortPaths(std::vector<std::string>& paths) {
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    if (WalkOrderBefore(a, b)) return true;
    return !WalkOrderBefore(b, a) && a < b;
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

namespace {

// What one folder of a walk holds that the walk takes.
struct Listed {
  std::vector<std::string> folders;
  std::vector<std::string> project_files;
  std::vector<std::string> module_files;
  std::vector<WalkProblem> problems;
};

Listed ListOne(Folders& folders, LookedUp& looked_up, const std::string& root,
               const std::string& current, const WalkFilter& excluded) {
  Listed listed;
  std::vector<FolderEntry> entries;
  try {
    entries = folders.List(current);
  } catch (const FileError& error) {
    listed.problems.push_back({current, {}, error});
    return listed;
  }
  // The readers' looks for files in this folder need no call to the system.
  looked_up.AddListing(current, entries);
  for (const FolderEntry& entry : entries) {
    if (entry.type != EntryType::kFolder && entry.type != EntryType::kFile) continue;
    std::string path = AppendBackslash(current) + entry.name;
    if (excluded && excluded(std::string_view(path).substr(root.size()), entry.name)) continue;
    if (!IsWindowsName(entry.name)) {
      const std::string reason = std::string("The name cannot be written as a Windows path: it ") +
                                 NameProblem(entry.name);
      listed.problems.push_back({current, entry.name, FileError(kInvalidName, reason)});
      continue;
    }
    if (entry.type == EntryType::kFolder) {
      listed.folders.push_back(std::move(path));
      continue;
    }
    const WalkRole role = WalkRoleOf(path);
    if (role == WalkRole::kModuleFile) {
      listed.module_files.push_back(std::move(path));
    } else if (role == WalkRole::kProjectFile) {
      listed.project_files.push_back(std::move(path));
    }
  }
  return listed;
}

template <class Items>
void Append(Items& to, Items& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

void WalkFolder(PlanWorkers& workers, const std::string& folder, WalkResult& result,
                const WalkFilter& excluded) {
  WalkResult found;
  const std::string root = AppendBackslash(folder);
  // Folder by folder a depth at a time, every folder of a depth listed at
  // once; the order is the sort's, whatever the order of the listing.
  std::vector<std::string> depth{folder};
  while (!depth.empty()) {
    std::vector<Listed> listed(depth.size());
    workers.ForEach(depth.size(), [&](std::size_t at, PlanWorkers::Tools tools) {
      listed[at] = ListOne(tools.folders, tools.looked_up, root, depth[at], excluded);
    });
    std::vector<std::string> next;
    for (Listed& one : listed) {
      Append(next, one.folders);
      Append(found.project_files, one.project_files);
      Append(found.module_files, one.module_files);
      Append(found.problems, one.problems);
    }
    depth = std::move(next);
  }
  workers.ShareFolders();
  SortPaths(found.project_files);
  SortPaths(found.module_files);
  std::stable_sort(found.problems.begin(), found.problems.end(),
                   [](const WalkProblem& a, const WalkProblem& b) {
                     return WalkOrderBefore(a.folder + "\\" + a.name, b.folder + "\\" + b.name);
                   });
  Append(result.project_files, found.project_files);
  Append(result.module_files, found.module_files);
  Append(result.problems, found.problems);
}

}  // namespace quorvik
