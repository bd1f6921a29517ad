#include "tools/console_window.h"

namespace quorvik {

std::string MessageLine(const Message& message) {
  std::string line = message.title + " | ";
  const std::string& text = message.text;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      line.append(text, at);
      break;
    }
    line.append(text, at, end - at);
    line += " / ";
    at = end + 2;
  }
  return line;
}

MessageAnswer ConsoleWindow::ShowMessage(const Message& message) {
  errors_ << MessageLine(message) << '\n' << std::flush;
  return MessageAnswer::kOk;
}

}  // namespace quorvik
