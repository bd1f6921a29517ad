// The open-file dialog of the browse and review buttons.
#pragma once

#include <optional>
#include <string>

#include "app/main_view.h"
#include "app/win32.h"

namespace quorvik::app {

class OpenFileDialog {
 public:
  // The chosen file's full path; nothing on a cancel or a failure. A pick
  // makes the file's folder the working folder.
  std::optional<std::string> Show(HWND owner, const FileDialogRequest& request);

 private:
  // Like the common dialog control, the dialog keeps the name of its last
  // pick and offers it again next time.
  std::string file_name_;
};

}  // namespace quorvik::app
