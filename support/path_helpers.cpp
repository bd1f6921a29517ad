#include "support/path_helpers.h"

#include <vector>

#include "support/text.h"

namespace quorvik {

namespace {

// The path without the backslashes that close it, unless it is all
// backslashes: "C:\Projects\" names the folder "Projects".
std::string_view WithoutClosingBackslashes(std::string_view path) {
  std::size_t end = path.find_last_not_of('\\');
  if (end == std::string_view::npos) return path;
  return path.substr(0, end + 1);
}

// The last part of a path: the text after its last backslash, or after the
// drive letter of a drive-relative path ("C:App.vbp").
std::string_view LastPart(std::string_view path) {
  path = WithoutClosingBackslashes(path);
  std::size_t slash = path.find_last_of('\\');
  if (slash != std::string_view::npos) return path.substr(slash + 1);
  if (HasDriveColon(path)) return path.substr(2);
  return path;
}

// The folder part of a path; a drive's root keeps its backslash ("C:\").
std::string_view ParentFolder(std::string_view path) {
  path = WithoutClosingBackslashes(path);
  std::size_t slash = path.find_last_of('\\');
  if (slash == std::string_view::npos) return {};
  std::string_view parent = WithoutClosingBackslashes(path.substr(0, slash + 1));
  if (parent.size() == 2 && HasDriveColon(parent)) return path.substr(0, 3);
  if (parent.find_first_not_of('\\') == std::string_view::npos) return path.substr(0, 1);
  return parent;
}

// An empty answer, spaces aside, stands for the path itself.
std::string AnswerOrPath(std::string_view answer, std::string_view path) {
  return std::string(TrimSpaces(answer).empty() ? path : answer);
}

}  // namespace

std::string SplitAtLast(std::string_view data, char separator, bool keep_left) {
  std::size_t at = data.rfind(separator);
  if (at == std::string_view::npos) return {};
  return std::string(keep_left ? data.substr(0, at) : data.substr(at + 1));
}

std::string AppendBackslash(std::string_view folder) {
  std::string path(folder);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

namespace {

// The parts of a path, folded to lower case, with "." and ".." taken out.
std::vector<std::string> NormalParts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string part = ToLowerAscii(path.substr(start, end - start));
    if (part == "..") {
      if (parts.size() > 1) parts.pop_back();  // never above the drive
    } else if (part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts;
}

}  // namespace

// Most paths differ in their last part: that is looked at first, without
// taking the paths apart.
bool SamePath(std::string_view a, std::string_view b) {
  const std::string_view last_a = a.substr(a.find_last_of("\\/") + 1);
  const std::string_view last_b = b.substr(b.find_last_of("\\/") + 1);
  if (last_a.size() != last_b.size() || !StartsWithNoCase(last_a, last_b)) return false;
  return NormalParts(a) == NormalParts(b);
}

namespace {

// The root of a full path: "C:\", "\\server\share\", or "\" for a path of
// no drive; the rest of the path follows it.
std::size_t RootLength(std::string_view path) {
  if (HasDriveColon(path)) return path.size() > 2 && path[2] == '\\' ? 3 : 2;
  if (!path.starts_with("\\\\")) return path.starts_with('\\') ? 1 : 0;
  std::size_t end = path.find('\\', 2);
  if (end != std::string_view::npos) end = path.find('\\', end + 1);
  return end == std::string_view::npos ? path.size() : end + 1;
}

// The entry in front of which the folder goes, or the entry alone when it
// is full already.
std::string Joined(std::string_view folder, const std::string& entry) {
  if (entry.starts_with("\\\\") || (HasDriveColon(entry) && entry.size() > 2 && entry[2] == '\\')) {
    return entry;
  }
  if (entry.starts_with('\\')) return std::string(folder.substr(0, RootLength(folder))) + entry;
  // "C:name" is relative to the drive's current folder, which is the
  // folder's own when the drive is the same.
  if (HasDriveColon(entry)) {
    const bool same_drive =
        HasDriveColon(folder) && ToLowerAscii(folder[0]) == ToLowerAscii(entry[0]);
    return same_drive ? AppendBackslash(folder) + entry.substr(2)
                      : entry.substr(0, 2) + "\\" + entry.substr(2);
  }
  return folder.empty() ? entry : AppendBackslash(folder) + entry;
}

}  // namespace

std::string FullPath(std::string_view folder, std::string_view entry) {
  std::string slashed(entry);
  for (char& c : slashed) {
    if (c == '/') c = '\\';
  }
  const std::string joined = Joined(folder, slashed);
  const std::size_t root = RootLength(joined);
  std::string path = joined.substr(0, root);
  std::vector<std::string_view> parts;
  const std::string_view rest = std::string_view(joined).substr(root);
  for (std::size_t start = 0; start <= rest.size();) {
    std::size_t end = rest.find('\\', start);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view part = rest.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  for (std::string_view part : parts) {
    if (!path.empty() && path.back() != '\\') path += '\\';
    path += part;
  }
  return path;
}

bool HasDriveColon(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

bool HasDriveLetter(std::string_view path) {
  const char letter = HasDriveColon(path) ? ToLowerAscii(path[0]) : '\0';
  return letter >= 'a' && letter <= 'z';
}

bool IsRootedPath(std::string_view path) { return path.starts_with('\\') || HasDriveColon(path); }

std::string ExtractFileName(std::string_view path) { return AnswerOrPath(LastPart(path), path); }

std::string ExtractExtension(std::string_view path) {
  std::string_view name = LastPart(path);
  std::size_t dot = name.rfind('.');
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  return AnswerOrPath(extension, path);
}

std::string ExtractFolder(std::string_view path) { return AnswerOrPath(ParentFolder(path), path); }

}  // namespace quorvik
