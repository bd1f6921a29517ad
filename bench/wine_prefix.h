// A Wine prefix of the benchmark's own, in its folder, and the Wine server
// that serves it: 32-bit, quiet, without the installers of Mono and Gecko,
// menu entries or a display.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/child.h"

namespace quorvik::bench {

class WinePrefix {
 public:
  explicit WinePrefix(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }

  // Makes the prefix, unless it is there already, by a first run of the
  // program; no server is left running. False when that run failed.
  bool Make(const std::string& windows_program);

  // What a Wine program of the prefix is started with: WINEDEBUG as
  // given, its errors (and a server it starts: its trace) into the file.
  ProgramContext Context(const std::string& debug = "-all",
                         const std::string& errors = "/dev/null") const;

  // A server that stays when the last program ends, so that the programs
  // timed do not start one; false when it could not be started.
  bool StartServer() const;

  // Ends the server and every program of the prefix, and waits until they
  // are gone.
  void StopServer() const;

 private:
  std::filesystem::path path_;
  std::vector<std::string> environment_;  // this program's, less what Wine is given here
};

// True when the program is an executable file in a folder of PATH.
bool OnPath(const std::string& program);

}  // namespace quorvik::bench
