// The window side of a run for the console: every message box becomes one
// line "TITLE | TEXT" on standard error and is answered OK.
#pragma once

#include <ostream>

#include "run/platform.h"

namespace quorvik {

class ConsoleWindow : public Window {
 public:
  explicit ConsoleWindow(std::ostream& errors) : errors_(errors) {}

  MessageAnswer ShowMessage(const Message& message) override;
  void Yield(YieldPoint) override {}
  void ShowProgress(const std::string&) override {}
  void SetDefaultPointer() override {}
  void EnableReviewButton() override {}

 private:
  std::ostream& errors_;
};

// "TITLE | TEXT", a CR LF inside the text written as " / ".
std::string MessageLine(const Message& message);

}  // namespace quorvik
