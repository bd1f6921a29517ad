// The tests' Python checkers of the HTML pages, run as a person would run
// them: a command line, what it said kept in files of the test's folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/common/runner_process.h"

namespace quorvik::testing {

inline std::string SourcePath(const std::string& relative) {
  return std::string(QUORVIK_SOURCE_DIR) + "/" + relative;
}

// The folder of the build whose runner the tests run: screenshots go there.
inline std::string BuildFolder() {
  const char* runner = std::getenv("QUORVIK_REPORT");
  return runner ? std::filesystem::path(runner).parent_path().string() : ".";
}

// Runs one of the tests' Python checkers: its exit status and what it said.
inline Outcome Check(const ScopedTempDir& dir, const std::string& script, const std::string& args) {
  const std::string command = "/usr/bin/python3 " + Quote(SourcePath("tests/browser/" + script)) +
                              " " + args + " >" + Quote(dir.path("checker-out.txt")) + " 2>" +
                              Quote(dir.path("checker.txt"));
  const int status = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = dir.Read("checker-out.txt").value_or("");
  outcome.errors = dir.Read("checker.txt").value_or("");
  return outcome;
}

// Opens the page in Chromium through its checker, which works it against
// its JSON as a person would: the checker finds no fault, says how soon
// the page was ready, and leaves a screenshot of it in the build folder.
inline void ExpectWorksInChromium(const ScopedTempDir& dir, const std::string& checker,
                                  const std::string& page, const std::string& json,
                                  const std::string& screenshot) {
  const std::string shot = BuildFolder() + "/" + screenshot;
  std::filesystem::remove(shot);
  const Outcome browsed =
      Check(dir, checker, Quote(dir.path(page)) + " " + Quote(dir.path(json)) + " " + Quote(shot));
  EXPECT_EQ(browsed.status, 0) << browsed.errors;
  EXPECT_NE(browsed.out.find("loaded and ready in"), std::string::npos) << browsed.out;
  EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0, 10000u) << shot;
}

}  // namespace quorvik::testing
