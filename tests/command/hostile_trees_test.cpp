// The runner on trees a user could have, hostile or just unlucky: names no
// Windows path can hold, lists that name lists, outputs beside files of
// nearly the same name, hard-linked copies, outputs that cannot be
// written, a working folder that is gone. Each test is named after the
// fault it caught.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/estate_fixture.h"
#include "tests/common/runner_process.h"
#include "tests/common/utf16_text.h"

namespace quorvik::testing {
namespace {

const std::string kProject = "Type=Exe\r\nModule=m; m.bas\r\n";
const std::string kModule = "Attribute VB_Name = \"m\"\r\nx = 1\r\n";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

void WriteProject(const ScopedTempDir& dir, const std::string& folder) {
  dir.Write(folder + "/p.vbp", kProject);
  dir.Write(folder + "/m.bas", kModule);
}

// Regression: "e/..." named "e" again once the dots were dropped, and the
// walk went round for ever; "e/dir." beside "e/dir" was read as "e/dir".
TEST(HostileTrees, NamesEndingInDotsOrSpacesOrHoldingABackslashFailAndAreNeverWalked) {
  ScopedTempDir dir;
  for (const char* folder : {"e/...", "e/dir.", "e/dir", "e/sp ", "e/a\\b"}) {
    WriteProject(dir, folder);
  }
  const Outcome run = RunReport(dir, "--format csv e", {}, 20);
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_EQ(Count(run.out, ",counted,"), 1u) << run.out;
  EXPECT_NE(run.out.find("vb,,e/dir/p.vbp,e/dir/m.bas,counted,"), std::string::npos) << run.out;
  for (const char* name : {"e/...", "e/dir.", "e/sp ", "e/a\\b"}) {
    EXPECT_NE(run.out.find(std::string(",,,") + name + ",failed,"), std::string::npos) << name;
  }
  EXPECT_EQ(Count(run.errors, ": the name cannot be written as a Windows path: it "), 4u)
      << run.errors;
  EXPECT_NE(run.errors.find("quorvik-report: e/dir.: the name cannot be written as a Windows "
                            "path: it ends in a dot\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(RunReport(dir, "--strict -q --format csv e", {}, 20).status, 3);
  // Named on the command line, such a name is refused before anything runs.
  for (const char* named : {"e/dir.", "'e/sp '/p.vbp", "'e/a\\b'"}) {
    const Outcome refused = RunReport(dir, std::string("-o out.csv ") + named, {}, 20);
    EXPECT_EQ(refused.status, 2) << named;
    EXPECT_NE(refused.errors.find("no Windows path can hold"), std::string::npos) << refused.errors;
    EXPECT_FALSE(dir.Read("out.csv"));
  }
}

// Regression: a group or workspace listed by another vanished with all below
// it, and the run exited 0 even with --strict.
TEST(HostileTrees, ListsNamedByListsAreReportedOnTheirOwnAndCyclesNamedOnce) {
  ScopedTempDir dir;
  WriteProject(dir, "g");
  dir.Write("g/outer.vbg", "VBGROUP 5.0\r\nProject=inner.vbg\r\nProject=p.vbp\r\n");
  dir.Write("g/inner.vbg", "VBGROUP 5.0\r\nProject=p.vbp\r\n");
  const Outcome groups = RunReport(dir, "--format csv g");
  EXPECT_EQ(groups.status, 0) << groups.errors;
  EXPECT_NE(groups.out.find("vb,g/inner.vbg,g/p.vbp,g/m.bas,counted,"), std::string::npos)
      << groups.out;
  EXPECT_NE(groups.out.find("vb,g/outer.vbg,g/p.vbp,g/m.bas,counted,"), std::string::npos);
  EXPECT_EQ(groups.errors,
            "quorvik-report: g/outer.vbg: lists g/inner.vbg, which lists projects itself: it is "
            "reported on its own, not inside\n");

  dir.Write("w/core.dsp", "SOURCE=core.c\r\n");
  dir.Write("w/core.c", "int x;\r\n");
  dir.Write("w/self.dsw",
            "Project: \"self\"=.\\self.dsw - Package Owner=<4>\r\n"
            "Project: \"core\"=.\\core.dsp - Package Owner=<4>\r\n");
  dir.Write("w/a.dsw", "Project: \"b\"=.\\b.dsw - Package Owner=<4>\r\n");
  dir.Write("w/b.dsw", "Project: \"a\"=.\\a.dsw - Package Owner=<4>\r\n");
  const Outcome workspaces = RunReport(dir, "--strict --format csv w");
  EXPECT_EQ(workspaces.status, 0) << workspaces.errors;
  for (const char* list : {"w/a.dsw", "w/b.dsw", "w/self.dsw"}) {
    EXPECT_NE(workspaces.out.find(std::string("c,") + list + ","), std::string::npos) << list;
  }
  EXPECT_NE(workspaces.out.find("c,w/self.dsw,w/core.dsp,w/core.c,counted,1,"), std::string::npos)
      << workspaces.out;
  // One message for the cycle of a and b, one for the workspace naming
  // itself.
  EXPECT_EQ(Count(workspaces.errors, "name each other in a cycle"), 2u) << workspaces.errors;
}

// Regression: "-o NOTES.TXT" overwrote notes.txt, "-o keep." overwrote
// keep, "-o 'k2 '" overwrote k2, and "-o REP.BAS" slipped past the check of
// the files the run reads to overwrite rep.bas.
TEST(HostileTrees, TheOutputIsExactlyTheNativeNameGiven) {
  ScopedTempDir dir;
  dir.Write("p/p.vbp", "Type=Exe\r\nModule=rep; rep.bas\r\n");
  dir.Write("p/rep.bas", kModule);
  for (const char* kept : {"notes.txt", "keep", "k2", "p/rep.bas"}) dir.Write(kept, "keep me");
  dir.Write("p/rep.bas", kModule);
  for (const char* output : {"NOTES.TXT", "keep.", "k2 ", "p/REP.BAS"}) {
    const Outcome run = RunReport(dir, "--format csv -o " + Quote(output) + " p");
    EXPECT_EQ(run.status, 0) << output << run.errors;
    EXPECT_NE(dir.Read(output).value_or("").find(",counted,"), std::string::npos) << output;
  }
  EXPECT_EQ(dir.Read("notes.txt"), "keep me");
  EXPECT_EQ(dir.Read("keep"), "keep me");
  EXPECT_EQ(dir.Read("k2"), "keep me");
  EXPECT_EQ(dir.Read("p/rep.bas"), kModule);
}

// Regression: two hard-linked copies of a tree were reported as one, and a
// hard-linked project in another folder was dropped, its modules orphans.
TEST(HostileTrees, HardLinkedCopiesAreEachReported) {
  ScopedTempDir dir;
  WriteProject(dir, "a");
  ASSERT_EQ(std::system(("cp -al " + Quote(dir.path("a")) + " " + Quote(dir.path("b"))).c_str()),
            0);
  std::filesystem::create_directories(dir.path("c"));
  dir.Write("c/m.bas", kModule);
  std::filesystem::create_hard_link(dir.path("a/p.vbp"), dir.path("c/p.vbp"));
  const Outcome run = RunReport(dir, "--strict --orphans --format csv .");
  EXPECT_EQ(run.status, 0) << run.errors;
  for (const char* project : {"a", "b", "c"}) {
    EXPECT_NE(run.out.find(std::string("vb,,") + project + "/p.vbp," + project + "/m.bas,counted,"),
              std::string::npos)
        << project << "\n"
        << run.out;
  }
  EXPECT_EQ(run.out.find(",orphan,"), std::string::npos) << run.out;
}

// Regression: the output was written in place, so two runs to one file
// left a mix of both, and a failed write to standard output was exit 0.
TEST(HostileTrees, TheOutputTakesItsPlaceOnlyWhenWholeAndFailedWritesAreExitThree) {
  ScopedTempDir dir;
  WriteEstate(dir);
  const Outcome alone = RunReport(dir, "--date D -o alone.txt estate");
  ASSERT_EQ(alone.status, 0) << alone.errors;
  const std::string whole = dir.Read("alone.txt").value();
  const Outcome both =
      RunReport(dir, "--date D -o out.txt estate & " + Quote(getenv("QUORVIK_REPORT")) +
                         " --date D -o out.txt estate; wait");
  EXPECT_EQ(dir.Read("out.txt"), whole);
  // A module that cannot be read still leaves a whole report of the rest.
  dir.Write("q/p.vbp", "Type=Exe\r\nModule=m; Z:\\proc\\self\\mem\r\n");
  const Outcome failed = RunReport(dir, "--format csv -o out.csv q");
  EXPECT_EQ(failed.status, 3);
  EXPECT_NE(dir.Read("out.csv").value_or("").find(",failed,"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
  }
  for (const char* redirect : {">/dev/full", ">&-"}) {
    const Outcome run = RunReport(dir, std::string("-q --format csv estate/c ") + redirect);
    EXPECT_EQ(run.status, 3) << redirect;
    EXPECT_EQ(Count(run.errors, "quorvik-report: standard output: cannot be written: "), 1u)
        << redirect << run.errors;
  }
  const Outcome folder = RunReport(dir, "--format csv -o estate estate/c");
  EXPECT_EQ(folder.status, 3);
  EXPECT_EQ(folder.errors, "quorvik-report: estate: cannot be written: is a directory\n");
}

// Regression: in a working folder that was deleted, relative paths were
// taken from "/": a relative -o wrote /out.csv and "." walked the machine.
TEST(HostileTrees, AGoneWorkingFolderOrAnEmptyPathIsAUsageError) {
  ScopedTempDir dir;
  std::filesystem::create_directories(dir.path("gone"));
  const char* runner = std::getenv("QUORVIK_REPORT");
  ASSERT_NE(runner, nullptr);
  const std::string command = "cd " + Quote(dir.path("gone")) + " && rmdir " +
                              Quote(dir.path("gone")) + " && " + Quote(runner) +
                              " --format csv -o out.csv . 2>" + Quote(dir.path("err.txt"));
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(dir.Read("err.txt").value_or("").find("the working folder is gone"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("/out.csv"));
  for (const char* empty : {"''", "' '"}) {
    const Outcome run = RunReport(dir, std::string("--format csv ") + empty);
    EXPECT_EQ(run.status, 2) << empty;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.errors.find("an empty PATH names nothing"), std::string::npos);
  }
}

// A link named on the command line is followed; one found by a walk is not.
// A file reached twice is reported once.
TEST(HostileTrees, NamedLinksAreFollowedAndAFileReachedTwiceIsReportedOnce) {
  ScopedTempDir dir;
  WriteProject(dir, "real");
  std::filesystem::create_directory_symlink(dir.path("real"), dir.path("link"));
  std::filesystem::create_directories(dir.path("walk"));
  std::filesystem::create_directory_symlink(dir.path("real"), dir.path("walk/inside"));
  const Outcome linked = RunReport(dir, "--format csv link walk");
  EXPECT_EQ(linked.status, 0) << linked.errors;
  EXPECT_EQ(Count(linked.out, ",counted,"), 1u) << linked.out;
  const Outcome twice = RunReport(dir, "--format csv real real/p.vbp real/P.VBP link/p.vbp");
  EXPECT_EQ(twice.status, 0) << twice.errors;
  EXPECT_EQ(Count(twice.out, ",counted,"), 1u) << twice.out;
}

TEST(HostileTrees, ExcludedFilesAndFoldersArePassedOverOrphansToo) {
  ScopedTempDir dir;
  WriteProject(dir, "e/keep");
  WriteProject(dir, "e/build/gen");
  WriteProject(dir, "e/old");
  dir.Write("e/keep/stray.bas", kModule);
  dir.Write("e/keep/Stray2.BAS", kModule);
  const Outcome run = RunReport(
      dir, "--orphans --format csv --exclude build --exclude 'old/**' --exclude '*2.bas' e");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Count(run.out, ",counted,"), 1u) << run.out;
  EXPECT_NE(run.out.find("vb,,,e/keep/stray.bas,orphan,"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Stray2"), std::string::npos) << run.out;
}

// Regression: "--format json --format csv" was refused; "--fromat" was named
// with no hint of the option meant.
TEST(HostileTrees, ARepeatedOptionTakesItsLastValueAndAMisspeltOneItsNearest) {
  ScopedTempDir dir;
  WriteProject(dir, "p");
  const Outcome repeated = RunReport(dir, "--format json --format csv p");
  EXPECT_EQ(repeated.status, 0) << repeated.errors;
  EXPECT_TRUE(repeated.out.starts_with("kind,group,project,")) << repeated.out;
  const Outcome misspelt = RunReport(dir, "--fromat csv p");
  EXPECT_EQ(misspelt.status, 2);
  EXPECT_NE(misspelt.errors.find("did you mean --format?"), std::string::npos) << misspelt.errors;
  const Outcome far = RunReport(dir, "--zzzzzzzz p");
  EXPECT_EQ(far.status, 2);
  EXPECT_EQ(far.errors.find("did you mean"), std::string::npos) << far.errors;
}

// Regression: "C\" came after "CPP\" and "Alone\" after "Alone7z\", against
// the documented order of the walk.
TEST(HostileTrees, TheWalkTakesPathsFolderByFolder) {
  ScopedTempDir dir;
  for (const char* folder : {"t/CPP", "t/C", "t/Alone7z", "t/Alone"}) WriteProject(dir, folder);
  const Outcome run = RunReport(dir, "--format csv t");
  EXPECT_EQ(run.status, 0) << run.errors;
  std::vector<std::size_t> at;
  for (const char* folder : {"t/Alone/", "t/Alone7z/", "t/C/", "t/CPP/"}) {
    at.push_back(run.out.find(std::string("vb,,") + folder + "p.vbp"));
    EXPECT_NE(at.back(), std::string::npos) << folder;
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << run.out;
}

// Regression: with --strict a mistyped or empty folder passed as a run that
// counted everything.
TEST(HostileTrees, FindingNoProjectFileWarnsAndFailsWithStrict) {
  ScopedTempDir dir;
  std::filesystem::create_directories(dir.path("empty"));
  const Outcome plain = RunReport(dir, "empty");
  EXPECT_EQ(plain.status, 0);
  EXPECT_NE(plain.errors.find("warning: no group, workspace, solution, project or module file"),
            std::string::npos)
      << plain.errors;
  const Outcome strict = RunReport(dir, "--strict empty");
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.errors.find("no group, workspace, solution, project or module file"),
            std::string::npos);
}

// Regression: "--open" without a viewer said nothing.
TEST(HostileTrees, OpenWithoutAViewerSaysSo) {
  ScopedTempDir dir;
  WriteProject(dir, "p");
  // The test's PATH may hold a viewer; run it with none.
  const char* runner = std::getenv("QUORVIK_REPORT");
  ASSERT_NE(runner, nullptr);
  const std::string command = "cd " + Quote(dir.path()) + " && PATH=/nonexistent " + Quote(runner) +
                              " --open -o r.txt p 2>" + Quote(dir.path("e.txt"));
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(dir.Read("e.txt").value_or("").find("no viewer could be started to open r.txt"),
            std::string::npos)
      << dir.Read("e.txt").value_or("");
}

// Regression: the "Out of date" line did not say which module it was about,
// and the data did not say the module was counted without accuracy.
TEST(HostileTrees, AnOutOfDateModuleIsNamedAndMarked) {
  ScopedTempDir dir;
  dir.Write("v/old.bas", "VERSION 2.00\r\nSub Main ()\r\nEnd Sub\r\n");
  dir.Write("v/p.vbp", "Type=Exe\r\nModule=old; old.bas\r\n");
  const Outcome run = RunReport(dir, "--format json v");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "quorvik-report: v/old.bas: made with Visual Basic 3.0 or earlier: its counts may not "
            "be accurate (listed by v/p.vbp)\n");
  EXPECT_NE(run.out.find("\"out_of_date\": true"), std::string::npos) << run.out;
}

// Regression: a UTF-16 group file put a NUL after every character of the
// project field of the CSV.
TEST(HostileTrees, AUtf16GroupFileIsReadAsText) {
  ScopedTempDir dir;
  WriteProject(dir, "u");
  std::string group = "\xFF\xFE";
  for (char c : std::string("VBGROUP 5.0\r\nProject=p.vbp\r\n")) {
    group += c;
    group += '\0';
  }
  dir.Write("u/g.vbg", group);
  const Outcome run = RunReport(dir, "--format csv u");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out.find('\0'), std::string::npos);
  EXPECT_NE(run.out.find("vb,u/g.vbg,u/p.vbp,u/m.bas,counted,"), std::string::npos) << run.out;
}

// Regression: a path was decoded as a whole, so "caf\xc3\xa9/" beside a
// Windows-1252 "\xe9.bas" showed as "caf\xc3\x83\xc2\xa9".
TEST(HostileTrees, APathIsDecodedNameByName) {
  ScopedTempDir dir;
  dir.Write("caf\xc3\xa9/p.vbp", "Type=Exe\r\nModule=e; \xe9.bas\r\n");
  dir.Write("caf\xc3\xa9/\xe9.bas", kModule);
  const Outcome run = RunReport(dir, "--format csv caf\xc3\xa9");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("caf\xc3\xa9/p.vbp,caf\xc3\xa9/\xc3\xa9.bas,counted"), std::string::npos)
      << run.out;
}

// Regression: a counted project or group without modules had no row in CSV
// or TSV, so 70 of 232 projects of one estate went unseen.
TEST(HostileTrees, EveryUnitHasARowOfItsOwn) {
  ScopedTempDir dir;
  dir.Write("z/empty.vbp", "Type=Exe\r\n");
  dir.Write("z/empty.vbg", "VBGROUP 5.0\r\n");
  dir.Write("z/none.dsp", "# no sources\r\n");
  for (const char* format : {"csv", "tsv"}) {
    const Outcome run = RunReport(dir, std::string("--format ") + format + " z");
    EXPECT_EQ(run.status, 0) << run.errors;
    const char separator = std::string(format) == "csv" ? ',' : '\t';
    std::string row = "vb,,z/empty.vbp,,counted,0,0,0,0,0,0,0,0,0,0,0,0,0,,,,,";
    std::string group = "vb,z/empty.vbg,,,counted,0,0,0,0,0,0,0,0,0,0,0,0,0,,,,,";
    std::string c_row = "c,,z/none.dsp,,counted,0,0,,,,,,,,,,0,0,,,,,";
    for (std::string* line : {&row, &group, &c_row}) {
      std::replace(line->begin(), line->end(), ',', separator);
      EXPECT_NE(run.out.find(*line + "\n"), std::string::npos) << format << "\n" << run.out;
    }
  }
}

// Regression: a source saved in UTF-16 was read byte by byte, so that its
// blank lines, each a NUL away from the next, counted many times over and
// its first comment was code. Now each copy, in either byte order, counts
// as the UTF-8 one, on the run's own thread and on workers alike.
TEST(HostileTrees, SourcesSavedInUtf16CountAsTheirText) {
  ScopedTempDir dir;
  const std::string text = "/* caf\xc3\xa9 */\r\n\r\n\r\nint x;\r\n// done\r\n";
  for (int i = 0; i < 30; ++i) {
    const std::string name = "u/f" + std::to_string(10 + i) + ".c";
    dir.Write(name, i % 3 == 0 ? text : Utf16Text(text, i % 3 == 2));
  }
  for (const char* jobs : {"-j 1", "-j 4"}) {
    const Outcome run = RunReport(dir, std::string("--format csv --orphans ") + jobs + " u");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Count(run.out, ",orphan,1,1,,,,,,,,,,2,2,,,,,\n"), 30u) << jobs << "\n" << run.out;
  }
}

}  // namespace
}  // namespace quorvik::testing
