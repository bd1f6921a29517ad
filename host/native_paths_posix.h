// Windows paths on a POSIX file system, the way Wine presents them: drive Z:
// is the root, further drive letters name chosen folders, and a path
// component that does not exist with its exact case is found without regard
// to case.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvik::posix {

class NativePaths {
 public:
  // drives maps further drive letters (either case) to native folders;
  // Z: is always the root.
  explicit NativePaths(const std::map<char, std::string>& drives);

  // The native path that the Windows path names, each existing component
  // spelt as it is on disk. Nothing when the path cannot name a native file
  // (a UNC path, a drive that is not mapped).
  // When the path is found as it is spelt, info (if given) gets its status.
  std::optional<std::string> ToNative(const std::string& windows_path, struct stat* info = nullptr);

  // The Windows path of a native path; a relative path is taken against the
  // working folder.
  std::string ToWindows(const std::string& native_path) const;

  // The native path of a full path whose names are all plain, made
  // without taking the path apart or looking at the disk; nothing for any
  // other. When a file is there by that spelling, it is the one ToNative
  // finds.
  std::optional<std::string> PlainNative(const std::string& windows_path) const;

 private:
  struct Listing {
    timespec modified{};  // the folder's time of change when it was read
    std::time_t read_at = 0;
    std::map<std::string, std::string> by_folded_name;  // folded name -> name on disk
  };

  // The drive letter and components of the full form of a Windows path,
  // "." and ".." taken out.
  std::optional<std::pair<char, std::vector<std::string>>> FullPath(
      const std::string& windows_path) const;
  // The name on disk of a folder's entry that matches name but for case.
  std::optional<std::string> FindEntry(const std::string& folder, const std::string& name);

  std::map<char, std::string> drives_;  // upper-case letter -> native folder
  std::map<std::string, Listing> listings_;
};

// The native path made absolute against the working folder, with "." and
// ".." and doubled slashes taken out; no link is followed.
std::string AbsoluteNative(const std::string& native_path);

}  // namespace quorvik::posix
