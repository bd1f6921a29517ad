#include "estate/walk.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "support/path_helpers.h"
#include "support/sort.h"
#include "support/text.h"

namespace quorvik {
namespace {

struct ExtensionKind {
  std::string_view extension;
  FileKind kind;
};

constexpr std::array<ExtensionKind, 14> kExtensions{{
    {"vbg", FileKind::kGroup},
    {"dsw", FileKind::kWorkspace},
    {"vbp", FileKind::kProject},
    {"dsp", FileKind::kProject},
    {"mak", FileKind::kMake},
    {"frm", FileKind::kVbModule},
    {"bas", FileKind::kVbModule},
    {"cls", FileKind::kVbModule},
    {"ctl", FileKind::kVbModule},
    {"dsr", FileKind::kVbModule},
    {"c", FileKind::kCSource},
    {"cpp", FileKind::kCSource},
    {"h", FileKind::kCSource},
    {"hpp", FileKind::kCSource},
}};

void SortPaths(std::vector<std::string>& paths) {
  std::stable_sort(paths.begin(), paths.end(), SortsBefore);
}

}  // namespace

FileKind KindOfFile(const std::string& path) {
  const std::string name = ExtractFileName(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return FileKind::kNone;
  const std::string extension = ToLowerAscii(name.substr(dot + 1));
  for (const ExtensionKind& known : kExtensions) {
    if (known.extension == extension) return known.kind;
  }
  return FileKind::kNone;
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
        const FileKind kind = KindOfFile(path);
        if (kind == FileKind::kVbModule || kind == FileKind::kCSource) {
          found.module_files.push_back(path);
        } else if (kind != FileKind::kNone) {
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
