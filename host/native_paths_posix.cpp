#include "host/native_paths_posix.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik::posix {

namespace {

// A listing read this soon after the folder changed may miss an entry made
// within the same tick of the file system's clock.
constexpr long kUnsettledSeconds = 2;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Adds one component to a list, the way Windows makes a full path: "." is
// nothing, ".." goes up (never above the root), and trailing dots and spaces
// of a name are not part of it.
void AddComponent(std::vector<std::string>& components, std::string part, bool windows) {
  if (part == "..") {
    if (!components.empty()) components.pop_back();
    return;
  }
  if (windows && part != ".") {
    std::size_t end = part.find_last_not_of(". ");
    part.resize(end == std::string::npos ? 0 : end + 1);
  }
  if (part.empty() || part == ".") return;
  components.push_back(std::move(part));
}

std::string WorkingFolder() {
  std::string buffer(4096, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.c_str();
}

std::string JoinNative(const std::string& folder, const std::string& name) {
  return folder.back() == '/' ? folder + name : folder + '/' + name;
}

bool IsUnder(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  return path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

std::map<std::string, std::string> ReadListing(const std::string& folder) {
  std::map<std::string, std::string> by_folded_name;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return by_folded_name;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    auto [at, added] = by_folded_name.try_emplace(ToLowerAscii(name), name);
    // Of names that differ only in case, the lowest one wins, whatever the
    // order of the listing.
    if (!added && name < at->second) at->second = name;
  }
  return by_folded_name;
}

}  // namespace

std::string AbsoluteNative(const std::string& native_path) {
  std::string full = native_path;
  if (full.empty() || full[0] != '/') full = WorkingFolder() + '/' + full;
  std::vector<std::string> components;
  for (std::string& part : Split(full, '/')) AddComponent(components, std::move(part), false);
  std::string result;
  for (const std::string& part : components) result += '/' + part;
  return result.empty() ? "/" : result;
}

NativePaths::NativePaths(const std::map<char, std::string>& drives) {
  for (const auto& [letter, folder] : drives)
    drives_[ToUpperAscii(letter)] = AbsoluteNative(folder);
  drives_.insert_or_assign('Z', std::string(1, '/'));
}

std::string NativePaths::ToWindows(const std::string& native_path) const {
  std::string path = AbsoluteNative(native_path);
  char letter = 'Z';
  std::string folder = "/";
  for (const auto& [drive, drive_folder] : drives_) {
    if (IsUnder(path, drive_folder) && drive_folder.size() > folder.size()) {
      letter = drive;
      folder = drive_folder;
    }
  }
  std::string rest = path.substr(folder == "/" ? 1 : folder.size());
  if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
  for (char& c : rest) c = c == '/' ? '\\' : c;
  return std::string(1, letter) + ":\\" + rest;
}

std::optional<std::pair<char, std::vector<std::string>>> NativePaths::FullPath(
    const std::string& windows_path) const {
  std::string path = windows_path;
  for (char& c : path) c = c == '/' ? '\\' : c;
  if (path.compare(0, 2, "\\\\") == 0) return std::nullopt;  // no network shares here

  const bool has_drive = HasDriveLetter(path);
  const std::string rest = has_drive ? path.substr(2) : path;
  const bool rooted = !rest.empty() && rest[0] == '\\';
  std::vector<std::string> components;
  char letter = has_drive ? ToUpperAscii(path[0]) : 'Z';
  if (!has_drive || !rooted) {
    // The working folder gives the current drive and the base of a
    // relative path; a full path needs neither.
    std::vector<std::string> working = Split(ToWindows(WorkingFolder()), '\\');
    const char current = working[0][0];
    working.erase(working.begin());
    if (!working.empty() && working.back().empty()) working.pop_back();
    if (!has_drive) letter = current;
    if (!rooted && letter == current) components = std::move(working);
  }
  for (std::string part : Split(rest, '\\')) AddComponent(components, std::move(part), true);
  return std::make_pair(letter, std::move(components));
}

std::optional<std::string> NativePaths::FindEntry(const std::string& folder,
                                                  const std::string& name) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  Listing& listing = listings_[folder];
  auto reload = [&] {
    listing.modified = info.st_mtim;
    listing.read_at = ::time(nullptr);
    listing.by_folded_name = ReadListing(folder);
  };
  if (!SameTime(listing.modified, info.st_mtim) || listing.read_at == 0) reload();
  std::string folded = ToLowerAscii(name);
  auto found = listing.by_folded_name.find(folded);
  if (found == listing.by_folded_name.end() &&
      listing.read_at - info.st_mtim.tv_sec < kUnsettledSeconds) {
    reload();
    found = listing.by_folded_name.find(folded);
  }
  if (found == listing.by_folded_name.end()) return std::nullopt;
  return found->second;
}

// A full path of a mapped drive whose names need nothing taken out: the
// native path is the drive's folder and the names, with no list made.
std::optional<std::string> NativePaths::PlainNative(const std::string& windows_path) const {
  if (windows_path.size() < 3 || windows_path[1] != ':' || windows_path[2] != '\\') {
    return std::nullopt;
  }
  const auto drive = drives_.find(ToUpperAscii(windows_path[0]));
  if (drive == drives_.end()) return std::nullopt;
  for (std::size_t at = 2; at < windows_path.size(); ++at) {
    const char c = windows_path[at];
    if (c == '/') return std::nullopt;
    if (c != '\\') continue;
    // A name that is empty, "." or "..", or that ends in a dot or a space,
    // is one Windows takes out or trims.
    const char before = windows_path[at - 1];
    if (at > 2 && (before == '\\' || before == '.' || before == ' ')) return std::nullopt;
  }
  const char last = windows_path.back();
  if (last == '.' || last == ' ') return std::nullopt;
  std::string native = drive->second == "/" ? std::string() : drive->second;
  native.reserve(native.size() + windows_path.size());
  for (std::size_t at = 2; at < windows_path.size(); ++at) {
    native += windows_path[at] == '\\' ? '/' : windows_path[at];
  }
  if (native.size() > 1 && native.back() == '/') native.pop_back();
  return native.empty() ? std::string("/") : native;
}

std::optional<std::string> NativePaths::ToNative(const std::string& windows_path,
                                                 struct stat* info) {
  const std::optional<std::string> plain = PlainNative(windows_path);
  if (plain) {
    struct stat spelt {};
    if (::stat(plain->c_str(), info ? info : &spelt) == 0) return plain;
  }
  auto full = FullPath(windows_path);
  if (!full) return std::nullopt;
  auto drive = drives_.find(full->first);
  if (drive == drives_.end()) return std::nullopt;
  // Most paths name files as they are spelt on disk: one look settles them.
  std::string exact = drive->second;
  for (const std::string& part : full->second) exact = JoinNative(exact, part);
  // The plain path, when there was one, was this one: it is not there.
  struct stat spelt {};
  if (exact != plain && ::stat(exact.c_str(), info ? info : &spelt) == 0) return exact;
  if (info) info->st_mode = 0;
  // Most of the rest name a file missing from a folder spelt right: only
  // the last name is looked for without regard to case.
  if (!full->second.empty()) {
    std::string folder = drive->second;
    for (std::size_t i = 0; i + 1 < full->second.size(); ++i) {
      folder = JoinNative(folder, full->second[i]);
    }
    struct stat folder_info {};
    if (::stat(folder.c_str(), &folder_info) == 0 && S_ISDIR(folder_info.st_mode)) {
      const std::optional<std::string> entry = FindEntry(folder, full->second.back());
      return JoinNative(folder, entry ? *entry : full->second.back());
    }
  }

  std::string native = drive->second;
  bool exists = true;
  for (const std::string& part : full->second) {
    std::string exact = JoinNative(native, part);
    struct stat info {};
    if (exists && ::stat(exact.c_str(), &info) != 0) {
      std::optional<std::string> entry = FindEntry(native, part);
      exists = entry.has_value();
      if (exists) exact = JoinNative(native, *entry);
    }
    native = std::move(exact);
  }
  return native;
}

}  // namespace quorvik::posix
