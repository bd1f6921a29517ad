// The runner over the projects and solutions of Visual Studio 2002 on: a
// fixture of each kind with its tricky cases, its written-out report and
// its data, the configurations and the orphans.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/estate_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::ordered_json;

const std::string kCpp = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";

// vs/Suite.sln           a byte order mark and a blank line before its
//                        header; App (.vcxproj), Old (.vcproj), a solution
//                        folder and a C# project
// vs/App/App.vcxproj     a ";" list, an escaped name, a property from an
//                        import further down, a wildcard with an Exclude, a
//                        Remove, an item only Debug builds, an unresolved
//                        macro, a header excluded from Release
// vs/App/paths.props     defines SrcDir
// vs/Old/Old.vcproj      Windows-1252 with a spaced declaration, nested
//                        filters, a File inside a File, a file excluded
//                        from Release, a macro
// vs/Lone/Lone.vcxproj   no solution lists it; Debug only
// vs/stray.c             listed by nothing: an orphan
void WriteVsEstate(const ScopedTempDir& dir) {
  dir.Write("vs/Suite.sln",
            "\xEF\xBB\xBF\r\n" +
                CrLf({"Microsoft Visual Studio Solution File, Format Version 12.00",
                      "# Visual Studio Version 17",
                      "Project(\"" + kCpp + "\") = \"App\", \"App\\App.vcxproj\", \"{A}\"",
                      "EndProject",
                      "Project(\"" + kCpp + "\") = \"Old\", \"Old\\OLD.vcproj\", \"{B}\"",
                      "EndProject",
                      "Project(\"{2150E333-8FDC-42A3-9474-1A3956D46DE8}\") = \"Docs\", \"Docs\", "
                      "\"{C}\"",
                      "EndProject",
                      "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = \"Tool\", "
                      "\"Tool\\Tool.csproj\", \"{D}\"",
                      "EndProject",
                      "Global",
                      "\tGlobalSection(SolutionConfigurationPlatforms) = preSolution",
                      "\t\tDebug|Win32 = Debug|Win32",
                      "\t\tRelease|Win32 = Release|Win32",
                      "\tEndGlobalSection",
                      "\tGlobalSection(ProjectConfigurationPlatforms) = postSolution",
                      "\t\t{A}.Debug|Win32.ActiveCfg = Debug|Win32",
                      "\t\t{A}.Debug|Win32.Build.0 = Debug|Win32",
                      "\t\t{A}.Release|Win32.ActiveCfg = Release|Win32",
                      "\t\t{A}.Release|Win32.Build.0 = Release|Win32",
                      "\t\t{B}.Debug|Win32.ActiveCfg = Debug|Win32",
                      "\t\t{B}.Debug|Win32.Build.0 = Debug|Win32",
                      "\t\t{B}.Release|Win32.ActiveCfg = Release|Win32",
                      "\tEndGlobalSection",
                      "EndGlobal"}));
  dir.Write("vs/App/App.vcxproj",
            CrLf({"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                  "<Project DefaultTargets=\"Build\" "
                  "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">",
                  "  <ItemGroup Label=\"ProjectConfigurations\">",
                  "    <ProjectConfiguration Include=\"Debug|Win32\"/>",
                  "    <ProjectConfiguration Include=\"Release|Win32\"/>", "  </ItemGroup>",
                  "  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.Default.props\"/>",
                  "  <ItemGroup>",
                  "    <ClCompile Include=\"main.cpp; util.cpp ;$(SrcDir)\\*.c\" "
                  "Exclude=\"$(SrcDir)\\skip.c\"/>",
                  "    <ClInclude Include=\"my%20name.h\"/>",
                  "    <ClCompile Include=\"debug.c\" "
                  "Condition=\"'$(Configuration)'=='Debug'\"/>",
                  "    <ClCompile Include=\"$(IntDir)generated.c\"/>",
                  "    <ClInclude Include=\"trace.h\"><ExcludedFromBuild "
                  "Condition=\"'$(Configuration)|$(Platform)'=='Release|Win32'\">true"
                  "</ExcludedFromBuild></ClInclude>",
                  "    <ClCompile Include=\"gone.c\"/>", "    <ClCompile Remove=\"gone.c\"/>",
                  "  </ItemGroup>", "  <Import Project=\"paths.props\"/>", "</Project>"}));
  dir.Write("vs/App/paths.props",
            CrLf({"<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">",
                  "  <PropertyGroup><SrcDir>$(MSBuildThisFileDirectory)src</SrcDir>"
                  "</PropertyGroup>",
                  "</Project>"}));
  dir.Write("vs/App/main.cpp",
            CrLf({"// The tool's start", "int main()", "{", "  return 0;", "}"}));
  dir.Write("vs/App/util.cpp", CrLf({"int twice(int n) { return 2 * n; }", ""}));
  dir.Write("vs/App/my name.h", CrLf({"#pragma once", "int twice(int n);"}));
  dir.Write("vs/App/debug.c", CrLf({"int debug;"}));
  dir.Write("vs/App/trace.h", CrLf({"/* tracing */", "void trace(void);"}));
  dir.Write("vs/App/src/a.c", CrLf({"int a;"}));
  dir.Write("vs/App/src/skip.c", CrLf({"int skip;"}));
  dir.Write("vs/Old/Old.vcproj",
            "<?xml version=\"1.0\" encoding = \"Windows-1252\"?>\r\n" +
                CrLf({"<VisualStudioProject ProjectType=\"Visual C++\" Version=\"7.10\" "
                      "Name=\"Old\">",
                      "<Configurations><Configuration Name=\"Debug|Win32\"/>"
                      "<Configuration Name=\"Release|Win32\"/></Configurations>",
                      "<Files><Filter Name=\"Source Files\"><Filter Name=\"Deep\">",
                      "<File RelativePath=\".\\caf\xe9.c\"/></Filter>",
                      "<File RelativePath=\"gen.idl\"><File RelativePath=\"gen_i.c\"/></File>",
                      "<File RelativePath=\"dbg.c\"><FileConfiguration Name=\"Release|Win32\" "
                      "ExcludedFromBuild=\"TRUE\"/></File></Filter>",
                      "<File RelativePath=\"$(InputDir)\\made.h\"/>",
                      "<File RelativePath=\"Old.rc\"/></Files></VisualStudioProject>"}));
  dir.Write("vs/Old/caf\xc3\xa9.c", CrLf({"int cafe;", "", "// done"}));
  dir.Write("vs/Old/gen_i.c", CrLf({"int gen;"}));
  dir.Write("vs/Old/dbg.c", CrLf({"int dbg;"}));
  dir.Write("vs/Lone/Lone.vcxproj",
            CrLf({"<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">",
                  "<ItemGroup><ProjectConfiguration Include=\"Debug|Win32\"/></ItemGroup>",
                  "<ItemGroup><ClCompile Include=\"lone.c\"/></ItemGroup></Project>"}));
  dir.Write("vs/Lone/lone.c", CrLf({"int lone;"}));
  dir.Write("vs/stray.c", CrLf({"int stray;"}));
}

class VsEstate : public ::testing::Test {
 protected:
  void SetUp() override { WriteVsEstate(dir_); }
  Outcome Run(const std::string& args) { return RunReport(dir_, "--date D " + args); }
  std::string Path(const std::string& relative) {
    std::string path = WindowsPath(dir_.path(relative));
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
  }
  ScopedTempDir dir_;
};

// The solution's report, as a workspace's is laid out: the SLN name line,
// each project's line, its module blocks and its sub-total; the C# project
// and the folder nowhere, the unresolved entries told.
TEST_F(VsEstate, TheSolutionsReportIsLaidOutAsAWorkspacesIs) {
  const Outcome run = Run("vs/Suite.sln");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string& report = run.out;
  std::vector<std::string> names;
  for (std::size_t at = report.find("Name:  "); at != std::string::npos;
       at = report.find("Name:  ", at + 1)) {
    const std::size_t start = report.rfind('\n', at) + 1;
    names.push_back(report.substr(start, report.find('\r', at) - start));
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "   SLN Name:  " + Path("vs/Suite.sln"),
                       "   VCXPROJ Name:  " + Path("vs/App/App.vcxproj"),
                       "Module Name:  " + Path("vs/App/debug.c"),
                       "Module Name:  " + Path("vs/App/main.cpp"),
                       "Module Name:  " + Path("vs/App/my name.h"),
                       "Module Name:  " + Path("vs/App/src/a.c"),
                       "Module Name:  " + Path("vs/App/trace.h"),
                       "Module Name:  " + Path("vs/App/util.cpp"),
                       "   VCPROJ Name:  " + Path("vs/Old/OLD.vcproj"),
                       "Module Name:  " + Path("vs/Old/caf\xc3\xa9.c"),
                       "Module Name:  " + Path("vs/Old/dbg.c"),
                       "Module Name:  " + Path("vs/Old/gen_i.c"),
                   }))
      << report;
  EXPECT_TRUE(report.ends_with(
      "                  11  Total number of lines of code\r\n \r\n" +
      std::string("**********************************************************************\r\n") +
      "NOTE:     Visual Basic trailers are not counted.  These are the\r\n" +
      "          logical ending statements used by procedural headings.\r\n" + " \r\n" +
      "               End Sub     End Function     End Property\r\n" +
      "               End If      End Type         Loop\r\n" +
      "               Next        Wend\r\n" + " \r\n" +
      "          Items NOT counted in C are BRACES( '{' and '}' ) on a\r\n" +
      "          line by themselves or they are the first character\r\n" +
      "          followed by a semicolon or a comment indicator.\r\n" +
      "**********************************************************************\r\n"))
      << report.substr(report.size() - 800);
  // What the build makes below $(IntDir) is neither unresolved nor told of.
  EXPECT_EQ(run.errors,
            "quorvik-report: vs/Old/$(InputDir)/made.h: macro $(InputDir) is not defined (listed "
            "by vs/Old/Old.vcproj)\n");
}

// Typed in from the fixture's lines: every Visual C++ project kind c, the
// skipped C# project of no kind, and the unresolved entries as rows of
// their own.
TEST_F(VsEstate, CsvOfTheFolderIsTheHandWrittenOne) {
  const Outcome run = Run("-q --format csv --orphans vs");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string kCounts =
      "total,miscellaneous,sub,function,property_let,property_get,"
      "property_set,declare,const,type,auto,blank,comment,reason,language,from,generated,first_"
      "listing\n";
  EXPECT_EQ(
      run.out,
      "kind,group,project,module,status," + kCounts +
          "c,,vs/Lone/Lone.vcxproj,vs/Lone/lone.c,counted,1,1,,,,,,,,,,0,0,,,,,1\n"
          "c,vs/Suite.sln,vs/App/App.vcxproj,vs/App/$(IntDir)generated.c,generated,"
          ",,,,,,,,,,,,,generated,,$(IntDir),,1\n"
          "c,vs/Suite.sln,vs/App/App.vcxproj,vs/App/debug.c,counted,1,1,,,,,,,,,,0,0,,,,,1\n"
          "c,vs/Suite.sln,vs/App/App.vcxproj,vs/App/main.cpp,counted,2,2,,,,,,,,,,0,1,,,,,1\n"
          "c,vs/Suite.sln,vs/App/App.vcxproj,vs/App/my name.h,counted,2,2,,,,,,,,,,0,0,,,,,1\n"
          "c,vs/Suite.sln,vs/App/App.vcxproj,vs/App/src/a.c,counted,1,1,,,,,,,,,,0,0,,,,,1\n"
          "c,vs/Suite.sln,vs/App/App.vcxproj,vs/App/trace.h,counted,1,1,,,,,,,,,,0,1,,,,,1\n"
          "c,vs/Suite.sln,vs/App/App.vcxproj,vs/App/util.cpp,counted,1,1,,,,,,,,,,1,0,,,,,1\n"
          "c,vs/Suite.sln,vs/Old/Old.vcproj,vs/Old/$(InputDir)/made.h,unresolved,"
          ",,,,,,,,,,,,,macro $(InputDir) is not defined,,,,1\n"
          "c,vs/Suite.sln,vs/Old/Old.vcproj,vs/Old/caf\xc3\xa9.c,counted,1,1,,,,,,,,,,1,1,,,,,1\n"
          "c,vs/Suite.sln,vs/Old/Old.vcproj,vs/Old/dbg.c,counted,1,1,,,,,,,,,,0,0,,,,,1\n"
          "c,vs/Suite.sln,vs/Old/Old.vcproj,vs/Old/gen_i.c,counted,1,1,,,,,,,,,,0,0,,,"
          "vs/Old/gen.idl,true,1\n"
          ",vs/Suite.sln,vs/Tool/Tool.csproj,,skipped,,,,,,,,,,,,,,other language,C#,,,\n"
          "c,,,vs/App/src/skip.c,orphan,1,1,,,,,,,,,,0,0,,,,,\n"
          "c,,,vs/stray.c,orphan,1,1,,,,,,,,,,0,0,,,,,\n");
}

// With a configuration: what it builds, and nothing else; a project it does
// not build is skipped (Old in Release), and so is a project without it.
TEST_F(VsEstate, AConfigurationCountsWhatItBuilds) {
  const Outcome release = Run("--format json --orphans --configuration 'Release|Win32' vs");
  EXPECT_EQ(release.status, 0) << release.errors;
  const Json json = Json::parse(release.out);
  EXPECT_EQ(json["options"]["configuration"], "Release|Win32");
  std::vector<std::string> seen;
  for (const Json& project : json["projects"]) {
    std::string line =
        project["file"].get<std::string>() + " " + project["status"].get<std::string>() + ":";
    for (const Json& module : project["modules"]) line += " " + module["file"].get<std::string>();
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "vs/Lone/Lone.vcxproj skipped:",
                      "vs/App/App.vcxproj counted: vs/App/$(IntDir)generated.c vs/App/main.cpp "
                      "vs/App/my name.h vs/App/src/a.c vs/App/util.cpp",
                      "vs/Old/Old.vcproj skipped:",
                      "vs/Tool/Tool.csproj skipped:",
                  }))
      << release.out;
  // What no build of Release counts is still listed: no orphan.
  std::vector<std::string> orphans;
  for (const Json& orphan : json["orphans"]) orphans.push_back(orphan["file"]);
  EXPECT_EQ(orphans, (std::vector<std::string>{"vs/App/src/skip.c", "vs/stray.c"}));
  // Lone lacks it and the solution does not build Old in it: one line for
  // both, and their reasons in the data.
  EXPECT_NE(
      release.errors.find("quorvik-report: 2 projects are not built in Release|Win32; the data "
                          "lists them\n"),
      std::string::npos)
      << release.errors;
  EXPECT_EQ(release.errors.find(Path("vs/Lone/")), std::string::npos) << release.errors;
  EXPECT_EQ(json["projects"][0]["reason"], "configuration");
  EXPECT_EQ(json["projects"][2]["reason"], "configuration");
  EXPECT_EQ(json["projects"][3]["reason"], "other language");  // Tool, a C# project
  const Outcome wrong = Run("--configuration 'Retail|Win32' vs");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.errors,
            "quorvik-report: no project or solution of this run has the configuration "
            "Retail|Win32; configurations found: Release|Win32, Debug|Win32\n");
}

// What a solution lists beside its Visual C++ projects is each skipped, of
// no kind, in the language its type or extension says; a web site keeps
// its address as written, in every path style and format.
TEST_F(VsEstate, ProjectsOfOtherLanguagesAreSkippedWithTheirLanguage) {
  const struct {
    const char* type;
    const char* path;
  } entries[] = {
      {"{E24C65DC-7377-472B-9ABA-BC803B73C61A}", "http://localhost/Site"},
      {"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}", "Lib\\Lib.csproj"},
      {"{9A19103F-16F7-4668-BE54-9A1E7A4F7556}", "Sdk\\Sdk.csproj"},
      {"{F184B08F-C81C-45F6-A57F-5ABD9991F28F}", "Forms\\Forms.vbproj"},
      {"{6ec3ee1d-3c4e-46dd-8f32-0cc8e7565705}", "Calc\\Calc.fsproj"},
      {"{54435603-DBB4-11D2-8724-00A0C9A8B90C}", "Setup\\Setup.vdproj"},
      {"{00D1A9C2-B5F0-4AF3-8072-F6C62B433612}", "Db\\Db.sqlproj"},
      {"{11111111-2222-3333-4444-555555555555}", "Odd\\Odd.vcsproj"},
  };
  std::string solution = "Microsoft Visual Studio Solution File, Format Version 12.00\r\n";
  for (const auto& entry : entries) {
    solution += std::string("Project(\"") + entry.type + "\") = \"X\", \"" + entry.path +
                "\", \"{E}\"\r\nEndProject\r\n";
  }
  dir_.Write("mixed/Mixed.sln", solution);
  for (const char* paths : {"native", "windows"}) {
    const Outcome run = Run(std::string("--format json --paths ") + paths + " mixed/Mixed.sln");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const Json json = Json::parse(run.out);
    // In the order of their paths, as the report sorts a list's projects.
    std::vector<std::string> seen;
    for (const Json& project : json["projects"]) {
      EXPECT_TRUE(project["kind"].is_null()) << project;
      EXPECT_EQ(project["status"], "skipped");
      EXPECT_EQ(project["reason"], "other language");
      const std::string file = project["file"];
      seen.push_back(file.substr(file.find_last_of("/\\") + 1) + " " +
                     project["language"].get<std::string>());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Site web site", "Calc.fsproj F#", "Db.sqlproj other",
                                              "Forms.vbproj Visual Basic .NET", "Lib.csproj C#",
                                              "Odd.vcsproj other", "Sdk.csproj C#",
                                              "Setup.vdproj setup"}));
    EXPECT_EQ(json["projects"][0]["file"], "http://localhost/Site");
    EXPECT_EQ(json["groups"][0]["projects"][0], "http://localhost/Site");
  }
  const Outcome csv = Run("--format csv mixed/Mixed.sln");
  EXPECT_NE(csv.out.find("\n,mixed/Mixed.sln,http://localhost/Site,,skipped,,,,,,,,,,,,,,other "
                         "language,web site,,,\n"
                         ",mixed/Mixed.sln,mixed/Calc/Calc.fsproj,,skipped,,,,,,,,,,,,,,other "
                         "language,F#,,,\n"),
            std::string::npos)
      << csv.out;
  EXPECT_EQ(csv.out.find("\nc,"), std::string::npos) << csv.out;
  const Outcome html = Run("--format html mixed/Mixed.sln");
  // The site's address is not below the run's folder, mixed/: it is written
  // whole; its solution is named by its label, the path on hover.
  EXPECT_NE(html.out.find("<td>http:/<wbr>/<wbr>localhost/<wbr>Site<td>web site<td "
                          "title=\"mixed/Mixed.sln\">Mixed.sln<td>skipped"),
            std::string::npos)
      << html.out;
  // An XML solution's project names its type, or leaves it to the
  // extension.
  dir_.Write("mixed/Mixed.slnx", CrLf({"<Solution>", "  <Project Path=\"Forms/Forms.vbproj\"/>",
                                       "  <Project Path=\"Db/Db.sqlproj\" "
                                       "Type=\"{F2A71F9B-5D33-465A-A702-920D77279786}\"/>",
                                       "</Solution>"}));
  const Json xml = Json::parse(Run("--format json mixed/Mixed.slnx").out);
  EXPECT_EQ(xml["projects"][0]["file"], "mixed/Db/Db.sqlproj");
  EXPECT_EQ(xml["projects"][0]["language"], "F#");
  EXPECT_EQ(xml["projects"][1]["language"], "Visual Basic .NET");
}

// A solution's project that --exclude names is excluded, of whatever kind,
// and so are the items of a project.
TEST_F(VsEstate, ExcludedProjectsAndItemsOfASolution) {
  const Outcome run =
      Run("--format json --exclude Tool.csproj --exclude 'Old/' "
          "--exclude 'App/src/**' vs/Suite.sln");
  EXPECT_EQ(run.status, 0) << run.errors;
  std::vector<std::string> seen;
  const Json json = Json::parse(run.out);
  for (const Json& project : json["projects"]) {
    std::string line = project["file"].get<std::string>() + " " +
                       project["status"].get<std::string>() + " " +
                       project.value("reason", std::string("-")) + ":";
    for (const Json& module : project["modules"]) {
      if (module["status"] == "excluded") line += " " + module["file"].get<std::string>();
    }
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"vs/App/App.vcxproj counted -: vs/App/src/a.c",
                                            "vs/Old/Old.vcproj excluded Old/:",
                                            "vs/Tool/Tool.csproj excluded Tool.csproj:"}))
      << run.out;
}

// What the build makes is no fault: the entry below $(IntDir) that is not
// there is made, with the macro it comes from; the MIDL output that is
// there is counted and marked made, with its .idl. --strict lets them by.
TEST_F(VsEstate, FilesTheBuildMakesAreListedWithWhatTheyComeFrom) {
  dir_.Write("vs/App/$(IntDir)generated.c", "");  // no such name is ever looked for
  const Outcome run = Run("--format json --strict vs/Suite.sln");
  const Json json = Json::parse(run.out);
  const Json& made = json["projects"][0]["modules"][0];
  EXPECT_EQ(made["file"], "vs/App/$(IntDir)generated.c");
  EXPECT_EQ(made["status"], "generated");
  EXPECT_EQ(made["reason"], "generated");
  EXPECT_EQ(made["from"], "$(IntDir)");
  EXPECT_TRUE(made["counts"].is_null());
  const Json& midl = json["projects"][1]["modules"].back();
  EXPECT_EQ(midl["file"], "vs/Old/gen_i.c");
  EXPECT_EQ(midl["status"], "counted");
  EXPECT_EQ(midl["generated"], true);
  EXPECT_EQ(midl["from"], "vs/Old/gen.idl");
  // Old lists an unresolved entry: that fails --strict, the made ones not.
  EXPECT_EQ(run.status, 1);
  dir_.Write("vs/Old/Old.vcproj",
             "<?xml version=\"1.0\"?>\r\n<VisualStudioProject><Files>"
             "<File RelativePath=\"gen.idl\"/><File RelativePath=\"gen_p.c\"/>"
             "</Files></VisualStudioProject>\r\n");
  const Outcome strict = Run("--strict --format csv vs/Suite.sln");
  EXPECT_EQ(strict.status, 0) << strict.errors;
  EXPECT_EQ(strict.errors, "");
  EXPECT_NE(
      strict.out.find("\nc,vs/Suite.sln,vs/Old/Old.vcproj,vs/Old/gen_p.c,generated,,,,,,,,,,,,"
                      ",,generated,,vs/Old/gen.idl,,1\n"),
      std::string::npos)
      << strict.out;
  const Outcome page = Run("--format html vs/Suite.sln");
  EXPECT_NE(page.out.find("data-figure=\"generated\"><dt>Generated</dt><dd>2</dd>"),
            std::string::npos);
}

// A file a project reaches through $(SolutionDir) is reached from the
// folder of the solution that lists the project, for the orphans as for
// the counts, whatever the configuration (one that does not build the
// project included), and with the project named on its own as well.
TEST_F(VsEstate, AFileReachedThroughTheSolutionsFolderIsNeverAnOrphan) {
  dir_.Write("sol/All.sln", CrLf({"Microsoft Visual Studio Solution File, Format Version 12.00",
                                  "Project(\"" + kCpp + "\") = \"P\", \"proj\\P.vcxproj\", \"{P}\"",
                                  "EndProject",
                                  "Project(\"" + kCpp + "\") = \"O\", \"old\\O.vcproj\", \"{O}\"",
                                  "EndProject",
                                  "Global",
                                  "\tGlobalSection(SolutionConfigurationPlatforms) = preSolution",
                                  "\t\tDebug|Win32 = Debug|Win32",
                                  "\t\tRelease|Win32 = Release|Win32",
                                  "\tEndGlobalSection",
                                  "\tGlobalSection(ProjectConfigurationPlatforms) = postSolution",
                                  "\t\t{P}.Debug|Win32.ActiveCfg = Debug|Win32",
                                  "\t\t{P}.Debug|Win32.Build.0 = Debug|Win32",
                                  "\t\t{P}.Release|Win32.ActiveCfg = Release|Win32",
                                  "\t\t{O}.Debug|Win32.ActiveCfg = Debug|Win32",
                                  "\t\t{O}.Debug|Win32.Build.0 = Debug|Win32",
                                  "\t\t{O}.Release|Win32.ActiveCfg = Release|Win32",
                                  "\t\t{O}.Release|Win32.Build.0 = Release|Win32",
                                  "\tEndGlobalSection",
                                  "EndGlobal"}));
  dir_.Write("sol/proj/P.vcxproj",
             CrLf({"<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">",
                   "<ItemGroup><ProjectConfiguration Include=\"Debug|Win32\"/>"
                   "<ProjectConfiguration Include=\"Release|Win32\"/></ItemGroup>",
                   "<ItemGroup><ClCompile Include=\"p.c;$(SolutionDir)shared\\common.c\"/>"
                   "</ItemGroup></Project>"}));
  dir_.Write("sol/old/O.vcproj",
             CrLf({"<VisualStudioProject><Configurations><Configuration Name=\"Debug|Win32\"/>"
                   "<Configuration Name=\"Release|Win32\"/></Configurations><Files>",
                   "<File RelativePath=\"$(SolutionDir)shared\\older.c\"/></Files>"
                   "</VisualStudioProject>"}));
  for (const char* name : {"proj/p.c", "shared/common.c", "shared/older.c", "shared/stray.c"}) {
    dir_.Write(std::string("sol/") + name, CrLf({"int x;"}));
  }
  for (const char* args :
       {"sol", "--configuration 'Debug|Win32' sol", "--configuration 'Release|Win32' sol",
        "--configuration Release sol", "sol/proj/P.vcxproj sol/All.sln sol"}) {
    const Outcome run = Run(std::string("--format json --orphans ") + args);
    EXPECT_EQ(run.status, 0) << args << "\n" << run.errors;
    const Json json = Json::parse(run.out);
    std::vector<std::string> orphans;
    for (const Json& orphan : json["orphans"]) orphans.push_back(orphan["file"]);
    EXPECT_EQ(orphans, std::vector<std::string>{"sol/shared/stray.c"}) << args;
    EXPECT_EQ(json["projects"].size(), 2u) << args;
  }
  // Counted, they are the solution's shared files.
  const Outcome csv = Run("-q --format csv sol/All.sln");
  EXPECT_NE(csv.out.find("\nc,sol/All.sln,sol/proj/P.vcxproj,sol/shared/common.c,counted,"),
            std::string::npos)
      << csv.out;
  EXPECT_NE(csv.out.find("\nc,sol/All.sln,sol/old/O.vcproj,sol/shared/older.c,counted,"),
            std::string::npos);
}

TEST_F(VsEstate, TheJsonValidatesAndTheModeDecidesWhatIsWalked) {
  const Outcome run = Run("--format json --orphans --configuration 'Debug|Win32' vs");
  dir_.Write("out.json", run.out);
  const std::string command = "/usr/bin/python3 '" + std::string(QUORVIK_SOURCE_DIR) +
                              "/tests/common/check_json_schema.py' '" +
                              std::string(QUORVIK_SOURCE_DIR) +
                              "/docs/quorvik-report.schema.json' " + Quote(dir_.path("out.json"));
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(Run("--mode c --format csv vs").out.find("vs/Suite.sln"), std::string::npos);
  const Outcome vb = Run("--mode vb vs");
  EXPECT_EQ(vb.status, 0);
  EXPECT_NE(vb.errors.find("no group, workspace, solution, project or module file"),
            std::string::npos);
}

// A project named alone opens with its own name line; an XML solution lists
// its projects at any depth of its folders.
TEST_F(VsEstate, ALoneProjectAndAnXmlSolution) {
  const Outcome lone = Run("vs/App/App.vcxproj");
  EXPECT_NE(lone.out.find("   VCXPROJ Name:  " + Path("vs/App/App.vcxproj") + "\r\n"),
            std::string::npos)
      << lone.out;
  dir_.Write("vs/Suite.slnx",
             CrLf({"<Solution>", "  <Folder Name=\"/apps/\">",
                   "    <Folder Name=\"/apps/deep/\"><Project Path=\"App/App.vcxproj\"/></Folder>",
                   "  </Folder>", "  <Project Path=\"Old\\Old.vcproj\"/>",
                   "  <Project Path=\"Tool/Tool.csproj\"/>", "</Solution>"}));
  const Outcome xml = Run("-q --format csv vs/Suite.slnx");
  EXPECT_EQ(xml.status, 0) << xml.errors;
  EXPECT_NE(xml.out.find("c,vs/Suite.slnx,vs/App/App.vcxproj,vs/App/main.cpp,counted"),
            std::string::npos)
      << xml.out;
  EXPECT_NE(xml.out.find("c,vs/Suite.slnx,vs/Old/Old.vcproj,vs/Old/dbg.c,counted"),
            std::string::npos);
  EXPECT_NE(xml.out.find(
                ",vs/Suite.slnx,vs/Tool/Tool.csproj,,skipped,,,,,,,,,,,,,,other language,C#,,,\n"),
            std::string::npos);
  const Outcome text = Run("vs/Suite.slnx");
  EXPECT_NE(text.out.find("   SLNX Name:  " + Path("vs/Suite.slnx")), std::string::npos);
}

// The plan answers a look for a file in a folder the walk listed from that
// listing: a Directory.Build.props spelt in another case, above the
// project inside the walk and above the walk, is found as the system finds
// it, and a project counted from the walk lists what it lists named alone.
TEST_F(VsEstate, AWalkFindsTheDirectoryBuildPropsTheSystemFinds) {
  const std::string project =
      "<Project><PropertyGroup><Mine>$(Dir)</Mine></PropertyGroup>"
      "<ItemGroup><ClCompile Include=\"$(Mine).c;gone.c\"/></ItemGroup></Project>";
  dir_.Write("top/directory.BUILD.props",
             "<Project><PropertyGroup><Dir>top</Dir></PropertyGroup></Project>");
  dir_.Write("top/walked/deep/P/P.vcxproj", project);
  dir_.Write("top/walked/deep/P/top.c", "int top;\r\n");
  dir_.Write("top/walked/DIRECTORY.build.PROPS",
             "<Project><PropertyGroup><Dir>near</Dir></PropertyGroup></Project>");
  dir_.Write("top/walked/deep/P/near.c", "int near;\r\n");
  const Outcome walked = Run("-q --format csv top/walked");
  EXPECT_NE(walked.out.find("P.vcxproj,top/walked/deep/P/near.c,counted"), std::string::npos)
      << walked.out;
  EXPECT_NE(walked.out.find("P.vcxproj,top/walked/deep/P/gone.c,missing"), std::string::npos)
      << walked.out;
  const Outcome alone = Run("-q --format csv top/walked/deep/P/P.vcxproj");
  EXPECT_NE(alone.out.find("P.vcxproj,top/walked/deep/P/near.c,counted"), std::string::npos)
      << alone.out;
  std::filesystem::remove(dir_.path("top/walked/DIRECTORY.build.PROPS"));
  const Outcome above = Run("-q --format csv top/walked");
  EXPECT_NE(above.out.find("P.vcxproj,top/walked/deep/P/top.c,counted"), std::string::npos)
      << above.out;
}

}  // namespace
}  // namespace quorvik::testing
