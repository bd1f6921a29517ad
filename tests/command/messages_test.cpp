// The runner's standard error as a person at a shell reads it: one line a
// file and reason, the path as the data shows it, what lists it; -q keeps
// what could not be read and what --strict fails on, and counts the rest.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/fake_platform.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

// Three projects of a group list one module that is not there; one lists
// an entry of a macro nothing defines and a module of Visual Basic 3.0; one
// lists a module that cannot be read; a .vcxproj lists an entry of a macro
// nothing defines.
void WriteTroubles(const ScopedTempDir& dir) {
  dir.Write("t/G.vbg", CrLf({"VBGROUP 5.0", "Project=A.vbp", "Project=B.vbp", "Project=C.vbp"}));
  dir.Write("t/A.vbp", CrLf({"Type=Exe", "Module=s; shared.bas", "Module=o; old.bas"}));
  dir.Write("t/B.vbp", CrLf({"Type=Exe", "Module=s; shared.bas", "Module=u; Z:\\proc\\self\\mem"}));
  dir.Write("t/C.vbp", CrLf({"Type=Exe", "Module=s; shared.bas"}));
  dir.Write("t/old.bas", CrLf({"VERSION 2.00", "Sub Main ()", "End Sub"}));
  dir.Write("t/c/P.vcxproj",
            "<Project><ItemGroup><ClCompile Include=\"$(Nothing)\\a.c\"/>"
            "</ItemGroup></Project>");
}

TEST(Messages, EachFileAndReasonIsOneLineSayingWhatListsIt) {
  ScopedTempDir dir;
  WriteTroubles(dir);
  const Outcome run = RunReport(dir, "--format csv t");
  EXPECT_EQ(run.status, 3);
  // In the order of the run: the folder c before the group.
  EXPECT_EQ(run.errors,
            "quorvik-report: t/c/$(Nothing)/a.c: macro $(Nothing) is not defined (listed by "
            "t/c/P.vcxproj)\n"
            "quorvik-report: t/shared.bas: file not found (listed by t/A.vbp and 2 more)\n"
            "quorvik-report: t/old.bas: made with Visual Basic 3.0 or earlier: its counts may not "
            "be accurate (listed by t/A.vbp)\n"
            "quorvik-report: /proc/self/mem: input/output error (listed by t/B.vbp)\n")
      << run.errors;
  // The data gives each entry not counted the same reason.
  const struct {
    const char* row;
    const char* reason;
  } rows[] = {{"t/C.vbp,t/shared.bas,missing,", ",file not found,"},
              {"t/B.vbp,/proc/self/mem,failed,", ",input/output error,"},
              {"t/c/P.vcxproj,t/c/$(Nothing)/a.c,unresolved,", ",macro $(Nothing) is not defined,"}};
  for (const auto& expected : rows) {
    const std::size_t at = run.out.find(expected.row);
    ASSERT_NE(at, std::string::npos) << expected.row << run.out;
    const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
    EXPECT_NE(line.find(expected.reason), std::string::npos) << line;
  }
  // Windows paths, when asked for, in the messages as in the data.
  const Outcome windows = RunReport(dir, "--paths windows --format csv t/C.vbp");
  EXPECT_EQ(windows.errors, "quorvik-report: " + WindowsPath(dir.path("t")) +
                                "\\shared.bas: file not found (listed by " +
                                WindowsPath(dir.path("t")) + "\\C.vbp)\n");
}

TEST(Messages, QuietKeepsWhatCouldNotBeReadAndCountsTheRest) {
  ScopedTempDir dir;
  WriteTroubles(dir);
  const struct {
    const char* args;
    std::string errors;
  } cases[] = {
      {"-q --format csv t",
       "quorvik-report: /proc/self/mem: input/output error (listed by t/B.vbp)\n"
       "quorvik-report: 1 listed file is missing, 1 entry cannot be resolved and 1 module is of "
       "Visual Basic 3.0 or earlier; the data lists them\n"},
      {"-q --strict --format csv t",
       "quorvik-report: t/c/$(Nothing)/a.c: macro $(Nothing) is not defined (listed by "
       "t/c/P.vcxproj)\n"
       "quorvik-report: t/shared.bas: file not found (listed by t/A.vbp and 2 more)\n"
       "quorvik-report: /proc/self/mem: input/output error (listed by t/B.vbp)\n"
       "quorvik-report: 1 module is of Visual Basic 3.0 or earlier; the data lists them\n"},
      {"-q t/C.vbp", "quorvik-report: 1 listed file is missing\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunReport(dir, c.args).errors, c.errors) << c.args;
  }
}

// An orphan of Visual Basic 3.0 is named in its line, and marked in the data.
TEST(Messages, OrphansAreNamedInTheirLines) {
  ScopedTempDir dir;
  dir.Write("o/old.bas", CrLf({"VERSION 2.00", "Sub Main ()", "End Sub"}));
  dir.Write("o/p.vbp", CrLf({"Type=Exe"}));
  const Outcome run = RunReport(dir, "--orphans --format json o");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "quorvik-report: o/old.bas: made with Visual Basic 3.0 or earlier: its counts may not "
            "be accurate\n");
  EXPECT_NE(run.out.find("\"out_of_date\": true"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace quorvik::testing
