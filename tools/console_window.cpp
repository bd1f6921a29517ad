/*
 * Turns a message box into one line of error output: ShowMessage runs the before_message hook
 * first, then writes what MessageLine joins from parts that EscapeControls has made printable.
 */
#include "tools/console_window.h"

namespace quorvik {

std::string EscapeControls(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // The unsigned code keeps bytes from 128 up out of the control range where char is signed, so
    // UTF-8 text passes unchanged.
    if (code >= 32 && code != 127) {
      escaped += c;
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += "\\x";
      // Code 27 splits into 1 and 11, giving \x1b.
      escaped += kHex[code >> 4];
      escaped += kHex[code & 15];
    }
  }
  return escaped;
}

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
