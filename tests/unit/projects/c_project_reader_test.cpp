/*
 * Runs Developer Studio projects through the reader and checks which sources it takes, what the
 * report says and which messages the user gets. A project's text is read line by line, the sources
 * found are put in order and counted, and the report gets an opening, a block per counted file
 * and, unless the run is stopped, a closing total. Some tests use real files on mapped drives;
 * others use fakes that can break a read, press Stop at a chosen yield or record which files were
 * looked for. ReportCProject and StartRun take the project from the run's state, so it must be
 * filled in first, while CountCProject is given its paths.
 */
#include "run/project_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "projects/c_project_reader.h"
#include "projects/dsp_configurations.h"
#include "run/dispatch.h"
#include "tests/common/project_fixture.h"
#include "tests/common/recording_reader.h"

namespace quorvik::testing {
namespace {

const std::string kProject = "C:\\Work\\App\\App.dsp";
const std::string kApp = "C:\\Work\\App\\";
const std::string kReport = "C:\\Temp\\rep1.tmp";
// Part of reports that are compared as a whole, so the spaces count.
const std::string kDspNameLine = "   DSP Name:  C:\\Work\\App\\App.dsp";

using Names = std::vector<std::string>;

// A project selection in C or CPP mode, as the window leaves it.
void SelectProject(FakeRun& run, const std::string& text) {
  // Sets the mode, path, name and kind together, because the calls that follow are given no
  // project path of their own.
  run.files.AddFile(kProject, text);
  run.state.mode = Mode::kC;
  run.state.full_path = kProject;
  run.state.file_name = "App.dsp";
  run.state.kind = FileKind::kDspProject;
}

// On the real host, with C: and D: mapped to fixture folders.
TEST(CProjectReaderOnHost, SourcePathFormsAreBuiltFromTheProjectFolder) {
  HostDrives drives{'C', 'D'};
  // The last SOURCE line is added outside CrLf and so has no line end; it must be read all the
  // same.
  drives.Write(
      kProject,
      CrLf({"# Developer Studio Project File - Name=App - Package Owner=<4>",
            "!IF  \"$(CFG)\" == \"App - Win32 Release\"", "SOURCE=.\\main.cpp",
            "SOURCE=..\\Common\\util.h", "SOURCE=\\src\\io.c", "SOURCE=\\\\server\\share\\net.c",
            "SOURCE=D:\\Lib\\util.c", "SOURCE=.\\App.rc", "SOURCE=.\\App.ico", "Source=.\\MAIN.C",
            "SOURCES=a.c b.c", "SOURCE=\"..\\My Files\\x.cpp\"", "SOURCE=$(InputPath)",
            "# SOURCE=.\\hidden.c", "!SOURCE=.\\hidden.c", "", "   ", "!ENDIF"}) +
          "SOURCE=.\\last.c");
  // The sizes run from 1 to 8, so a wrong file shows up in its block, and the total is 1 + 2 + ...
  // + 8 = 36.
  drives.Write(kApp + "main.cpp", CSource(1));
  drives.Write("C:\\Work\\Common\\util.h", CSource(2));
  drives.Write(kApp + "src\\io.c", CSource(3));
  drives.Write("D:\\Lib\\util.c", CSource(4));
  drives.Write(kApp + "main.c", CSource(5));
  // The SOURCES line is taken like a SOURCE line, and what follows the equals sign is one file
  // name, space included.
  drives.Write(kApp + "a.c b.c", CSource(6));
  drives.Write("C:\\Work\\My Files\\x.cpp", CSource(7));
  drives.Write(kApp + "last.c", CSource(8));
  // This file exists, so if the commented lines naming it were taken, it would be counted and
  // bring the total to 45 instead of passing as not found.
  drives.Write(kApp + "hidden.c", CSource(9));
  HostRun host(drives.options);
  host.state.mode = Mode::kC;
  host.state.full_path = kProject;
  ReportCProject(host.engine, "C:\\report.txt");

  // The blocks are in order of path without regard to case, not in the project's order: MAIN.C
  // goes before main.cpp. A path keeps its ".." and the project's spelling, although the file on
  // disk is main.c, and the quotes around a name are dropped.
  EXPECT_EQ(drives.Read("C:\\report.txt"),
            GoldenOpening(kProject, kDspNameLine) +
                GoldenCBlock("C:\\Work\\App\\..\\Common\\util.h", "                   2") +
                GoldenCBlock("C:\\Work\\App\\..\\My Files\\x.cpp", "                   7") +
                GoldenCBlock("C:\\Work\\App\\a.c b.c", "                   6") +
                GoldenCBlock("C:\\Work\\App\\last.c", "                   8") +
                GoldenCBlock("C:\\Work\\App\\MAIN.C", "                   5") +
                GoldenCBlock("C:\\Work\\App\\main.cpp", "                   1") +
                GoldenCBlock("C:\\Work\\App\\src\\io.c", "                   3") +
                GoldenCBlock("D:\\Lib\\util.c", "                   4") +
                GoldenClosing("                  36"));
  // Only the share's file is reported. The resource, the icon and the $(InputPath) line are passed
  // over without a message.
  EXPECT_EQ(MessageTexts(host.window), Names{"Cannot locate:\r\n\\\\server\\share\\net.c"});
  EXPECT_EQ(host.state.project_total, 36);
  EXPECT_FALSE(host.state.aborted);
}

TEST(CProjectReaderOnHost, ProjectInDriveRootKeepsOneBackslash) {
  HostDrives drives{'C'};
  drives.Write("C:\\App.dsp", CrLf({"SOURCE=.\\main.c", "SOURCE=io.c", "SOURCE=\\src\\x.c"}));
  drives.Write("C:\\main.c", CSource(1));
  drives.Write("C:\\io.c", CSource(1));
  drives.Write("C:\\src\\x.c", CSource(1));
  HostRun host(drives.options);
  CountCProject(host.engine, "C:\\App.dsp", "C:\\report.txt");
  EXPECT_EQ(ModuleNames(drives.Read("C:\\report.txt")),
            (Names{"C:\\io.c", "C:\\main.c", "C:\\src\\x.c"}));
  EXPECT_TRUE(host.window.messages.empty());
}

TEST(CProjectReaderTest, OnlySourceLinesNamingCOrCppFilesAreTaken) {
  struct Case {
    std::string line;
    Names counted;
    Names messages;
  };
  // The keyword matches in either case and with spaces around the equals sign, but not without
  // that sign or behind # or !. A source that does not exist gives a message only if its extension
  // is one that is counted.
  const std::vector<Case> cases = {
      {"SOURCE=.\\a.c", {kApp + "a.c"}, {}},
      {"source = .\\a.c", {kApp + "a.c"}, {}},
      {"SOURCE=.\\a.H", {kApp + "a.H"}, {}},
      {"SOURCE=.\\a.hpp", {kApp + "a.hpp"}, {}},
      {"SOURCE=.\\App.rc", {}, {}},
      {"SOURCE=.\\App.ico", {}, {}},
      {"SOURCE=.\\readme", {}, {}},
      {"SOURCE=", {}, {}},
      {"SOURCE .\\a.c", {}, {}},
      {"SOURC", {}, {}},
      {"# SOURCE=.\\a.c", {}, {}},
      {"!SOURCE=.\\a.c", {}, {}},
      {"RSC=rc.exe", {}, {}},
      {"SOURCE=$(InputPath)", {}, {}},
      {"SOURCE=.\\gone.c", {}, {"Cannot locate:\r\n" + kApp + "gone.c"}},
      {"SOURCE=D:\\Gone\\util.c", {}, {"Cannot locate:\r\nD:\\Gone\\util.c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FakeRun run;
    // The files of other kinds exist as well, so when they are not counted it is because of their
    // extension.
    for (const char* name : {"a.c", "a.h", "a.hpp", "App.rc", "App.ico", "readme"}) {
      run.files.AddFile(kApp + name, CSource(1));
    }
    run.files.AddFile(kProject, CrLf({c.line}));
    CountCProject(run.engine, kProject, kReport);
    // Where no report was written, empty text stands in for it and yields no names.
    EXPECT_EQ(ModuleNames(run.files.Content(kReport).value_or("")), c.counted);
    EXPECT_EQ(MessageTexts(run.window), c.messages);
  }
}

// A configuration's name in a .dsp, and the one Visual Studio gives it
// when it converts the project.
TEST(DspConfigurationName, IsTheNameThenThePlatform) {
  // The project's name is taken off the front without regard to case, as "ZLIB" shows, and may
  // itself hold " - ", so cutting at the first dash would split "My - App". A part in brackets
  // after Win32 stays with the platform. With nothing after the platform, the name before the bar
  // is empty.
  const struct {
    const char* project;
    const char* configuration;
    const char* name;
  } cases[] = {
      {"zlib", "zlib - Win32 LIB Release", "LIB Release|Win32"},
      {"zlib", "ZLIB - Win32 Debug", "Debug|Win32"},
      {"My - App", "My - App - Win32 Release", "Release|Win32"},
      {"", "App - Win32 Debug", "Debug|Win32"},
      {"App", "App - Win32 (WCE ARM) Release", "Release|Win32 (WCE ARM)"},
      {"App", "App - Win32", "|Win32"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DspConfigurationName(c.project, c.configuration), c.name) << c.configuration;
  }
}

// The configurations of a .dsp, and a chosen one's exclusions: a source
// left out of every configuration counted is not looked for. Without a
// choice every source is, on its own line.
TEST(CProjectReaderTest, AConfigurationLeavesOutWhatItExcludes) {
  // debug.c is left out of Release only and never.c of both configurations, while both.c carries
  // no exclusion. gone.c is listed but not added to the files.
  const std::string text =
      CrLf({"# Microsoft Developer Studio Project File - Name=\"App\" - Package Owner=<4>",
            "!IF  \"$(CFG)\" == \"App - Win32 Release\"",
            "# PROP Output_Dir \"Release\"",
            "!ENDIF",
            "# Begin Target",
            "# Name \"App - Win32 Release\"",
            "# Name \"App - Win32 Debug\"",
            "# Begin Source File",
            "SOURCE=.\\both.c",
            "# End Source File",
            "# Begin Source File",
            "SOURCE=.\\debug.c",
            "!IF  \"$(CFG)\" == \"App - Win32 Release\"",
            "# PROP Exclude_From_Build 1",
            "!ELSEIF  \"$(CFG)\" == \"App - Win32 Debug\"",
            "!ENDIF",
            "# End Source File",
            "# Begin Source File",
            "SOURCE=.\\never.c",
            "# PROP Exclude_From_Build 1",
            "# End Source File",
            "SOURCE=.\\gone.c",
            "# End Target"});
  // The platform may be left off the choice and case does not matter, so the last two rows leave
  // out the same sources. An empty choice leaves out none.
  const struct {
    std::string configuration;
    Names looked_for;
  } cases[] = {
      {"", {"both.c", "debug.c", "never.c", "gone.c"}},
      {"Debug|Win32", {"both.c", "debug.c", "gone.c"}},
      {"release|WIN32", {"both.c", "gone.c"}},
      {"Release", {"both.c", "gone.c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configuration);
    RecordingReader reader;
    reader.files.AddFile(kProject, text);
    for (const char* name : {"both.c", "debug.c", "never.c"}) reader.files.AddFile(kApp + name, "");
    const ProjectListing listing =
        ReadDeveloperStudioProject(reader.reading, kProject, {"", c.configuration});
    Names expected;
    for (const std::string& name : c.looked_for) expected.push_back(kApp + name);
    // Excluded sources are not even looked for, so they cannot be reported as not found.
    EXPECT_EQ(reader.looked_for, expected);
    // This relies on gone.c being the last name in each row above.
    expected.pop_back();  // gone.c is not there
    EXPECT_EQ(listing.sources, expected);
    // The names come from the "# Name" lines in the file's order, and are the same whichever
    // configuration is chosen.
    EXPECT_EQ(listing.configurations, (Names{"Release|Win32", "Debug|Win32"}));
    EXPECT_EQ(reader.Missing(), Names{kApp + "gone.c"});
  }
}

TEST(CProjectReaderTest, FileListedTwiceIsCountedTwice) {
  FakeRun run;
  run.files.AddFile(kApp + "a.c", CSource(2));
  // Both spellings lead to the same path, and the reader does not merge them: the total is 2 + 2 =
  // 4.
  SelectProject(run, CrLf({"SOURCE=.\\a.c", "", "SOURCE=a.c"}));
  ReportCProject(run.engine, kReport);
  EXPECT_EQ(run.files.Content(kReport),
            GoldenOpening(kProject, kDspNameLine) +
                GoldenCBlock("C:\\Work\\App\\a.c", "                   2") +
                GoldenCBlock("C:\\Work\\App\\a.c", "                   2") +
                GoldenClosing("                   4"));
  EXPECT_EQ(run.state.project_total, 4);
}

// An empty project lists nothing; an unreadable one fails and lists
// nothing either. Both runs go on to their closing block.
TEST(CProjectReaderTest, EmptyOrUnreadableProjectReportsATotalOfZero) {
  struct Case {
    std::string why;
    bool unreadable;
    Names messages;
  };
  const Case cases[] = {
      {"empty", false, {}},
      {"unreadable",
       true,
       {"Error: 75  Path/File access error\r\nDSP File: C:\\Work\\App\\App.dsp\r\nModule: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FakeRun run;
    SelectProject(run, c.unreadable ? "SOURCE=.\\a.c\r\n" : "");
    // The file was added before it is made to fail, so the run meets a read error and not a
    // project that does not exist.
    if (c.unreadable) run.files.FailReading(kProject, 75, "Path/File access error");
    // Stands for the total of an earlier run, which must be gone even when nothing is counted.
    run.state.project_total = 7;
    StartRun(run.engine);
    // StartRun is given no report path; the report is the first temporary file it made.
    const std::string& report = run.temp.created.at(0);
    EXPECT_EQ(run.files.Content(report),
              GoldenOpening(kProject, kDspNameLine) + GoldenClosing("                   0"));
    EXPECT_EQ(MessageTexts(run.window), c.messages);
    EXPECT_EQ(run.state.project_total, 0);
    // A failed run's report is not opened.
    EXPECT_EQ(run.viewer.opened, c.unreadable ? Names{} : Names{report});
    EXPECT_EQ(run.state.aborted, c.unreadable);
  }
}

TEST(CProjectReaderTest, ReadFailurePartWayNamesTheLastSourceLine) {
  struct Case {
    std::string text;
    std::string module;
  };
  // A source that is taken is named by its full path and one of another kind as the line spells
  // it. A comment line after it changes nothing, and before the first source line the name is
  // empty.
  const std::vector<Case> cases = {
      {"SOURCE=.\\a.c\r\n", kApp + "a.c"},
      {"SOURCE=.\\a.c\r\nSOURCE=.\\App.rc\r\n# SOURCE=.\\b.c\r\n", ".\\App.rc"},
      {"# Project File\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The read breaks right after the bytes of c.text, so the line for c.c added behind them is
    // not reached.
    FailingRun failing(kProject, c.text.size());
    failing.run.files.AddFile(kApp + "a.c", CSource(1));
    failing.run.files.AddFile(kProject, c.text + "SOURCE=.\\c.c\r\n");
    CountCProject(failing.engine, kProject, kReport);
    EXPECT_EQ(
        MessageTexts(failing.run.window),
        Names{"Error: 57  Device I/O error\r\nDSP File: " + kProject + "\r\nModule: " + c.module});
    // Called directly, a count whose project cannot be read to the end leaves no report at all.
    EXPECT_EQ(failing.run.files.Content(kReport), std::nullopt);
  }
}

TEST(CProjectReaderTest, StopWhileReadingGivesFilesFoundSoFarZeroBlocks) {
  // Yields 1 and 2 come before and after reading line 1, 3 and 4 around
  // line 2, 5 and 6 around line 3.
  struct Case {
    long stop_at;
    Names zero_blocks;
  };
  const std::vector<Case> cases = {
      {1, {}},
      {2, {}},
      {4, {"C:\\Work\\App\\a.c"}},
      {5, {"C:\\Work\\App\\a.c", "C:\\Work\\App\\b.c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop_at);
    FakeRun run;
    for (const char* name : {"a.c", "b.c", "c.c"}) run.files.AddFile(kApp + name, CSource(3));
    SelectProject(run, CrLf({"SOURCE=.\\a.c", "SOURCE=.\\b.c", "SOURCE=.\\c.c"}));
    run.window.stop_at_yield = c.stop_at;
    ReportCProject(run.engine, kReport);
    std::string expected = GoldenOpening(kProject, kDspNameLine);
    for (const std::string& name : c.zero_blocks) {
      expected += GoldenCBlock(name, "                   0");
    }
    // The expected text has no closing block: a stopped run ends after its zero blocks.
    EXPECT_EQ(run.files.Content(kReport), expected);
    EXPECT_EQ(run.state.project_total, 0);
    EXPECT_TRUE(run.state.aborted);
  }
}

TEST(CProjectReaderTest, StopWhileCountingGivesTheRestZeroBlocks) {
  FakeRun run;
  run.files.AddFile(kApp + "a.c", CSource(5));
  run.files.AddFile(kApp + "b.c", CSource(5));
  // b.c is listed first, but a.c is counted first because the sources are sorted before counting.
  SelectProject(run, CrLf({"SOURCE=.\\b.c", "SOURCE=.\\a.c"}));
  // The reader yields 4 times; a.c's counter then yields before each line,
  // so Stop at yield 7 comes after two of its lines.
  run.window.stop_at_yield = 7;
  ReportCProject(run.engine, kReport);
  // The file being counted keeps its 2 lines of 5 and the one not yet begun gets zero. Again no
  // closing block follows.
  EXPECT_EQ(run.files.Content(kReport),
            GoldenOpening(kProject, kDspNameLine) +
                GoldenCBlock("C:\\Work\\App\\a.c", "                   2") +
                GoldenCBlock("C:\\Work\\App\\b.c", "                   0"));
  EXPECT_EQ(run.state.project_total, 2);
  EXPECT_TRUE(run.state.aborted);
}

TEST(CProjectReaderTest, FailingSourceLeavesTheRestOfTheRunGoing) {
  FakeRun run;
  run.files.AddFile(kApp + "a.c", CSource(2));
  run.files.AddFile(kApp + "b.c", CSource(3));
  // a.c exists, so the reader finds and lists it; the failure comes later, when its lines are to
  // be counted.
  run.files.FailReading(kApp + "a.c", 70, "Permission denied");
  SelectProject(run, CrLf({"SOURCE=.\\a.c", "SOURCE=.\\b.c"}));
  StartRun(run.engine);
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_NE(run.window.messages[0].text.find("Input File: " + kApp + "a.c"), std::string::npos);
  // The failed file gets no block, not even a zero one, and adds nothing to the total. Unlike a
  // stopped run, this one still writes its closing block.
  EXPECT_EQ(run.files.Content(run.temp.created.at(0)),
            GoldenOpening(kProject, kDspNameLine) +
                GoldenCBlock("C:\\Work\\App\\b.c", "                   3") +
                GoldenClosing("                   3"));
  // The report is complete in form, but after a failure it is not shown and the run counts as
  // aborted.
  EXPECT_TRUE(run.viewer.opened.empty());
  EXPECT_TRUE(run.state.aborted);
}

}  // namespace
}  // namespace quorvik::testing
