/*
 * Translates between protocol lines and the words and replies the driver works with. SplitRequest
 * cuts at the raw tabs first and unescapes afterwards, so an escaped tab stays inside its word.
 * FormatReply goes the other way, escaping each field before joining them with raw tabs. Escape
 * and Unescape must therefore stay in step.
 */
#include "protocol.h"

namespace driver {

Reply Ok(std::vector<std::string> fields) { return {Status::kOk, std::move(fields)}; }
Reply Fail(std::string message) { return {Status::kFail, {std::move(message)}}; }
Reply Error(std::string message) { return {Status::kError, {std::move(message)}}; }

std::vector<std::string> SplitRequest(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> words;
  std::string::size_type start = 0;
  while (true) {
    const auto tab = line.find('\t', start);
    // Without a further tab the count is huge and substr stops at the end of the line. An empty
    // line yields one empty word, which Dispatch rejects.
    words.push_back(Unescape(line.substr(start, tab - start)));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return words;
}

std::string Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end has no code after it and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char code = text[++i];
    // An unknown code stands for itself, so a path needs doubled backslashes: C:\\temp arrives as
    // C:\temp, while C:\temp would arrive with a tab in place of \t.
    out += code == 't' ? '\t' : code == 'r' ? '\r' : code == 'n' ? '\n' : code;
  }
  return out;
}

std::string FormatReply(const Reply& reply) {
  std::string line = reply.status == Status::kOk     ? "ok"
                     : reply.status == Status::kFail ? "fail"
                                                     : "error";
  for (const auto& field : reply.fields) {
    line += '\t';
    line += Escape(field);
  }
  return line;
}

int ExitCodeOf(Status status) {
  return status == Status::kOk ? 0 : status == Status::kFail ? 1 : 2;
}

}  // namespace driver
