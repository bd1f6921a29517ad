// Path and file-name helpers for Windows paths with backslash separators.
#pragma once

#include <string>
#include <string_view>

namespace quorvik {

class Engine;

// The text before (keep_left) or after the last separator; the empty text
// when the separator does not occur.
std::string SplitAtLast(std::string_view data, char separator, bool keep_left);

// The path with a backslash added when it does not already end with one.
std::string AppendBackslash(std::string_view folder);

// True when the file exists; otherwise tells the user "Cannot locate:".
bool FileFound(Engine& engine, const std::string& path);
// True when the folder exists; otherwise tells the user "Cannot locate:".
bool FolderFound(Engine& engine, const std::string& path);

// The name part of a path ("App.vbp"); the path itself when it has none.
std::string ExtractFileName(std::string_view path);
// The extension of the last part without its dot ("cpp"); the path itself
// when it has none.
std::string ExtractExtension(std::string_view path);
// The folder part without its last backslash; the path itself when none.
std::string ExtractFolder(std::string_view path);

}  // namespace quorvik
