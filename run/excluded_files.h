// What --exclude passes over: the files and folders a walk does not go
// into, and the modules and projects that a project or list names, wherever
// it names them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

class ExcludedFiles {
 public:
  ExcludedFiles() = default;
  // The patterns as given ("*", "**", "?"; one ending in a separator names
  // a folder), and the roots of the run's inputs: each folder named, and
  // the folder of each file named, as full Windows paths.
  ExcludedFiles(std::vector<std::string> patterns, std::vector<std::string> roots)
      : patterns_(std::move(patterns)), roots_(std::move(roots)) {}

  bool empty() const { return patterns_.empty(); }

  // The pattern, as given, that passes over an entry a walk meets: its
  // path relative to the walked folder, or its name, matches it.
  std::optional<std::string> PatternFor(std::string_view relative, std::string_view name) const;

  // The pattern that passes over a file a project or list names (a full
  // Windows path): its path below a root, its name, or the path or name of
  // any folder of it below a root matches it, as the walk would have
  // matched them on its way down.
  std::optional<std::string> PatternForListed(std::string_view path) const;

 private:
  std::vector<std::string> patterns_;
  std::vector<std::string> roots_;
};

}  // namespace quorvik
