/*
 * Words the troubles a diff found, one line each. Groups and projects pass through one filter and
 * format, while each file trouble in the diff gets its line without a further test.
 */
#include "estate/diff/strict_lines.h"

namespace quorvik {
namespace {

std::string WhatItWas(const std::optional<EntryStatus>& old_status) {
  return old_status ? std::string(StatusName(*old_status)) + " in OLD" : "not in OLD";
}

std::string ListedBy(const std::vector<std::string>& listers) {
  if (listers.empty()) return "";
  std::string text = " (listed by " + listers.front();
  // Only the first lister is named: three give "(listed by A and 2 more)".
  if (listers.size() > 1) text += " and " + std::to_string(listers.size() - 1) + " more";
  return text + ")";
}

void AddContainers(const std::vector<ContainerDiff>& containers, std::vector<std::string>& lines) {
  for (const ContainerDiff& container : containers) {
    // NewTrouble has to reject a container without a new status, because the next line reads that
    // status unchecked.
    if (!NewTrouble(container.old_status, container.new_status)) continue;
    std::string line = container.new_file + ": " + std::string(StatusName(*container.new_status)) +
                       " in NEW, " + WhatItWas(container.old_status);
    // ListedBy would take an empty group for one lister with no name, hence the test.
    if (!container.new_group.empty()) line += ListedBy({container.new_group});
    lines.push_back(std::move(line));
  }
}

}  // namespace

std::vector<std::string> StrictLines(const InventoryDiff& diff) {
  std::vector<std::string> lines;
  AddContainers(diff.groups, lines);
  AddContainers(diff.projects, lines);
  for (const FileTrouble& trouble : diff.file_troubles) {
    lines.push_back(trouble.file + ": " + std::string(StatusName(trouble.status)) + " in NEW, " +
                    WhatItWas(trouble.old_status) + ListedBy(trouble.listers));
  }
  return lines;
}

}  // namespace quorvik
