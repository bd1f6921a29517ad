// Runs the console runner as a user would: a command line in a shell, its
// standard output caught, its standard error kept in a file.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/common/scoped_temp_dir.h"

namespace quorvik::testing {

struct Outcome {
  int status = -1;
  std::string out;
  std::string errors;
};

inline std::string Quote(const std::string& text) { return "'" + text + "'"; }

// The runner named by QUORVIK_REPORT, started in the folder cwd (the test's
// folder when empty) with the test's folder as the temporary folder. A run
// that takes longer than the time limit is ended (status 124), so that a
// run that would never end fails its test instead of hanging it.
inline Outcome RunReport(const ScopedTempDir& dir, const std::string& args,
                         const std::string& cwd = {}, int time_limit_seconds = 120) {
  const char* runner = std::getenv("QUORVIK_REPORT");
  EXPECT_NE(runner, nullptr) << "QUORVIK_REPORT names the runner";
  const std::string command =
      "cd " + Quote(cwd.empty() ? dir.path() : cwd) + " && TMPDIR=" + Quote(dir.path()) +
      " timeout -k 5 " + std::to_string(time_limit_seconds) + " " + Quote(runner ? runner : "") +
      " " + args + " 2>" + Quote(dir.path("stderr.txt")) + " </dev/null";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    outcome.out.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.errors = dir.Read("stderr.txt").value_or("");
  return outcome;
}

// Z:\tmp\...: the native path as the reports show it.
inline std::string WindowsPath(const std::string& native) { return OnDriveZ(native); }

}  // namespace quorvik::testing
