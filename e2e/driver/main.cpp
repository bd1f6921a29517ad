// quorvik-driver: a console program that runs beside the program under
// test, in the same Wine prefix and on the same display, and operates its
// windows as a person would.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "commands.h"

namespace {

void WriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// One request per line until "quit" or the end of the input.
int Serve() {
  driver::Session session;
  std::string line;
  while (std::getline(std::cin, line)) {
    const auto request = driver::SplitRequest(line);
    if (request.size() == 1 && request[0] == "quit") break;
    WriteLine(driver::FormatReply(driver::Dispatch(request, session)));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Serve();
  const std::string first = argv[1];
  if (first == "--help" || first == "-h") {
    std::fputs(driver::UsageText().c_str(), stdout);
    return 0;
  }
  const driver::Args request(argv + 1, argv + argc);
  driver::Session session;
  const driver::Reply reply = driver::Dispatch(request, session);
  WriteLine(driver::FormatReply(reply));
  return driver::ExitCodeOf(reply.status);
}
