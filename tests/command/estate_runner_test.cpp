// The runner over an estate, run as a user would: a folder of groups,
// workspaces and projects, counted as text, CSV, TSV and JSON.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/content_hash.h"
#include "tests/common/estate_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::ordered_json;

const std::string kDate = "--date 'Tuesday, 5 Mar 2024  2:07 PM'";

// Typed in by hand from the fixture's lines (see estate_fixture.h): the
// rows in report order, the shared modules once per project that lists
// them, the orphans last.
const std::string kGoldenCsv =
    "kind,group,project,module,status,total,miscellaneous,sub,function,property_let,"
    "property_get,property_set,declare,const,type,auto,blank,comment,reason,language,from,"
    "generated,first_listing\n"
    "c,,estate/c/build/tool.mak,estate/c/core/core.c,counted,3,3,,,,,,,,,,1,1,,,,,1\n"
    "c,,estate/c/build/tool.mak,estate/c/build/tool.cpp,counted,4,4,,,,,,,,,,1,1,,,,,1\n"
    "c,estate/c/Tools.dsw,estate/c/core/core.dsp,estate/c/core/"
    "core.c,counted,3,3,,,,,,,,,,1,1,,,,,0\n"
    "c,estate/c/Tools.dsw,estate/c/core/core.dsp,estate/c/core/"
    "core.h,counted,1,1,,,,,,,,,,0,1,,,,,1\n"
    "c,estate/c/Tools.dsw,estate/c/util/util.dsp,estate/c/core/"
    "core.h,counted,1,1,,,,,,,,,,0,1,,,,,0\n"
    "c,estate/c/Tools.dsw,estate/c/util/util.dsp,estate/c/util/"
    "util.c,counted,2,2,,,,,,,,,,0,0,,,,,1\n"
    "vb,,estate/vb/old/Legacy.mak,estate/vb/old/"
    "legacy.bas,counted,2,1,1,0,0,0,0,0,0,0,0,0,1,,,,,1\n"
    "vb,estate/vb/Suite.vbg,estate/vb/App/App.vbp,estate/shared/modShared.bas,counted,"
    "4,2,0,1,0,0,0,0,1,0,1,1,0,,,,,1\n"
    "vb,estate/vb/Suite.vbg,estate/vb/App/App.vbp,estate/vb/App/frmMain.frm,counted,"
    "3,2,1,0,0,0,0,0,0,0,6,1,1,,,,,1\n"
    "vb,estate/vb/Suite.vbg,estate/vb/App/App.vbp,estate/vb/App/modGone.bas,missing,"
    ",,,,,,,,,,,,,file not found,,,,1\n"
    "vb,estate/vb/Suite.vbg,estate/vb/Gone/Gone.vbp,,missing,,,,,,,,,,,,,,file not found,,,,\n"
    "vb,estate/vb/Suite.vbg,estate/vb/Lib/Lib.vbp,estate/shared/modShared.bas,counted,"
    "4,2,0,1,0,0,0,0,1,0,1,1,0,,,,,0\n"
    "vb,estate/vb/Suite.vbg,estate/vb/Lib/Lib.vbp,estate/vb/Lib/clsItem.cls,counted,"
    "3,3,0,0,1,1,0,0,0,0,6,2,0,,,,,1\n"
    "vb,estate/vb/Suite.vbg,estate/vb/Lib/Lib.vbp,estate/vb/Lib/mod\xc3\xa9t\xc3\xa9.bas,counted,"
    "5,2,1,0,0,0,0,1,0,1,1,0,0,,,,,1\n"
    "c,,,estate/dead/stale.c,orphan,1,1,,,,,,,,,,0,0,,,,,\n"
    "vb,,,estate/dead/unused.bas,orphan,1,0,1,0,0,0,0,0,0,0,1,0,0,,,,,\n";

std::string SourcePath(const std::string& relative) {
  return std::string(QUORVIK_SOURCE_DIR) + "/" + relative;
}

// The name on disk of a path the data shows in UTF-8: the fixture's names
// are Windows-1252, whose accented letters are Latin-1's.
std::string Latin1(const std::string& utf8) {
  std::string name;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      name += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      name += utf8[i];
    }
  }
  return name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the schema's validator on a file: its exit status and what it said.
Outcome Validate(const ScopedTempDir& dir, const std::string& document) {
  const std::string command = "/usr/bin/python3 " +
                              Quote(SourcePath("tests/common/check_json_schema.py")) + " " +
                              Quote(SourcePath("docs/quorvik-report.schema.json")) + " " +
                              Quote(document) + " 2>" + Quote(dir.path("validator.txt"));
  Outcome outcome;
  const int status = std::system(command.c_str());
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.errors = dir.Read("validator.txt").value_or("");
  return outcome;
}

class EstateRun : public ::testing::Test {
 protected:
  void SetUp() override { WriteEstate(dir_); }
  Outcome Run(const std::string& args) { return RunReport(dir_, args); }
  ScopedTempDir dir_;
};

TEST_F(EstateRun, CsvOfTheFixtureEstateIsTheHandWrittenOne) {
  const Outcome run = Run("--format csv --orphans estate");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, kGoldenCsv);
  // The missing project and the missing module were told, each with what
  // lists it, and nothing else was.
  EXPECT_EQ(run.errors,
            "quorvik-report: estate/vb/Gone/Gone.vbp: file not found (listed by "
            "estate/vb/Suite.vbg)\n"
            "quorvik-report: estate/vb/App/modGone.bas: file not found (listed by "
            "estate/vb/App/App.vbp)\n");
}

TEST_F(EstateRun, TsvIsTheCsvWithTabsWhenNoFieldNeedsQuoting) {
  std::string expected = kGoldenCsv;
  for (char& c : expected) c = c == ',' ? '\t' : c;
  const Outcome run = Run("--format tsv --orphans estate");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, expected);
}

TEST_F(EstateRun, JsonOfTheFixtureEstateIsTheHandWrittenOne) {
  const Outcome run = Run("--format=json --orphans estate");
  EXPECT_EQ(run.status, 0) << run.errors;
  const Json expected = Json::parse(ReadFile(SourcePath("tests/golden/estate.json")));
  const Json written = Json::parse(run.out);
  EXPECT_EQ(written, expected) << written.dump(2);
  EXPECT_TRUE(run.out.ends_with("}\n"));
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  // Each hash is that of the file's bytes, whoever counted it.
  auto check_hash = [&](const Json& module) {
    if (module["status"] == "missing") {
      EXPECT_TRUE(module["hash"].is_null()) << module["file"];
      return;
    }
    const std::string bytes = ReadFile(dir_.path(Latin1(module["file"].get<std::string>())));
    EXPECT_EQ(module["hash"], FormatContentHash(ContentHashOf(bytes))) << module["file"];
  };
  for (const Json& project : written["projects"]) {
    for (const Json& module : project["modules"]) check_hash(module);
  }
  for (const Json& orphan : written["orphans"]) check_hash(orphan);
}

TEST_F(EstateRun, JsonValidatesAgainstTheSchema) {
  dir_.Write("odd/dots./p.vbp", "Type=Exe\r\n");
  for (const char* args : {"--format json --orphans estate", "--format json --blank estate/vb",
                           "--format json estate/vb/old/legacy.bas odd"}) {
    const Outcome run = Run(args);
    dir_.Write("out.json", run.out);
    const Outcome validated = Validate(dir_, dir_.path("out.json"));
    EXPECT_EQ(validated.status, 0) << args << "\n" << validated.errors;
  }
  EXPECT_EQ(Validate(dir_, SourcePath("tests/golden/estate.json")).status, 0);
  // The validator is no formality: a document without its totals, or with
  // Visual Basic counts on a C module, is refused.
  Json broken = Json::parse(ReadFile(SourcePath("tests/golden/estate.json")));
  broken.erase("totals");
  dir_.Write("broken.json", broken.dump());
  EXPECT_EQ(Validate(dir_, dir_.path("broken.json")).status, 1);
  Json mixed = Json::parse(ReadFile(SourcePath("tests/golden/estate.json")));
  mixed["projects"][0]["modules"][0]["counts"]["sub"] = 1;
  dir_.Write("mixed.json", mixed.dump());
  const Outcome refused = Validate(dir_, dir_.path("mixed.json"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.errors.find("projects/0/modules/0/counts"), std::string::npos)
      << refused.errors;
}

// Each input's report alone, as a run of that file alone writes it.
std::string Alone(const ScopedTempDir& dir, const std::string& file) {
  const Outcome run = RunReport(dir, kDate + " " + file);
  return run.out;
}

TEST_F(EstateRun, TextOfSeveralInputsIsEachReportAsAloneThenTheSummary) {
  const Outcome run =
      Run(kDate + " estate/c/Tools.dsw estate/vb/Suite.vbg estate/vb/old/legacy.bas");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string reports = Alone(dir_, "estate/c/Tools.dsw") +
                              Alone(dir_, "estate/vb/Suite.vbg") +
                              Alone(dir_, "estate/vb/old/legacy.bas");
  ASSERT_TRUE(run.out.starts_with(reports)) << run.out;
  const std::string root = WindowsPath(dir_.path("estate"));
  EXPECT_EQ(
      run.out.substr(reports.size()),
      CrLf({" ", "Estate summary", std::string(65, '-'), "   Counted   Missing     Total  File",
            "         4         0         7  " + root + "\\c\\Tools.dsw",
            "         2         0         4    " + root + "\\c\\core\\core.dsp",
            "         2         0         3    " + root + "\\c\\util\\util.dsp",
            "         5         2        19  " + root + "\\vb\\Suite.vbg",
            "         2         1         7    " + root + "\\vb\\App\\App.vbp",
            "         0         1         0    " + root + "\\vb\\Gone\\Gone.vbp (missing)",
            "         3         0        12    " + root + "\\vb\\Lib\\Lib.vbp",
            "         1         0         2  " + root + "\\vb\\old\\legacy.bas",
            std::string(65, '-'), "        10         2        28  Estate grand total, 3 reports",
            // The shared module and header once each, and the missing module.
            "         8         2        23  Each file once, 9 distinct files", " "}));
}

TEST_F(EstateRun, TextOfAFolderIsTheReportsOfItsProjectsInCaseBlindOrder) {
  const Outcome run = Run(kDate + " estate");
  EXPECT_EQ(run.status, 0) << run.errors;
  // The projects the group and the workspace list come inside them only.
  const std::string reports =
      Alone(dir_, "estate/c/build/tool.mak") + Alone(dir_, "estate/c/Tools.dsw") +
      Alone(dir_, "estate/vb/old/Legacy.mak") + Alone(dir_, "estate/vb/Suite.vbg");
  ASSERT_TRUE(run.out.starts_with(reports)) << run.out;
  EXPECT_NE(run.out.find("Estate grand total, 4 reports\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("        35  Estate grand total"), std::string::npos) << run.out;
}

TEST_F(EstateRun, AWorkspaceReportIsLaidOutAsAGroupReport) {
  const std::string root = WindowsPath(dir_.path("estate"));
  const Outcome run = Run(kDate + " estate/c/Tools.dsw");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string core = root + "\\c\\core\\";
  const std::string text = run.out;
  const std::string expected_start =
      CrLf({"Tuesday, 5 Mar 2024  2:07 PM", std::string(65, '-'), "Lines of Code Report on",
            root + "\\c\\Tools.dsw", std::string(65, '-'), " ",
            "   DSW Name:  " + root + "\\c\\Tools.dsw", "   DSP Name:  " + core + "core.dsp",
            "Module Name:  " + core + "core.c"});
  ASSERT_TRUE(text.starts_with(expected_start)) << text;
  EXPECT_NE(text.find(CrLf({"          ----------", "                   4  Sub-total for project ",
                            "                      " + core + "core.dsp", " ",
                            "   DSP Name:  " + root + "\\c\\util\\util.dsp",
                            "Module Name:  " + root + "\\c\\util\\..\\core\\core.h"})),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(CrLf(
                {"          ==========", "                   7  Total number of lines of code"})),
            std::string::npos);
}

TEST_F(EstateRun, WindowsPathsAreFullCanonicalAndSpeltAsOnDisk) {
  const Outcome run = Run("--format csv --paths windows estate/vb/old/Legacy.mak");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string root = WindowsPath(dir_.path("estate"));
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
            "vb,," + root + "\\vb\\old\\Legacy.mak," + root +
                "\\vb\\old\\legacy.bas,counted,2,1,1,0,0,0,0,0,0,0,0,0,1,,,,,1\n");
}

TEST_F(EstateRun, NativePathsFollowTheArgumentAbsoluteOrRelative) {
  const std::string folder = dir_.path("estate/c/util");
  const Outcome absolute = Run("--format csv " + Quote(folder + "/./../util/util.dsp"));
  EXPECT_NE(absolute.out.find("c,," + folder + "/util.dsp," + dir_.path("estate/c/core/core.h")),
            std::string::npos)
      << absolute.out;
  const Outcome relative = RunReport(dir_, "--format csv ../util/util.dsp", folder);
  EXPECT_NE(relative.out.find("c,,util.dsp," + dir_.path("estate/c/core/core.h") + ",counted"),
            std::string::npos)
      << relative.out;
  EXPECT_NE(relative.out.find("c,,util.dsp,util.c,counted"), std::string::npos) << relative.out;
}

TEST_F(EstateRun, ModeRestrictsTheWalkToThatModesFiles) {
  const Outcome c = Run("--format csv --orphans --mode c estate");
  const Outcome vb = Run("--format csv --orphans --mode=vb estate");
  std::string c_rows;
  std::string vb_rows;
  for (std::size_t at = kGoldenCsv.find('\n') + 1; at < kGoldenCsv.size();) {
    const std::size_t end = kGoldenCsv.find('\n', at) + 1;
    (kGoldenCsv.compare(at, 2, "c,") == 0 ? c_rows : vb_rows) += kGoldenCsv.substr(at, end - at);
    at = end;
  }
  const std::string header = kGoldenCsv.substr(0, kGoldenCsv.find('\n') + 1);
  EXPECT_EQ(c.out, header + c_rows);
  EXPECT_EQ(vb.out, header + vb_rows);
}

// --exclude reaches what the lists and projects name, wherever they name
// it, by its path below a folder named, its name, or a folder on its way:
// not read, not missing, not told of, listed as excluded with the pattern.
// A known-bad file excluded lets a CI gate pass; one that is not still
// fails the run.
TEST_F(EstateRun, ExcludedFilesArePassedOverWhereverTheyAreListed) {
  const Outcome run =
      Run("--format csv --strict --exclude modShared.bas --exclude 'gone/' "
          "--exclude 'vb/Lib/**' estate");
  EXPECT_EQ(run.status, 1) << run.errors;  // modGone.bas is still missing
  const std::string empty = ",,,,,,,,,,,,,";
  for (const std::string& row : {
           "vb,estate/vb/Suite.vbg,estate/vb/App/App.vbp,estate/shared/modShared.bas,excluded" +
               empty + ",modShared.bas,,,,1\n",
           "vb,estate/vb/Suite.vbg,estate/vb/Gone/Gone.vbp,,excluded" + empty + ",gone/,,,,\n",
           "vb,estate/vb/Suite.vbg,estate/vb/Lib/Lib.vbp,,excluded" + empty + ",vb/Lib/**,,,,\n",
           "vb,estate/vb/Suite.vbg,estate/vb/App/App.vbp,estate/vb/App/modGone.bas,missing" +
               empty + ",file not found,,,,1\n",
       }) {
    EXPECT_NE(run.out.find("\n" + row), std::string::npos) << row << run.out;
  }
  EXPECT_EQ(run.errors.find("Gone.vbp"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("modShared"), std::string::npos) << run.errors;
  // Nothing missing is left but modGone.bas: excluded too, the gate passes.
  EXPECT_EQ(Run("--strict --exclude modShared.bas --exclude 'gone/' --exclude 'vb/Lib/**' "
                "--exclude modGone.bas estate")
                .status,
            0);
  dir_.Write("bad/unreadable.vbp", CrLf({"Module=m; Z:\\proc\\self\\mem", "Name=x"}));
  EXPECT_EQ(Run("bad").status, 3);
  const Outcome passed = Run("--format json --exclude mem bad");
  EXPECT_EQ(passed.status, 0) << passed.errors;
  EXPECT_EQ(passed.errors, "");
  const Json json = Json::parse(passed.out);
  EXPECT_EQ(json["projects"][0]["modules"][0]["status"], "excluded");
  EXPECT_EQ(json["projects"][0]["modules"][0]["reason"], "mem");
  EXPECT_TRUE(json["projects"][0]["modules"][0]["counts"].is_null());
  // An excluded module is no orphan, even where a walk of another folder
  // would not pass over it: below estate/vb its path is App/frmMain.frm.
  const Outcome orphans =
      Run("--format json --orphans --exclude 'vb/App/frmMain.frm' estate/vb estate");
  const Json listed = Json::parse(orphans.out);
  std::vector<std::string> files;
  for (const Json& orphan : listed["orphans"]) files.push_back(orphan["file"]);
  EXPECT_EQ(files, (std::vector<std::string>{"estate/dead/stale.c", "estate/dead/unused.bas"}));
}

TEST_F(EstateRun, ExitStatusTellsWhatBecameOfTheRun) {
  // A module that exists but cannot be read, whoever runs the test.
  dir_.Write("bad/unreadable.vbp", CrLf({"Module=m; Z:\\proc\\self\\mem", "Name=x"}));
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"estate", 0},                                      // missing files alone do not fail
      {"--strict estate", 1},                             // but do with --strict
      {"--strict estate/c", 0},                           // nothing missing there
      {"--strict --format json estate/vb/Suite.vbg", 1},  // in every format
      {"estate/c/core/core.dsp --output " + Quote(dir_.path("no/such/folder/r.txt")), 3},
      {"--format csv estate/c --output " + Quote(dir_.path("no/such/folder/r.csv")), 3},
      {"--strict estate/c --output " + Quote(dir_.path("no/such/folder/r.txt")), 3},
      // Regression: a named path that does not exist wrote a report and
      // exited 3; it names nothing, a usage error.
      {"estate/vb/missing.vbp", 2},
      {"--strict estate/vb/missing.vbp", 2},
      {"bad/unreadable.vbp", 3},  // a module that cannot be read fails the run
      // Regression: --strict lowered a failure to 1.
      {"--strict bad/unreadable.vbp", 3},
  };
  for (const Case& item : cases) {
    const Outcome run = Run(item.args);
    EXPECT_EQ(run.status, item.status) << item.args << "\n" << run.errors;
  }
  const Outcome csv = Run("--format csv bad");
  EXPECT_EQ(csv.status, 3);
  EXPECT_NE(csv.out.find("\nvb,,bad/unreadable.vbp,/proc/self/mem,failed,,,,,,,,,,,,,,"
                         "input/output error,,,,1\n"),
            std::string::npos)
      << csv.out;
  EXPECT_EQ(csv.errors,
            "quorvik-report: /proc/self/mem: input/output error (listed by bad/unreadable.vbp)\n");
}

// Regression: "--strict -q" failed without a word. Quiet keeps one line per
// unit missing or failed, and what went wrong.
TEST_F(EstateRun, QuietKeepsOneLinePerMissingOrFailedUnit) {
  const Outcome quiet = Run("-q --strict --format csv estate");
  EXPECT_EQ(quiet.status, 1);
  EXPECT_EQ(quiet.errors,
            "quorvik-report: estate/vb/Gone/Gone.vbp: file not found (listed by "
            "estate/vb/Suite.vbg)\n"
            "quorvik-report: estate/vb/App/modGone.bas: file not found (listed by "
            "estate/vb/App/App.vbp)\n");
  // Without --strict what is missing fails nothing: one line counts it.
  EXPECT_EQ(Run("-q --format csv estate").errors,
            "quorvik-report: 2 listed files are missing; the data lists them\n");
  EXPECT_EQ(Run("-q estate").errors,
            "quorvik-report: 2 listed files are missing; the summary counts them\n");
  EXPECT_EQ(Run("-q --format csv estate/c").errors, "");
  const Outcome failed =
      Run("--quiet estate/c/core/core.dsp --output " + Quote(dir_.path("no/such/r.txt")));
  EXPECT_EQ(failed.errors, "quorvik-report: " + dir_.path("no/such/r.txt") +
                               ": cannot be written: no such file or directory\n");
}

TEST_F(EstateRun, SymbolicLinksAreNeitherFollowedNorCounted) {
  std::filesystem::create_directory_symlink(dir_.path("estate"), dir_.path("estate/dead/loop"));
  std::filesystem::create_symlink(dir_.path("estate/vb/old/Legacy.mak"),
                                  dir_.path("estate/dead/Linked.mak"));
  const Outcome run = Run("--format csv --orphans estate");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, kGoldenCsv);
}

// Each file once, where the list puts it: a project named and also listed
// by a group or workspace of the run (named or walked) is reported inside
// it only; a module named and also listed by a project of the run, inside
// the project only; in the text as in the data.
TEST_F(EstateRun, WhatIsNamedAndAlsoListedIsReportedOnceWhereTheListPutsIt) {
  const struct {
    std::string args;
    std::string file;    // named, and listed
    std::string inside;  // its row, from its group on
    std::string alone;   // the start of a row of it on its own, which there is not
    std::string name_line;
  } cases[] = {
      {"estate/vb estate/vb/App/App.vbp", "estate/vb/App/App.vbp",
       ",estate/vb/Suite.vbg,estate/vb/App/App.vbp,", "\nvb,,estate/vb/App/App.vbp,",
       "   VBP Name:  "},
      {"estate/c/core/core.dsp estate/c/Tools.dsw", "estate/c/core/core.dsp",
       ",estate/c/Tools.dsw,estate/c/core/core.dsp,", "\nc,,estate/c/core/core.dsp,",
       "   DSP Name:  "},
      {"estate/vb/App/frmMain.frm estate/vb/App/App.vbp", "estate/vb/App/frmMain.frm",
       ",estate/vb/App/App.vbp,estate/vb/App/frmMain.frm,", "\nvb,,,estate/vb/App/frmMain.frm",
       "Module Name:  "},
  };
  for (const auto& c : cases) {
    const Outcome csv = Run("--format csv " + c.args);
    EXPECT_EQ(csv.status, 0) << c.args << "\n" << csv.errors;
    EXPECT_NE(csv.out.find(c.inside), std::string::npos) << c.args << "\n" << csv.out;
    EXPECT_EQ(csv.out.find(c.alone), std::string::npos) << c.args << "\n" << csv.out;
    const Outcome text = Run(kDate + " " + c.args);
    std::string line = c.name_line + WindowsPath(dir_.path(c.file));
    for (char& ch : line) ch = ch == '/' ? '\\' : ch;
    EXPECT_NE(text.out.find(line), std::string::npos) << c.args << "\n" << text.out;
    EXPECT_EQ(text.out.find(line), text.out.rfind(line)) << c.args;
  }
}

// Regression: "quorvik-report --mode vb --output v.bas v.bas" emptied v.bas
// and reported 0 lines with exit 0. An output that names a file the run
// reads is refused before anything is written.
TEST_F(EstateRun, OutputNamingAnInputIsRefusedBeforeAnythingIsWritten) {
  dir_.Write("v.bas", "x = 1\r\n");
  const std::string group_module = "estate/vb/Lib/clsItem.cls";
  const std::string before = dir_.Read(group_module).value();
  struct Case {
    std::string args;
    std::string output;  // the file named, relative to the test's folder
  } cases[] = {
      {"--mode vb --output v.bas v.bas", "v.bas"},
      {"-o estate/vb/App/App.vbp estate/vb/App/App.vbp", "estate/vb/App/App.vbp"},
      {"-o estate/vb/App/frmMain.frm estate/vb/App/App.vbp", "estate/vb/App/frmMain.frm"},
      {"-o " + group_module + " estate/vb/Suite.vbg", group_module},
      {"-o estate/vb/Lib/Lib.vbp estate/vb/Suite.vbg", "estate/vb/Lib/Lib.vbp"},
      {"-o estate/c/util/util.c --format csv estate", "estate/c/util/util.c"},
      {"-o estate/dead/stale.c --orphans estate", "estate/dead/stale.c"},
      {"-o estate/vb/App/modGone.bas estate/vb/App/App.vbp", "estate/vb/App/modGone.bas"},
  };
  for (const Case& item : cases) {
    const Outcome run = Run(item.args);
    EXPECT_EQ(run.status, 2) << item.args;
    EXPECT_EQ(run.errors, "quorvik-report: the output file " + item.output +
                              " is read by this run; nothing was written\n")
        << item.args;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(dir_.Read("v.bas"), "x = 1\r\n");
  EXPECT_EQ(dir_.Read(group_module), before);
  EXPECT_FALSE(dir_.Read("estate/vb/App/modGone.bas"));
}

// Regression: a byte of a project file that is a control character (an
// escape, for one) reached the terminal raw in the messages on standard
// error. It is shown escaped there; the report keeps its bytes.
TEST_F(EstateRun, ControlCharactersFromProjectFilesAreEscapedOnStandardError) {
  dir_.Write("ctl/Bad.vbg",
             "Project=a\x01"
             "b\x1b[2Jc\tq.vbp\r\n");
  const Outcome run = Run(kDate + " ctl/Bad.vbg");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors,
            "quorvik-report: ctl/a\\x01b\\x1b[2Jc\\tq.vbp: file not found (listed by ctl/Bad.vbg)\n");
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST_F(EstateRun, WithoutModeAFileRunsAsTodaysRunInTheModeItImplies) {
  dir_.Write("one/Nmake.mak", CrLf({"!IF 1", "SOURCE=.\\a.c", "!ENDIF"}));
  dir_.Write("one/a.c", "int a;\r\n");
  struct Case {
    std::string file;
    std::string mode;
  } cases[] = {
      {"estate/vb/Suite.vbg", "vb"},
      {"estate/vb/App/App.vbp", "vb"},
      {"estate/vb/old/Legacy.mak", "vb"},
      {"estate/vb/App/frmMain.frm", "vb"},
      {"estate/vb/Lib/clsItem.cls", "vb"},
      {"estate/shared/modShared.bas", "vb"},
      {"estate/c/core/core.dsp", "c"},
      {"estate/c/build/tool.mak", "c"},
      {"one/Nmake.mak", "c"},
      {"estate/c/core/core.c", "c"},
      {"estate/c/build/tool.cpp", "c"},
      {"estate/c/core/core.h", "c"},
  };
  for (const Case& item : cases) {
    const Outcome implied = Run(kDate + " " + item.file);
    const Outcome given = Run(kDate + " --mode " + item.mode + " " + item.file);
    EXPECT_EQ(implied.status, given.status) << item.file;
    EXPECT_EQ(implied.out, given.out) << item.file;
    EXPECT_EQ(implied.errors, given.errors) << item.file;
    EXPECT_NE(implied.out.find("Module Name:  "), std::string::npos) << item.file;
  }
}

TEST_F(EstateRun, AControlOrDesignerNamedAloneIsStillRefused) {
  dir_.Write("alone/ctl1.ctl", "VERSION 5.00\r\n");
  dir_.Write("alone/dsr1.dsr", "VERSION 5.00\r\n");
  for (const char* name : {"alone/ctl1.ctl", "alone/dsr1.dsr"}) {
    const Outcome run = Run(std::string("estate/vb/old ") + name);
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_EQ(run.errors,
              "quorvik-report: " + std::string(name) + ": is counted only when a project lists it\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace quorvik::testing
