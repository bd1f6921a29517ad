#include "app/open_dialog_win32.h"

#include <array>

#include "app/dialog_filter.h"

namespace quorvik::app {

std::optional<std::string> OpenFileDialog::Show(HWND owner, const FileDialogRequest& request) {
  std::array<char, MAX_PATH> file{};
  file_name_.copy(file.data(), file.size() - 1);
  const std::string filter = DialogFilter(request.filter);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = request.title.c_str();
  dialog.Flags = request.flags;
  if (!GetOpenFileNameA(&dialog)) return std::nullopt;
  file_name_ = file.data();
  // The dialog itself moves the working folder as well; doing it here
  // makes the folder right whatever the dialog's own habits.
  if (dialog.nFileOffset > 0) {
    SetCurrentDirectoryA(file_name_.substr(0, dialog.nFileOffset).c_str());
  }
  return file_name_;
}

}  // namespace quorvik::app
