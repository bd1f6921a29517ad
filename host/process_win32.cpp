/*
 * Launches a program from a command line and returns at once, neither waiting for it nor learning
 * its exit code.
 */
#include "host/process_win32.h"

#include <vector>

#include "host/host_win32.h"

namespace quorvik::win32 {

bool StartProgram(const std::string& command_line) {
  // CreateProcessA may write into the command line it is given.
  std::vector<char> line(command_line.begin(), command_line.end());
  // CreateProcessA reads up to a null, which the copied characters lack.
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return false;
  }
  UniqueHandle thread(process.hThread);
  UniqueHandle started(process.hProcess);
  return true;
}

}  // namespace quorvik::win32
