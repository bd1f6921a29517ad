// The Win32 host's services and the small pieces they share.
#pragma once

#include <memory>
#include <string>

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

std::unique_ptr<FileSystem> MakeFileSystem();
std::unique_ptr<TempFiles> MakeTempFiles();
std::unique_ptr<Clock> MakeClock();
std::unique_ptr<Viewer> MakeViewer();

}  // namespace quorvik::win32
