// What walking a folder asks of the platform: the entries of a folder,
// their types without following a symbolic link, and the names a file is
// shown and recognised by. Every path is a Windows path, as the engine's.
#pragma once

#include <string>
#include <vector>

#include "support/folder_entry.h"

namespace quorvik {

class Folders {
 public:
  virtual ~Folders() = default;
  // What the path names; a symbolic link is a link, whatever it points at.
  // A path that cannot be looked at (a folder on the way that cannot be
  // searched) is kOther, not kMissing.
  virtual EntryType TypeOf(const std::string& path) = 0;
  // What the path leads to, symbolic links followed.
  virtual EntryType TargetTypeOf(const std::string& path) = 0;
  // The entries of a folder, "." and ".." left out, in no given order.
  // Throws FileError when the folder cannot be read.
  virtual std::vector<FolderEntry> List(const std::string& folder) = 0;
  // The full path with "." and ".." taken out and every component that
  // exists spelt as it is on disk.
  virtual std::string Canonical(const std::string& path) = 0;
  // The same text for every name of one file, links and "." and ".."
  // resolved, and case folded where the system ignores it; different texts
  // for different files.
  virtual std::string Identity(const std::string& path) = 0;
  // The same text for every name of one path: links followed, "." and ".."
  // resolved, case folded where the system ignores it. Two hard links of
  // one file are two paths, and so two keys.
  virtual std::string PathKey(const std::string& path) = 0;
  // The canonical path in the host's own form: "/tmp/x/a.bas" on POSIX,
  // the Windows path itself on Windows.
  virtual std::string NativeForm(const std::string& path) = 0;
  // The working folder in the host's own form; empty where paths are
  // never shown relative to it.
  virtual std::string NativeWorkingFolder() = 0;
  // Takes in what another of the same kind has learnt of the disk (the
  // folders it listed), so that a folder the plan's threads listed is not
  // listed again to spell a path in it. other is not changed.
  virtual void Learn(const Folders& other) { (void)other; }
};

}  // namespace quorvik
