#include "bench/wine_prefix.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

extern char** environ;

namespace quorvik::bench {

namespace {

// The variables the prefix sets for itself, and DISPLAY, which it unsets:
// no window is shown, and Wine looks for no display.
constexpr std::string_view kOwnVariables[] = {"WINEPREFIX", "WINEARCH", "WINEDEBUG",
                                              "WINEDLLOVERRIDES", "DISPLAY"};

bool IsOwn(std::string_view variable) {
  for (std::string_view name : kOwnVariables) {
    if (variable.starts_with(name) && variable.size() > name.size() &&
        variable[name.size()] == '=') {
      return true;
    }
  }
  return false;
}

}  // namespace

WinePrefix::WinePrefix(const std::filesystem::path& path) : path_(std::filesystem::absolute(path)) {
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!IsOwn(*variable)) environment_.emplace_back(*variable);
  }
  environment_.push_back("WINEPREFIX=" + path_.string());
  environment_.push_back("WINEARCH=win32");
  // No Mono or Gecko installer, no menu entries on the host.
  environment_.push_back("WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d");
}

bool WinePrefix::Make(const std::string& windows_program) {
  if (std::filesystem::exists(path_ / "system.reg")) return true;
  std::filesystem::create_directories(path_);
  const ProgramRun run = RunProgramMeasured({"wine", windows_program, "--version"}, Context());
  StopServer();
  return run.status == 0;
}

ProgramContext WinePrefix::Context(const std::string& debug, const std::string& errors) const {
  ProgramContext context;
  context.environment = environment_;
  context.environment.push_back("WINEDEBUG=" + debug);
  context.errors = errors;
  return context;
}

bool WinePrefix::StartServer() const {
  // The server keeps the output and errors it was started with: both go to
  // /dev/null, so that it holds no pipe of the caller's open.
  return RunProgramMeasured({"wineserver", "-p"}, Context()).status == 0;
}

void WinePrefix::StopServer() const {
  RunProgramMeasured({"wineserver", "-k"}, Context());
  RunProgramMeasured({"wineserver", "-w"}, Context());
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string folder(folders.substr(0, colon));
    const std::string file = (folder.empty() ? "." : folder) + "/" + program;
    if (std::filesystem::is_regular_file(file) && access(file.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace quorvik::bench
