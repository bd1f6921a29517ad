// What the main window's logic asks of the window it drives. The Win32
// window implements it; the unit tests use a fake that records every call.
#pragma once

#include <optional>
#include <string>

#include "run/platform.h"

namespace quorvik::app {

// One showing of the open-file dialog.
struct FileDialogRequest {
  std::string filter;  // description and patterns, the parts separated by "|"
  unsigned long flags = 0;
  std::string title;
};

class MainView : public Window {
 public:
  // Caption or text of the control with that id.
  virtual void SetText(int id, const std::string& text) = 0;
  virtual std::string Text(int id) = 0;
  virtual void SetToolTip(int id, const std::string& text) = 0;
  virtual void SetEnabled(int id, bool enabled) = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  virtual bool IsChecked(int id) = 0;
  // Alignment and boldness of the notice label.
  virtual void SetNoticeStyle(bool centred, bool bold) = 0;
  virtual void SetWindowCaption(const std::string& caption) = 0;
  // The application-wide hourglass; Window::SetDefaultPointer ends it.
  virtual void SetHourglass() = 0;
  // Shows the window, not modal, and repaints it at once.
  virtual void ShowMainWindow() = 0;
  // The chosen file's full path, or nothing when the user cancelled.
  virtual std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request) = 0;
  // Starts a program from a command line, its window shown normally.
  virtual void StartProgram(const std::string& command_line) = 0;
  // Ends the system (hides and closes every window, ends the process).
  virtual void Terminate() = 0;
};

}  // namespace quorvik::app
