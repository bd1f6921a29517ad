// The console runner, run as a user would: one file as the window counts
// it, its flags and the errors it makes of a command line it cannot use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/common/fake_platform.h"
#include "tests/common/golden_report.h"
#include "tests/common/runner_process.h"
#include "tests/common/scoped_temp_dir.h"

namespace quorvik {
namespace {

using testing::CrLf;
using testing::Outcome;
using testing::Quote;
using testing::RunReport;
using testing::ScopedTempDir;
using testing::WindowsPath;

// Seven lines, each of a kind the figures tell apart. With --blank the report gives a total of 4,
// made of 2 miscellaneous lines, 1 Sub heading and the blank one; the generated line and the
// comment are shown but left out. The figures add up to six, so one line of the seven is in none
// of them. Changing this text changes the exact report below and the 3 in the last test's row.
const std::string kModule = CrLf({"Attribute VB_Name = \"m\"", "Option Explicit", "", "' note",
                                  "Sub Main()", "  x = 1", "End Sub"});

TEST(Runner, WritesTheReportToTheOutputFile) {
  ScopedTempDir dir;
  dir.Write("m.bas", kModule);
  // The arguments go through a shell, so the date, which holds spaces, stands in single quotes and
  // paths go through Quote. The two spaces before 9:00 must come back unchanged in the report's
  // first line.
  const Outcome run = RunReport(dir,
                                "--mode vb --blank --date 'Monday, 1 Jan 2024  9:00 AM'"
                                " --output " +
                                    Quote(dir.path("r.txt")) + " " + Quote(dir.path("m.bas")));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.out, "");
  const std::string module = WindowsPath(dir.path("m.bas"));
  // The whole file is compared, so spacing, order and line ends are all held fixed. Blank lines
  // are marked as included because --blank is given; generated and comment lines are not, as
  // --auto and --comments are absent.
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

TEST(Runner, WithoutOutputTheReportGoesToStandardOutput) {
  ScopedTempDir dir;
  dir.Write("m.bas", kModule);
  // The same --date is given to all three runs, so that the reports can be compared byte for byte.
  const Outcome to_file = RunReport(dir, "--date D --output r.txt " + Quote(dir.path("m.bas")));
  EXPECT_EQ(to_file.out, "");
  const Outcome plain = RunReport(dir, "--date D " + Quote(dir.path("m.bas")));
  const Outcome dash = RunReport(dir, "--date D -o - " + Quote(dir.path("m.bas")));
  EXPECT_EQ(plain.status, 0) << plain.errors;
  // The "?" stands in for a file that was not written: an empty string would equal an empty
  // standard output and hide the failure.
  EXPECT_EQ(plain.out, dir.Read("r.txt").value_or("?"));
  EXPECT_EQ(dash.out, plain.out);
  std::size_t lines = 0;
  // Steps over both characters of each line end found, so that the next search starts after it.
  for (std::size_t at = 0; (at = plain.out.find("\r\n", at)) != std::string::npos; at += 2) {
    ++lines;
  }
  EXPECT_EQ(lines, 38u) << "a single module's report is 38 lines, alone";
}

// Regression: the path printed was the Windows one ("Z:\\tmp\\..."), which a
// shell cannot open. The file has its format's extension, so that it opens
// with what opens its type; the text keeps the window's.
TEST(Runner, TempWritesANewFileInTheTemporaryFolderAndPrintsItsNativePath) {
  ScopedTempDir dir;
  dir.Write("main.c", "int x;\r\n");
  const struct {
    const char* format;
    const char* extension;
    const char* inside;
  } cases[] = {{"text", ".tmp", "Module Name:  "},
               {"csv", ".csv", "kind,group,"},
               {"tsv", ".tsv", "kind\tgroup\t"},
               {"json", ".json", "\"schema_version\""},
               {"html", ".html", "<!DOCTYPE html>"}};
  for (const auto& c : cases) {
    const Outcome run = RunReport(
        dir, std::string("--mode c --temp --format ") + c.format + " " + Quote(dir.path("main.c")));
    EXPECT_EQ(run.status, 0) << run.errors;
    // Without a line end this takes the whole output, and the comparison with the added "\n" below
    // then fails. That comparison also rules out a second line or a CR.
    const std::string printed = run.out.substr(0, run.out.find('\n'));
    // Holds because the run's temporary folder is the test's own folder, which also lets dir.Read
    // find the file by its bare name.
    const std::string prefix = dir.path() + "/_";
    ASSERT_TRUE(printed.starts_with(prefix)) << printed;
    EXPECT_TRUE(printed.ends_with(c.extension)) << printed;
    EXPECT_EQ(run.out, printed + "\n");
    const std::string name = printed.substr(printed.rfind('/') + 1);
    EXPECT_NE(dir.Read(name).value_or("").find(c.inside), std::string::npos) << c.format;
  }
}

// A file the run does not take is named as the user wrote it, with why.
TEST(Runner, RefusedFileSaysWhyAndExitsTwo) {
  // The first file is named by its full path and the others by a relative one: the message must
  // repeat whichever was given. a.bas is a good module, so its refusal comes from --mode c alone.
  ScopedTempDir dir;
  dir.Write("ctl1.ctl", "x\r\n");
  dir.Write("a.bas", kModule);
  dir.Write("notes.txt", "x\r\n");
  const struct {
    std::string args;
    std::string said;
  } cases[] = {
      {"--mode vb " + Quote(dir.path("ctl1.ctl")),
       dir.path("ctl1.ctl") + ": is counted only when a project lists it"},
      {"--mode c a.bas", "a.bas: not a C or C++ file (--mode vb counts Visual Basic)"},
      {"--mode vb notes.txt", "notes.txt: not a Visual Basic file (--mode c counts C and C++)"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunReport(dir, c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.errors, "quorvik-report: " + c.said + "\n") << c.args;
  }
}

TEST(Runner, AbandonedRunExitsThreeWithItsMessageLine) {
  ScopedTempDir dir;
  // A plain open of a pipe for reading waits until something writes to it, and nothing here does.
  // The runner has to see what kind of file it is, or this test would hang instead of failing.
  ASSERT_EQ(::mkfifo(dir.path("pipe.bas").c_str(), 0600), 0);
  const Outcome run = RunReport(
      dir, "--mode vb --output " + Quote(dir.path("r.txt")) + " " + Quote(dir.path("pipe.bas")));
  // Status 3, not 2: the name exists and has a Visual Basic extension, so the command line itself
  // is usable.
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.errors, "quorvik-report: " + dir.path("pipe.bas") +
                            ": not a file that can be counted (a device or a pipe)\n");
}

// Regression: a named file that does not exist wrote a report and exited 3.
TEST(Runner, ANamedPathThatDoesNotExistIsAUsageErrorAndWritesNothing) {
  ScopedTempDir dir;
  // A module, a project, a name without extension and a folder with its trailing slash, which the
  // message must keep.
  for (const char* missing : {"missing.bas", "missing.vbp", "missing", "gone/"}) {
    const Outcome run = RunReport(dir, std::string("-o r.txt ") + missing);
    EXPECT_EQ(run.status, 2) << missing;
    EXPECT_EQ(run.errors, std::string("quorvik-report: no such file or folder: ") + missing + "\n");
    EXPECT_FALSE(dir.Read("r.txt")) << missing;
  }
}

// Every flag that takes a value refuses a wrong one, naming it; a flag the
// runner does not know is named in the error; nothing is written.
TEST(Runner, UsageErrorsNameTheFlagAndExitTwo) {
  ScopedTempDir dir;
  dir.Write("a.bas", kModule);
  // Rows cover a value left out, a wrong value, an unknown flag, a value given to a flag that
  // takes none, and flags that exclude each other. a.bas exists, so that a missing file is not
  // what makes those rows fail.
  struct Case {
    const char* args;
    const char* named;  // a text the error must hold
  } cases[] = {
      {"", "PATH is required"},
      {"--mode", "--mode"},
      {"--mode vbx a.bas", "vbx"},
      {"--mode=cpp a.bas", "cpp"},
      {"--format xml a.bas", "xml"},
      {"--format", "--format"},
      {"--paths unix a.bas", "unix"},
      {"--output", "--output"},
      {"--date", "--date"},
      {"--bogus a.bas", "--bogus"},
      {"--moed vb a.bas", "--moed"},
      {"--blanks a.bas", "--blanks"},
      {"--temp -o r.txt a.bas", "--temp"},
      {"--open -o - a.bas", "--open"},
      {"--strict=maybe a.bas", "--strict"},
      {"--drive C a.bas", "--drive"},
      {"--drive CD=/tmp a.bas", "CD=/tmp"},
      {"nothing-here", "no such file or folder"},
  };
  for (const Case& item : cases) {
    const Outcome run = RunReport(dir, item.args);
    EXPECT_EQ(run.status, 2) << item.args;
    EXPECT_NE(run.errors.find(item.named), std::string::npos) << item.args << "\n" << run.errors;
    // The error belongs on standard error alone; a pipe reading the data must get nothing.
    EXPECT_EQ(run.out, "") << item.args;
  }
  // One row names r.txt, the one that pairs it with --temp.
  EXPECT_FALSE(dir.Read("r.txt"));
}

// Regression: "--drive 1=DIR" was taken, and then every path failed. A
// drive is one letter, A to Z in either case.
TEST(Runner, DriveIsOneLetterFromAToZ) {
  ScopedTempDir dir;
  dir.Write("w/m.bas", kModule);
  // "@" and "[" are the ASCII neighbours of A and Z, "`" and "{" those of a and z, so a range
  // check off by one is caught. The last is a letter outside ASCII, two bytes in UTF-8.
  for (const char* bad : {"1=", "@=", "[=", "`=", "{=", "\xc3\x84="}) {
    // The path is not quoted here: C++ leaves two backslashes and the shell turns them into one,
    // so the runner gets C:\m.bas.
    const Outcome run = RunReport(dir, "--drive " + Quote(bad + dir.path("w")) + " C:\\\\m.bas");
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.errors.find("a drive is one letter A-Z"), std::string::npos) << run.errors;
  }
  for (const char* good : {"C=", "c=", "A=", "q="}) {
    // The letter keeps its case, and the report must show it so: "c=" has to give c:\m.bas, not
    // C:\m.bas.
    const std::string letter(1, good[0]);
    const Outcome run = RunReport(
        dir, "--date D --drive " + Quote(good + dir.path("w")) + " " + Quote(letter + ":\\m.bas"));
    EXPECT_EQ(run.status, 0) << good << run.errors;
    EXPECT_NE(run.out.find("Module Name:  " + letter + ":\\m.bas"), std::string::npos) << good;
  }
}

TEST(Runner, HelpAndVersionFollowTheConventionsOfAUnixCommand) {
  ScopedTempDir dir;
  for (const char* flag : {"--help", "-h"}) {
    const Outcome help = RunReport(dir, flag);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.find("Usage: quorvik-report [OPTIONS] PATH...") != std::string::npos)
        << help.out;
    // The digits are searched with two spaces on each side, so that they match the entries of the
    // exit status list and not a digit elsewhere in the text.
    for (const char* documented :
         {"--mode",     "--format",     "--output",  "--temp",   "--open",  "--auto", "--blank",
          "--comments", "--paths",      "--orphans", "--strict", "--quiet", "--date", "--drive",
          "--version",  "Exit status:", "  0  ",     "  1  ",    "  2  ",   "  3  "}) {
      EXPECT_NE(help.out.find(documented), std::string::npos) << documented;
    }
  }
  const Outcome version = RunReport(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quorvik-report 1.0\n");
}

TEST(Runner, OptionsTakeTheirValueAfterAnEqualsSignToo) {
  ScopedTempDir dir;
  dir.Write("a.bas", kModule);
  const Outcome spaced = RunReport(dir, "--mode vb --format csv --paths windows a.bas");
  const Outcome joined = RunReport(dir, "--mode=vb --format=csv --paths=windows a.bas");
  EXPECT_EQ(spaced.status, 0) << spaced.errors;
  // Two runs that failed alike would also be equal; the status above and the row below rule that
  // out.
  EXPECT_EQ(joined.out, spaced.out);
  // Group and project are empty for a file named by itself, hence the three commas. The count is 3
  // where the first test has 4, because --blank is not given and the blank line drops out.
  EXPECT_NE(spaced.out.find("vb,,," + WindowsPath(dir.path("a.bas")) + ",counted,3,"),
            std::string::npos)
      << spaced.out;
}

}  // namespace
}  // namespace quorvik
