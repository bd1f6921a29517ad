#include "projects/workspace_reader.h"

#include <map>
#include <utility>

#include "projects/group_reader.h"
#include "projects/listing_lines.h"
#include "support/path_helpers.h"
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
  // An unclosed quote gives the empty text, so the caller finds no "=" and the line names no
  // project.
  return close == std::string_view::npos ? std::string_view() : text.substr(close + 1);
}

}  // namespace

std::string WorkspaceProjectEntry(std::string_view raw) {
  constexpr std::string_view kWord = "Project:";
  std::string_view line = TrimBlanks(raw);
  if (!StartsWithNoCase(line, kWord)) return {};
  // Skipping the quoted name first keeps an "=" inside it from being taken for the separator.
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

std::string WorkspaceProjectName(std::string_view raw) {
  constexpr std::string_view kWord = "Project:";
  std::string_view line = TrimBlanks(raw);
  if (!StartsWithNoCase(line, kWord)) return {};
  std::string_view rest = TrimBlanks(line.substr(kWord.size()));
  if (rest.starts_with('"')) {
    const std::size_t close = rest.find('"', 1);
    return close == std::string_view::npos ? std::string() : std::string(rest.substr(1, close - 1));
  }
  return std::string(TrimBlanks(rest.substr(0, rest.find('='))));
}

namespace {

// Where a workspace's entry names its project, found or not: as
// ResolveProjectPath looks for it, without a look.
std::string ProjectPathOf(const std::string& entry, const std::string& workspace_file) {
  if (IsRootedPath(entry)) return entry;
  const std::string folder = SplitAtLast(workspace_file, '\\', true);
  return folder.empty() ? entry : AppendBackslash(folder) + entry;
}

// "Project_Dep_Name core" inside a project's block: the name of a project
// of the workspace it depends on.
std::string DependencyName(std::string_view raw) {
  constexpr std::string_view kWord = "Project_Dep_Name";
  const std::string_view line = TrimBlanks(raw);
  if (!StartsWithNoCase(line, kWord) || line.size() == kWord.size()) return {};
  if (line[kWord.size()] != ' ' && line[kWord.size()] != '\t') return {};
  return std::string(TrimBlanks(line.substr(kWord.size())));
}

}  // namespace

WorkspaceListing ReadWorkspace(Reading& reading, const std::string& workspace_file) {
  WorkspaceListing listing;
  std::string& entry = reading.entry();
  std::map<std::string, std::string> paths;  // by the lower-case name
  std::vector<std::pair<std::string, std::string>> named;  // a project's path, a name it needs
  std::string current;  // the path of the project whose block the lines are in
  ListingLines lines(reading, workspace_file);
  std::string_view line;
  while (lines.Next(line)) {
    if (reading.StopCheck()) break;
    if (const std::string name = DependencyName(line); !name.empty()) {
      if (!current.empty()) named.emplace_back(current, ToLowerAscii(name));
      continue;
    }
    entry = WorkspaceProjectEntry(line);
    if (entry.empty()) continue;
    // ".\core.dsp" names core.dsp in the workspace's own folder.
    if (entry.starts_with(".\\")) entry.erase(0, 2);
    current = ProjectPathOf(entry, workspace_file);
    paths.try_emplace(ToLowerAscii(WorkspaceProjectName(line)), current);
    entry = ResolveProjectPath(reading, entry, workspace_file);
    if (reading.StopCheck()) break;
    if (!entry.empty()) listing.projects.push_back(entry);
  }
  // A name no project of the workspace has names no file.
  for (const auto& [project, name] : named) {
    const auto found = paths.find(name);
    if (found != paths.end()) AddListedDependency(listing.dependencies, {project, found->second});
  }
  return listing;
}

std::vector<std::string> ReadWorkspaceProjects(Reading& reading,
                                               const std::string& workspace_file) {
  return ReadWorkspace(reading, workspace_file).projects;
}

}  // namespace quorvik
