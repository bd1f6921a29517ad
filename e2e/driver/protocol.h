// The driver's line protocol. A request is one line of tab-separated words;
// a reply is one line: "ok", "fail" (a condition was not met in time) or
// "error" (a request the driver cannot carry out), then tab-separated fields.
#pragma once

#include <string>
#include <vector>

namespace driver {

enum class Status { kOk, kFail, kError };

struct Reply {
  Status status = Status::kOk;
  std::vector<std::string> fields;
};

Reply Ok(std::vector<std::string> fields = {});
Reply Fail(std::string message);
Reply Error(std::string message);

// Texts travel on one line, both ways: backslash, tab, CR and LF are
// written as \\, \t, \r and \n.
std::string Escape(const std::string& text);
std::string Unescape(const std::string& text);

// Splits a request line at its tabs and unescapes each word; a trailing CR
// is dropped.
std::vector<std::string> SplitRequest(std::string line);

std::string FormatReply(const Reply& reply);

// Exit status of a one-shot run: 0 ok, 1 fail, 2 error.
int ExitCodeOf(Status status);

}  // namespace driver
