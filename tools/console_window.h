// The window side of a run for the console: every message box becomes one
// line "TITLE | TEXT" on standard error and is answered OK.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "run/platform.h"

namespace quorvik {

class ConsoleWindow : public Window {
 public:
  explicit ConsoleWindow(std::ostream& errors) : errors_(errors) {}

  MessageAnswer ShowMessage(const Message& message) override;
  void Yield(YieldPoint) override {}
  bool HandlesEvents() const override { return false; }
  void ShowProgress(const std::string&) override {}
  void SetDefaultPointer() override {}
  void EnableReviewButton() override {}

  // Called before a message line is written (the progress line makes
  // room for it).
  std::function<void()> before_message;

 private:
  std::ostream& errors_;
};

// "TITLE | TEXT", a CR LF inside the text written as " / ", and every
// other control character escaped (EscapeControls of support/text.h), so
// that bytes from project files cannot act on the terminal.
std::string MessageLine(const Message& message);

}  // namespace quorvik
