#include "tools/console_window.h"

#include "support/text.h"

namespace quorvik {

std::string MessageLine(const Message& message) {
  std::string line = EscapeControls(message.title) + " | ";
  const std::string& text = message.text;
  for (std::size_t at = 0; at < text.size();) {
    // Only the pair CR LF separates pieces; a lone CR or LF stays inside its piece and is escaped
    // there.
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      line += EscapeControls(std::string_view(text).substr(at));
      break;
    }
    line += EscapeControls(std::string_view(text).substr(at, end - at));
    line += " / ";
    at = end + 2;
  }
  if (!message.subject.empty()) line += " / " + EscapeControls(message.subject);
  return line;
}

MessageAnswer ConsoleWindow::ShowMessage(const Message& message) {
  if (before_message) before_message();
  errors_ << MessageLine(message) << '\n' << std::flush;
  return MessageAnswer::kOk;
}

}  // namespace quorvik
