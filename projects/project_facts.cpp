/*
 * Keeps the lists of project facts free of duplicates and splits command text into words. The
 * adders search the whole list and append at the end, so the first mention fixes an entry's place.
 */
#include "projects/project_facts.h"

#include <algorithm>

#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {

void AddDependency(ProjectFacts& facts, const std::string& project_file) {
  const bool known =
      std::any_of(facts.depends_on.begin(), facts.depends_on.end(),
                  [&](const std::string& path) { return SamePath(path, project_file); });
  if (!known) facts.depends_on.push_back(project_file);
}

void AddLibrary(ProjectFacts& facts, std::string_view library) {
  std::string lower = ToLowerAscii(library);
  // SplitCommandWords gives an empty word for two quotes with nothing between them; it names no
  // library.
  if (lower.empty()) return;
  if (std::find(facts.libraries.begin(), facts.libraries.end(), lower) == facts.libraries.end()) {
    facts.libraries.push_back(std::move(lower));
  }
}

// The words are views into text, which must outlive them. In a "b c" d the quote at 2 closes at 6,
// which gives the three characters from 3, and the scan resumes at 7.
std::vector<std::string_view> SplitCommandWords(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && blank(text[at])) ++at;
    if (at >= text.size()) break;
    if (text[at] == '"') {
      std::size_t close = text.find('"', at + 1);
      // An unclosed quote takes the rest of the text; at then lies past the end and the loop
      // stops.
      if (close == std::string_view::npos) close = text.size();
      words.push_back(text.substr(at + 1, close - at - 1));
      at = close + 1;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !blank(text[end])) ++end;
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Direction counts: A on B and B on A are two entries.
void AddListedDependency(std::vector<ListedDependency>& dependencies, ListedDependency dependency) {
  const bool known =
      std::any_of(dependencies.begin(), dependencies.end(), [&](const ListedDependency& d) {
        return SamePath(d.project, dependency.project) &&
               SamePath(d.depends_on, dependency.depends_on);
      });
  if (!known) dependencies.push_back(std::move(dependency));
}

}  // namespace quorvik
