// The console runner, run as a user would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fake_platform.h"
#include "tests/golden_report.h"
#include "tests/scoped_temp_dir.h"

namespace quorvik {
namespace {

using testing::CrLf;
using testing::ScopedTempDir;

// The status stays -1 unless the command exits normally, so it cannot be mistaken for one of the
// runner's exit codes.
struct Outcome {
  int status = -1;
  std::string out;
  std::string errors;
};

// Quotes for the shell that popen starts, so spaces and other special characters stay literal. The
// text must hold no single quote, which would end the quoting early.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Runs the program in a shell and collects its exit code and both output streams. The arguments
// are passed as shell text, so callers quote paths themselves.
Outcome RunReport(const ScopedTempDir& dir, const std::string& args) {
  const char* runner = std::getenv("QUORVIK_REPORT");
  // An ASSERT cannot be used in a function that returns a value, so the test goes on after this
  // failure; that is why the command line below still guards against null.
  EXPECT_NE(runner, nullptr) << "QUORVIK_REPORT names the runner";
  // TMPDIR points into the test's own folder, so a report written to the temporary folder lands
  // there and goes with it. popen with "r" delivers standard output only, so the error stream is
  // sent to a file and read afterwards.
  const std::string command = "TMPDIR=" + Quote(dir.path()) + " " + Quote(runner ? runner : "") +
                              " " + args + " 2>" + Quote(dir.path("stderr.txt"));
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  // Reads until the end of the stream before closing; closing earlier could break the pipe under a
  // runner that is still writing.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    outcome.out.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  // WEXITSTATUS has a meaning only when WIFEXITED holds, so any other ending is reported as -1.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.errors = dir.Read("stderr.txt").value_or("");
  return outcome;
}

// Z:\tmp\...: the native path as the report shows it.
std::string WindowsPath(const std::string& native) {
  std::string path = "Z:" + native;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

// Seven lines chosen to touch several categories: one generated line, one blank, one comment, one
// Sub heading and ordinary code.
const std::string kModule = CrLf({"Attribute VB_Name = \"m\"", "Option Explicit", "", "' note",
                                  "Sub Main()", "  x = 1", "End Sub"});

TEST(Runner, WritesTheReportToTheOutputFile) {
  ScopedTempDir dir;
  dir.Write("m.bas", kModule);
  // The fixed date makes the report the same on every run, so the file can be compared as a whole
  // below.
  const Outcome run = RunReport(dir,
                                "--mode vb --blank --date 'Monday, 1 Jan 2024  9:00 AM'"
                                " --output " +
                                    Quote(dir.path("r.txt")) + " " + Quote(dir.path("m.bas")));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const std::string module = WindowsPath(dir.path("m.bas"));
  // The total of 4 is 2 miscellaneous lines, 1 Sub heading and 1 blank line, which counts because
  // of --blank. The generated line and the comment are listed but not added.
  EXPECT_EQ(dir.Read("r.txt"),
            CrLf({
                "Monday, 1 Jan 2024  9:00 AM",
                "-----------------------------------------------------------------",
                "Lines of Code Report on",
                module,
                "-----------------------------------------------------------------",
                " ",
                "Module Name:  " + module,
                " ",
                "                   4  Total number of lines of code",
                "                   2  Miscellaneous lines of code",
                "                   1  Sub routine headings",
                "                   0  Function routine headings",
                "                   0  Property Let routine headings",
                "                   0  Property Get routine headings",
                "                   0  Property Set routine headings",
                "                   0  API Declare statements",
                "                   0  Constant variables",
                "                   0  Type Structures",
                "                   1  Auto generated lines (Not Included)",
                "                   1  Blank lines (Included)",
                "                   1  Comment lines (Not Included)",
                " ",
                " ",
            }) + testing::GoldenClosing("                   4"));
}

TEST(Runner, WithoutOutputWritesANewFileInTheTemporaryFolderAndPrintsItsPath) {
  ScopedTempDir dir;
  dir.Write("main.c", "int x;\r\n");
  const Outcome run = RunReport(dir, "--mode c " + Quote(dir.path("main.c")));
  EXPECT_EQ(run.status, 0) << run.errors;
  // Only the first line of the output is taken as the path of the new report.
  const std::string printed = run.out.substr(0, run.out.find('\n'));
  const std::string prefix = WindowsPath(dir.path()) + "\\_";
  ASSERT_TRUE(printed.starts_with(prefix)) << printed;
  EXPECT_TRUE(printed.ends_with(".tmp")) << printed;
  // The printed path is in Windows form, which the native file system cannot open, so only the
  // name after the last backslash is used to find the file in the test's folder.
  const std::string name = printed.substr(printed.rfind('\\') + 1);
  EXPECT_NE(dir.Read(name).value_or("").find("Module Name:  "), std::string::npos);
}

TEST(Runner, RefusedFileShowsInvalidFileAndExitsTwo) {
  ScopedTempDir dir;
  dir.Write("ctl1.ctl", "x\r\n");
  const Outcome run = RunReport(dir, "--mode vb " + Quote(dir.path("ctl1.ctl")));
  EXPECT_EQ(run.status, 2);
  // The message holds a CR LF between the path and the sentence, which the console prints as " /
  // ".
  EXPECT_EQ(run.errors, "Invalid file | " + WindowsPath(dir.path("ctl1.ctl")) +
                            " / is not a valid Visual Basic file\n");
}

TEST(Runner, AbandonedRunExitsThreeWithItsMessageLine) {
  ScopedTempDir dir;
  // The file is never written but its extension is a valid one, so the run fails with status 3 at
  // reading and not with status 2 as a refused file.
  const Outcome run = RunReport(
      dir, "--mode vb --output " + Quote(dir.path("r.txt")) + " " + Quote(dir.path("missing.bas")));
  EXPECT_EQ(run.status, 3);
  EXPECT_TRUE(run.errors.starts_with("File I/O errors | Error: 2  ")) << run.errors;
  // The text between the error number and the file names is left unchecked; only the start of the
  // line and the two paths are fixed.
  EXPECT_NE(run.errors.find(" / Input File: " + WindowsPath(dir.path("missing.bas")) +
                            " / Output File: " + WindowsPath(dir.path("r.txt"))),
            std::string::npos)
      << run.errors;
}

TEST(Runner, UsageErrorsExitTwo) {
  ScopedTempDir dir;
  // In order: no arguments, an option without its value, an unknown mode, a file without a mode, a
  // mode without a file, an unknown option, and two files. Refused files also exit with 2, so the
  // word "usage" is what tells the two apart.
  for (const char* args :
       {"", "--mode", "--mode vbx a.bas", "a.bas", "--mode c", "--bogus x.c", "--mode c a.c b.c"}) {
    const Outcome run = RunReport(dir, args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.errors.find("usage"), std::string::npos) << args;
  }
  // Help that was asked for is no error: it exits with 0 and goes to standard output.
  const Outcome help = RunReport(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--mode vb|c"), std::string::npos);
}

}  // namespace
}  // namespace quorvik
