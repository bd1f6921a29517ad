/*
 * Lists a Windows folder by a wildcard search and sorts each entry into a type by its attribute
 * bits alone, without opening it.
 */
#include "host/host_win32.h"

namespace quorvik::win32 {

// The order matters: a junction has both the reparse and the directory bit and must come out as a
// link.
EntryType TypeOfAttributes(DWORD attributes) {
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryType::kMissing;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryType::kLink;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryType::kFolder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryType::kOther;
  return EntryType::kFile;
}

std::vector<FolderEntry> ListWindowsFolder(const std::string& folder) {
  const std::string pattern = folder.ends_with('\\') ? folder + "*" : folder + "\\*";
  WIN32_FIND_DATAA data{};
  FindHandle find(::FindFirstFileA(pattern.c_str(), &data));
  if (!find.valid()) throw Win32Error(::GetLastError());
  std::vector<FolderEntry> entries;
  do {
    const std::string name = data.cFileName;
    // In a do-while loop, continue still runs the condition, so the search moves on.
    if (name == "." || name == "..") continue;
    entries.push_back({name, TypeOfAttributes(data.dwFileAttributes)});
  } while (::FindNextFileA(find.get(), &data));
  // FindNextFile returns false both at the end and on failure; only the error code tells them
  // apart.
  const DWORD error = ::GetLastError();
  if (error != ERROR_NO_MORE_FILES) throw Win32Error(error);
  return entries;
}

}  // namespace quorvik::win32
