#include "projects/group_reader.h"

#include <string_view>

#include "projects/listing_lines.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {

void ReadProjectGroup(ReaderControl& control, const std::string& group_file,
                      std::vector<std::string>& projects, std::string& entry) {
  ListingLines lines(control, group_file);
  std::string_view line;
  while (lines.Next(line)) {
    if (TrimSpaces(line).empty() || control.StopCheck()) break;
    // The group file's lines are not cleaned: the entry keeps its spaces.
    entry = SplitAtLast(line, '=', false);
    if (control.StopCheck()) break;
    if (entry.empty()) continue;
    entry = ResolveProjectPath(control, entry, group_file);
    if (control.StopCheck()) break;
    if (!entry.empty()) projects.push_back(entry);
  }
}

std::string ResolveProjectPath(ReaderControl& control, const std::string& entry,
                               const std::string& group_file) {
  if (IsRootedPath(entry)) return entry;
  std::string folder = SplitAtLast(group_file, '\\', true);
  if (!folder.empty()) {
    // A missing folder has been named to the user; the entry is then tried
    // as it stands.
    folder = control.FolderFound(folder) ? AppendBackslash(folder) : std::string();
  }
  std::string candidate = folder + entry;
  return control.FileFound(candidate) ? candidate : std::string();
}

}  // namespace quorvik
