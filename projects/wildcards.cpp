#include "projects/wildcards.h"

#include <algorithm>
#include <set>

#include "projects/msbuild_text.h"
#include "support/text.h"

namespace quorvik {
namespace {

constexpr std::string_view kAnyFolders = "**";

std::vector<std::string> SplitParts(std::string_view path) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

struct Glyph {
  enum Kind { kLiteral, kAnyRun, kAnyOne } kind;
  char c;
};

// A part of a pattern as what each of its characters matches; an escape is
// the literal character it stands for.
std::vector<Glyph> Glyphs(std::string_view part) {
  std::vector<Glyph> glyphs;
  for (std::size_t i = 0; i < part.size(); ++i) {
    const std::string decoded = part[i] == '%' ? Unescape(part.substr(i, 3)) : std::string();
    if (decoded.size() == 1) {
      glyphs.push_back({Glyph::kLiteral, decoded[0]});
      i += 2;
    } else if (part[i] == '*') {
      glyphs.push_back({Glyph::kAnyRun, '*'});
    } else if (part[i] == '?') {
      glyphs.push_back({Glyph::kAnyOne, '?'});
    } else {
      glyphs.push_back({Glyph::kLiteral, part[i]});
    }
  }
  return glyphs;
}

// One name against one part of a pattern, case-blind; after a mismatch the
// last "*" takes one more character.
bool MatchesPart(std::string_view part, std::string_view name) {
  const std::vector<Glyph> glyphs = Glyphs(part);
  std::size_t g = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (g < glyphs.size() && glyphs[g].kind == Glyph::kAnyRun) {
      star = g++;
      resume = n;
    } else if (g < glyphs.size() && (glyphs[g].kind == Glyph::kAnyOne ||
                                     ToLowerAscii(glyphs[g].c) == ToLowerAscii(name[n]))) {
      ++g;
      ++n;
    } else if (star != std::string_view::npos) {
      g = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (g < glyphs.size() && glyphs[g].kind == Glyph::kAnyRun) ++g;
  return g == glyphs.size();
}

// The parts of a pattern as a walk through folders: state i waits for
// part i; a "**" part may take any number of folders.
class FolderPattern {
 public:
  explicit FolderPattern(std::vector<std::string> parts) {
    for (std::string& part : parts) {
      if (part == kAnyFolders && !parts_.empty() && parts_.back() == kAnyFolders) continue;
      parts_.push_back(std::move(part));
    }
    if (parts_.empty() || parts_.back() == kAnyFolders) parts_.emplace_back("*");
  }

  std::set<std::size_t> Start() const { return Closure({0}); }

  // The states after a folder of that name.
  std::set<std::size_t> IntoFolder(const std::set<std::size_t>& states,
                                   std::string_view name) const {
    std::set<std::size_t> next;
    for (std::size_t i : states) {
      if (parts_[i] == kAnyFolders) {
        next.insert(i);
      } else if (i + 1 < parts_.size() && MatchesPart(parts_[i], name)) {
        next.insert(i + 1);
      }
    }
    return Closure(next);
  }

  // True when a file of that name ends the pattern.
  bool EndsWith(const std::set<std::size_t>& states, std::string_view name) const {
    const std::size_t last = parts_.size() - 1;
    return states.count(last) > 0 && MatchesPart(parts_[last], name);
  }

 private:
  std::set<std::size_t> Closure(std::set<std::size_t> states) const {
    for (std::size_t i : std::set<std::size_t>(states)) {
      if (parts_[i] == kAnyFolders) states.insert(i + 1);
    }
    return states;
  }

  std::vector<std::string> parts_;
};

bool NameBefore(const FolderEntry& a, const FolderEntry& b) {
  const std::string lower_a = ToLowerAscii(a.name), lower_b = ToLowerAscii(b.name);
  return lower_a != lower_b ? lower_a < lower_b : a.name < b.name;
}

void Walk(Reading& reading, const FolderPattern& pattern, const std::string& folder,
          const std::set<std::size_t>& states, std::vector<std::string>& files) {
  std::vector<FolderEntry> entries;
  try {
    entries = reading.ListFolder(folder);
  } catch (const FileError&) {
    return;
  }
  std::sort(entries.begin(), entries.end(), NameBefore);
  const std::string prefix = folder.ends_with('\\') ? folder : folder + '\\';
  // A folder's own files come before those of its folders, as the build
  // lists them.
  for (const FolderEntry& entry : entries) {
    if (entry.type == EntryType::kFile && pattern.EndsWith(states, entry.name)) {
      files.push_back(prefix + entry.name);
    }
  }
  for (const FolderEntry& entry : entries) {
    if (entry.type != EntryType::kFolder) continue;
    const std::set<std::size_t> next = pattern.IntoFolder(states, entry.name);
    if (!next.empty()) Walk(reading, pattern, prefix + entry.name, next, files);
  }
}

}  // namespace

std::vector<std::string> ExpandWildcard(Reading& reading, std::string_view pattern) {
  // The folders before the first wildcard are the walk's start.
  const std::size_t wild = pattern.find_first_of("*?");
  const std::size_t slash =
      wild == std::string_view::npos ? pattern.rfind('\\') : pattern.rfind('\\', wild);
  if (slash == std::string_view::npos) return {};
  std::string base = Unescape(pattern.substr(0, slash));
  if (base.size() == 2 && base[1] == ':') base += '\\';
  const FolderPattern folder_pattern(SplitParts(pattern.substr(slash + 1)));
  std::vector<std::string> files;
  Walk(reading, folder_pattern, base, folder_pattern.Start(), files);
  return files;
}

bool MatchesPattern(std::string_view pattern, std::string_view path) {
  const FolderPattern folder_pattern(SplitParts(pattern));
  const std::vector<std::string> parts = SplitParts(path);
  std::set<std::size_t> states = folder_pattern.Start();
  for (std::size_t i = 0; i + 1 < parts.size() && !states.empty(); ++i) {
    states = folder_pattern.IntoFolder(states, parts[i]);
  }
  return folder_pattern.EndsWith(states, parts.back());
}

}  // namespace quorvik
