#include "projects/workspace_reader.h"

#include "projects/group_reader.h"
#include "projects/listing_lines.h"
#include "support/text.h"

namespace quorvik {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The text after a leading quoted part, or the text itself.
std::string_view AfterQuoted(std::string_view text) {
  if (!text.starts_with('"')) return text;
  const std::size_t close = text.find('"', 1);
  return close == std::string_view::npos ? std::string_view() : text.substr(close + 1);
}

}  // namespace

std::string WorkspaceProjectEntry(std::string_view raw) {
  constexpr std::string_view kWord = "Project:";
  std::string_view line = TrimBlanks(raw);
  if (!StartsWithNoCase(line, kWord)) return {};
  std::string_view rest = AfterQuoted(TrimBlanks(line.substr(kWord.size())));
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return {};
  rest = TrimBlanks(rest.substr(equals + 1));
  if (rest.starts_with('"')) {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return {};
    return std::string(rest.substr(1, close - 1));
  }
  // Unquoted, the path ends where the package part begins.
  const std::size_t dash = rest.find(" - ");
  return std::string(TrimBlanks(rest.substr(0, dash)));
}

std::vector<std::string> ReadWorkspaceProjects(Reading& reading,
                                               const std::string& workspace_file) {
  std::vector<std::string> projects;
  std::string& entry = reading.entry();
  ListingLines lines(reading, workspace_file);
  std::string_view line;
  while (lines.Next(line)) {
    if (reading.StopCheck()) break;
    entry = WorkspaceProjectEntry(line);
    if (entry.empty()) continue;
    // ".\core.dsp" names core.dsp in the workspace's own folder.
    if (entry.starts_with(".\\")) entry.erase(0, 2);
    entry = ResolveProjectPath(reading, entry, workspace_file);
    if (reading.StopCheck()) break;
    if (!entry.empty()) projects.push_back(entry);
  }
  return projects;
}

}  // namespace quorvik
