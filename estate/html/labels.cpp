#include "estate/html/labels.h"

#include <unordered_map>

#include "estate/html/markup.h"

namespace quorvik {
namespace {

constexpr std::string_view kSeparators = "/\\";

// Where the part before the one that begins at start begins: the label
// that starts there names one folder more.
std::size_t OneFolderMore(std::string_view path, std::size_t start) {
  if (start <= 1) return 0;
  const std::size_t separator = path.find_last_of(kSeparators, start - 2);
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string_view LastPart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string BarName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos || slash == 0) return std::string(path);
  const std::size_t before = path.find_last_of("/\\", slash - 1);
  return std::string(before == std::string_view::npos ? path : path.substr(before + 1));
}

std::vector<std::string> UniqueLabels(std::span<const std::string_view> paths) {
  std::vector<std::size_t> starts;
  starts.reserve(paths.size());
  for (std::string_view path : paths) starts.push_back(path.size() - LastPart(path).size());
  // Each round, every label that more than one path shows takes one folder
  // more, until no two paths share one or those that do have no more.
  struct Seen {
    std::string_view path;  // the first path that shows the label
    bool shared = false;    // and another path shows it too
  };
  std::unordered_map<std::string_view, Seen> seen;
  for (bool deeper = true; deeper;) {
    seen.clear();
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const auto [at, fresh] = seen.try_emplace(paths[i].substr(starts[i]), Seen{paths[i]});
      if (!fresh && at->second.path != paths[i]) at->second.shared = true;
    }
    deeper = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (starts[i] == 0 || !seen.at(paths[i].substr(starts[i])).shared) continue;
      starts[i] = OneFolderMore(paths[i], starts[i]);
      deeper = true;
    }
  }
  std::vector<std::string> labels;
  labels.reserve(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) labels.emplace_back(paths[i].substr(starts[i]));
  return labels;
}

std::string OtherProjectsName(std::int64_t projects) {
  return Thousands(projects) + " other projects";
}

std::string Shortened(std::string_view text, std::size_t characters) {
  std::size_t count = 0;
  std::size_t cut = std::string_view::npos;  // where the last character that fits ends
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) continue;  // inside a character
    if (count + 1 == characters) cut = i;
    ++count;
  }
  if (count <= characters) return std::string(text);
  if (characters == 0) return {};
  return std::string(text.substr(0, cut)) + "\u2026";
}

}  // namespace quorvik
