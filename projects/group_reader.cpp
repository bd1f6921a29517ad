#include "projects/group_reader.h"

#include <string_view>

#include "projects/listing_lines.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {

std::vector<std::string> ReadProjectGroup(Reading& reading, const std::string& group_file) {
  std::vector<std::string> projects;
  std::string& entry = reading.entry();
  ListingLines lines(reading, group_file);
  std::string_view line;
  while (lines.Next(line)) {
    if (TrimSpaces(line).empty() || reading.StopCheck()) break;
    // The group file's lines are not cleaned: the entry keeps its spaces.
    entry = SplitAtLast(line, '=', false);
    if (reading.StopCheck()) break;
    if (entry.empty()) continue;
    entry = ResolveProjectPath(reading, entry, group_file);
    if (reading.StopCheck()) break;
    if (!entry.empty()) projects.push_back(entry);
  }
  return projects;
}

std::string ResolveProjectPath(Reading& reading, const std::string& entry,
                               const std::string& group_file) {
  if (IsRootedPath(entry)) return entry;
  std::string folder = SplitAtLast(group_file, '\\', true);
  if (!folder.empty()) {
    // A missing folder is logged; the entry is then tried
    // as it stands.
    folder = reading.FolderFound(folder) ? AppendBackslash(folder) : std::string();
  }
  std::string candidate = folder + entry;
  return reading.FileFound(candidate) ? candidate : std::string();
}

}  // namespace quorvik
