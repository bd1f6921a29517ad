// Runs over estates counted on one thread and on several: every report,
// message, data output and exit status must be the same byte for byte,
// and an interruption must end the run cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/estate_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

// The fixture estate with hostile parts beside it: a module that cannot be
// read, one of Visual Basic 3.0, names no Windows path can hold, lists that
// name lists, a module every project lists.
void WriteHostileEstate(const ScopedTempDir& dir) {
  WriteEstate(dir);
  dir.Write("estate/bad/unreadable.vbp", CrLf({"Module=m; Z:\\proc\\self\\mem", "Name=x"}));
  dir.Write("estate/bad/old.bas", CrLf({"VERSION 2.00", "Sub Main ()", "    x = 1", "End Sub"}));
  dir.Write("estate/bad/old.vbp", CrLf({"Module=old; old.bas", "Module=gone; gone.bas"}));
  dir.Write("estate/bad/dir./p.vbp", CrLf({"Type=Exe"}));
  dir.Write("estate/bad/outer.vbg", CrLf({"VBGROUP 5.0", "Project=old.vbp", "Project=inner.vbg"}));
  dir.Write("estate/bad/inner.vbg", CrLf({"VBGROUP 5.0", "Project=old.vbp", "Project=outer.vbg"}));
  for (int i = 0; i < 40; ++i) {
    const std::string name = "estate/many/p" + std::to_string(i) + ".vbp";
    dir.Write(name,
              CrLf({"Type=Exe", "Module=s; ..\\shared\\modShared.bas", "Module=o; ..\\bad\\old.bas",
                    "Module=m; m" + std::to_string(i) + ".bas"}));
    dir.Write("estate/many/m" + std::to_string(i) + ".bas",
              CrLf({"Attribute VB_Name = \"m\"", "Sub S" + std::to_string(i) + "()", "End Sub"}));
  }
}

TEST(ParallelRuns, EveryOutputIsTheSameOnOneThreadAndOnMany) {
  ScopedTempDir dir;
  WriteHostileEstate(dir);
  const std::vector<std::string> runs = {
      "estate",
      "--orphans --auto --blank --comments estate",
      "--format csv --orphans estate",
      "--format tsv estate",
      "--format json --orphans --strict estate",
      "--format html --orphans estate",
      "-q --strict --format csv estate",
      "estate/vb/Suite.vbg estate/c/Tools.dsw estate/vb/App/frmMain.frm",
      "estate/many/p1.vbp",
      "estate/bad/old.bas",
  };
  for (const std::string& args : runs) {
    const Outcome one = RunReport(dir, "--date D -j 1 " + args);
    for (const char* jobs : {"2", "8"}) {
      const Outcome many = RunReport(dir, "--date D -j " + std::string(jobs) + " " + args);
      EXPECT_EQ(many.status, one.status) << args << " -j " << jobs;
      EXPECT_EQ(many.out, one.out) << args << " -j " << jobs;
      EXPECT_EQ(many.errors, one.errors) << args << " -j " << jobs;
    }
  }
  // The estate is no easy one: it fails, asks, and shares.
  const Outcome one = RunReport(dir, "--date D -j 1 --format csv estate");
  EXPECT_EQ(one.status, 3);
  EXPECT_NE(one.errors.find(": made with Visual Basic 3.0 or earlier: "), std::string::npos)
      << one.errors;
  EXPECT_NE(one.errors.find("estate/bad/unreadable.vbp"), std::string::npos) << one.errors;
}

// The runner started with its standard output into a pipe, to be
// interrupted while it writes.
struct Started {
  pid_t pid = -1;
  int out = -1;
};

Started Start(const ScopedTempDir& dir, const std::vector<std::string>& args) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    std::vector<char*> argv;
    static std::string runner = std::getenv("QUORVIK_REPORT");
    argv.push_back(runner.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(runner.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  ::close(fd);
  return text;
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Ctrl-C ends the run with status 3, its output ending with the last whole
// report; the output file of -o stays as it was.
TEST(ParallelRuns, AnInterruptionEndsTheRunCleanly) {
  ScopedTempDir dir;
  for (int i = 0; i < 3000; ++i) {
    dir.Write("big/m" + std::to_string(i) + ".bas", "x = 1\r\n");
  }
  std::string project = "Type=Exe\r\n";
  for (int i = 0; i < 3000; ++i) project += "Module=m; m" + std::to_string(i) + ".bas\r\n";
  dir.Write("big/p.vbp", project);
  for (const char* jobs : {"1", "4"}) {
    // The report is far larger than the pipe holds: the runner is still
    // writing it when it is interrupted, and finishes it.
    Started run = Start(dir, {"--date", "D", "-j", jobs, "big/p.vbp"});
    char first[4096];
    const ssize_t got = ::read(run.out, first, sizeof first);
    ASSERT_GT(got, 0);
    ::kill(run.pid, SIGINT);
    const std::string rest = std::string(first, static_cast<std::size_t>(got)) + ReadAll(run.out);
    EXPECT_EQ(Wait(run.pid), 3) << jobs;
    EXPECT_TRUE(rest.ends_with("followed by a semicolon or a comment indicator.\r\n" +
                               std::string(70, '*') + "\r\n"))
        << jobs << ": ends with " << rest.substr(rest.size() - 40);
  }
  dir.Write("out.txt", "the old one");
  ::truncate(dir.path("huge.bas").c_str(), 0);
  { std::ofstream(dir.path("huge.bas")); }
  ASSERT_EQ(::truncate(dir.path("huge.bas").c_str(), off_t{1} << 30), 0);  // sparse: read fast
  Started run = Start(dir, {"-o", "out.txt", "huge.bas"});
  // Interrupted once its new file stands beside the old one.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool beside = false;
  while (!beside && std::chrono::steady_clock::now() < deadline) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      beside = beside || entry.path().filename().string().starts_with(".out.txt.");
    }
    if (!beside) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(beside);
  ::kill(run.pid, SIGINT);
  ReadAll(run.out);
  EXPECT_EQ(Wait(run.pid), 3);
  EXPECT_EQ(dir.Read("out.txt"), "the old one");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".out.txt.")) << entry.path();
  }
}

}  // namespace
}  // namespace quorvik::testing
