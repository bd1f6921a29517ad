// The Win32 host's services and the small pieces they share.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/windows_api_win32.h"
#include "run/platform.h"

namespace quorvik::win32 {

// The system's text for an error code, without its closing line break.
std::string ErrorText(DWORD error);

// The file layer's failure for an error code, with the system's own text.
inline FileError Win32Error(DWORD error) {
  return FileError(static_cast<long>(error), ErrorText(error));
}

// A kernel handle that closes itself.
class UniqueHandle {
 public:
  explicit UniqueHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() {
    if (valid()) ::CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  // Closes the handle and throws when the system reports a failure.
  void CloseOrThrow() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (handle != INVALID_HANDLE_VALUE && !::CloseHandle(handle))
      throw Win32Error(::GetLastError());
  }

 private:
  HANDLE handle_;
};

// A search handle of FindFirstFileA that closes itself.
class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  ~FindHandle() {
    if (valid()) ::FindClose(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// True when a path holds a byte past ASCII: the system's code page may not
// name it, and it is given to the system in UTF-16.
bool NeedsWidePath(std::string_view path);
// The path in UTF-16, name by name: a name in UTF-8 (as the project files
// of Visual Studio 2002 on give them) read as such, any other in the
// system's code page (as Developer Studio and Visual Basic wrote them).
std::wstring WidePath(std::string_view path);

// The type of what a path names, from its attributes; a reparse point is a
// link.
EntryType TypeOfAttributes(DWORD attributes);

// The entries of a folder, "." and ".." left out. Throws FileError when the
// folder cannot be read.
std::vector<FolderEntry> ListWindowsFolder(const std::string& folder);

std::unique_ptr<FileSystem> MakeFileSystem();
std::unique_ptr<TempFiles> MakeTempFiles();
std::unique_ptr<Clock> MakeClock();
std::unique_ptr<Viewer> MakeViewer();

}  // namespace quorvik::win32
