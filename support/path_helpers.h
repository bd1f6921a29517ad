// Path and file-name helpers for Windows paths with backslash separators.
#pragma once

#include <string>
#include <string_view>

namespace quorvik {

// The text before (keep_left) or after the last separator; the empty text
// when the separator does not occur.
std::string SplitAtLast(std::string_view data, char separator, bool keep_left);

// The path with a backslash added when it does not already end with one.
std::string AppendBackslash(std::string_view folder);

// True when the second character is a colon, as in "C:\App" or "C:App".
bool HasDriveColon(std::string_view path);

// True when the path begins with a drive letter and a colon.
bool HasDriveLetter(std::string_view path);

// True when the path begins with a backslash or a drive colon: the project
// readers take such an entry as written, without the project's folder in
// front.
bool IsRootedPath(std::string_view path);

// True when the two Windows paths name the same file as far as their text
// tells: letters compared without regard to case, "/" as "\", and "." and
// ".." parts taken out.
bool SamePath(std::string_view a, std::string_view b);

// The full path of entry, as Windows makes it: "/" becomes "\", a relative
// entry is joined to folder (itself full, "C:\Work\App" or "C:\Work\App\"),
// one rooted in a backslash to folder's drive, and empty, "." and ".."
// parts are taken out lexically, never above the drive or share.
std::string FullPath(std::string_view folder, std::string_view entry);

// The name part of a path ("App.vbp"); the path itself when it has none.
std::string ExtractFileName(std::string_view path);
// The extension of the last part without its dot ("cpp"); the path itself
// when it has none.
std::string ExtractExtension(std::string_view path);
// The folder part without its last backslash; the path itself when none.
std::string ExtractFolder(std::string_view path);

}  // namespace quorvik
