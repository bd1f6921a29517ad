#include "run/excluded_files.h"

#include "support/path_helpers.h"
#include "support/text.h"
#include "support/wildcard.h"

namespace quorvik {
namespace {

// The part of a path below the root, without its separator; nothing when
// the path is not below it.
std::optional<std::string_view> Below(std::string_view path, std::string_view root) {
  while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.remove_suffix(1);
  if (root.empty() || path.size() <= root.size() + 1) return std::nullopt;
  if (!EqualsNoCase(path.substr(0, root.size()), root)) return std::nullopt;
  if (path[root.size()] != '\\' && path[root.size()] != '/') return std::nullopt;
  return path.substr(root.size() + 1);
}

}  // namespace

std::optional<std::string> ExcludedFiles::PatternFor(std::string_view relative,
                                                     std::string_view name) const {
  for (const std::string& given : patterns_) {
    // A pattern ending in a separator names a folder; it is matched as a
    // name.
    std::string_view pattern = given;
    while (pattern.size() > 1 && (pattern.back() == '/' || pattern.back() == '\\')) {
      pattern.remove_suffix(1);
    }
    if (WildcardMatch(pattern, relative) || WildcardMatch(pattern, name)) return given;
  }
  return std::nullopt;
}

std::optional<std::string> ExcludedFiles::PatternForListed(std::string_view path) const {
  if (patterns_.empty()) return std::nullopt;
  // "App\..\..\shared\a.bas" is below the folder it names, not App's.
  const std::string full = FullPath({}, path);
  for (const std::string& root : roots_) {
    const std::optional<std::string_view> relative = Below(full, root);
    if (!relative) continue;
    // Each folder on the way down, then the file itself.
    for (std::size_t end = 0; end != std::string_view::npos;) {
      end = relative->find('\\', end + 1);
      const std::string_view part = relative->substr(0, end);
      const std::size_t name = part.find_last_of('\\');
      if (auto pattern =
              PatternFor(part, name == std::string_view::npos ? part : part.substr(name + 1))) {
        return pattern;
      }
    }
  }
  const std::string name = ExtractFileName(full);
  return PatternFor(name, name);
}

}  // namespace quorvik
