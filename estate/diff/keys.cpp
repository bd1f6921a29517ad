#include "estate/diff/keys.h"

#include <algorithm>
#include <optional>

#include "support/text.h"

namespace quorvik {
namespace {

bool Rooted(const std::vector<std::string>& parts) {
  if (parts.empty()) return false;
  const std::string& first = parts.front();
  return first.empty() || (first.size() == 2 && first[1] == ':');
}

}  // namespace

std::vector<std::string> KeyParts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find_first_of("\\/", at);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty() && parts.back() != ".." && !parts.back().empty()) {
        parts.pop_back();
      } else {
        parts.emplace_back("..");
      }
    } else if (part != "." && !(part.empty() && !parts.empty())) {
      // An empty first part is the root of an absolute path ("/tmp",
      // "\\server"); an empty one later is a doubled separator.
      parts.push_back(ToLowerAscii(part));
    }
    at = end + 1;
  }
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
  return parts;
}

namespace {

// The key of a path that stands below the root as it is written, every
// name after the root a plain one: the rest of the path, folded. Nothing
// for any other path, which KeyParts takes apart.
std::optional<std::string> PlainKey(std::string_view path, const std::vector<std::string>& root) {
  std::string folded(path.size(), '\0');
  for (std::size_t i = 0; i < path.size(); ++i) {
    folded[i] = path[i] == '\\' ? '/' : ToLowerAscii(path[i]);
  }
  std::size_t at = 0;
  for (const std::string& part : root) {
    if (folded.compare(at, part.size(), part) != 0) return std::nullopt;
    at += part.size();
    if (at >= folded.size() || folded[at] != '/') return std::nullopt;
    ++at;
  }
  for (std::size_t start = at; start <= folded.size();) {
    const std::size_t end = std::min(folded.find('/', start), folded.size());
    const std::string_view name = std::string_view(folded).substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    start = end + 1;
  }
  return folded.substr(at);
}

}  // namespace

std::string PathKey(std::string_view path, const std::vector<std::string>& root) {
  if (std::optional<std::string> key = PlainKey(path, root)) return std::move(*key);
  const std::vector<std::string> parts = KeyParts(path);
  std::size_t shared = 0;
  while (shared < root.size() && shared < parts.size() && root[shared] == parts[shared]) ++shared;
  std::string key;
  bool first = true;
  auto add = [&](std::string_view part) {
    if (!first) key += '/';
    key += part;
    first = false;
  };
  // Nothing shared between two rooted paths: another drive or another
  // server, where no way leads from the root.
  if (shared == 0 && (Rooted(root) || Rooted(parts))) {
    for (const std::string& part : parts) add(part);
    return key;
  }
  for (std::size_t i = shared; i < root.size(); ++i) add("..");
  for (std::size_t i = shared; i < parts.size(); ++i) add(parts[i]);
  return key;
}

std::vector<std::string> CommonFolder(const std::vector<std::string_view>& paths) {
  std::vector<std::string> common;
  bool first = true;
  for (std::string_view path : paths) {
    std::vector<std::string> folder = KeyParts(path);
    if (!folder.empty()) folder.pop_back();  // the file's own name
    if (first) {
      common = std::move(folder);
      first = false;
      continue;
    }
    const auto [left, right] =
        std::mismatch(common.begin(), common.end(), folder.begin(), folder.end());
    common.erase(left, common.end());
    if (common.empty()) break;
  }
  return common;
}

std::string_view KeyName(std::string_view key) {
  const std::size_t slash = key.rfind('/');
  return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

std::string_view KeyFolder(std::string_view key) {
  const std::size_t slash = key.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : key.substr(0, slash);
}

}  // namespace quorvik
