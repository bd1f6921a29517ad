// --configuration over solutions that map their configurations to others
// of their projects, a name alone meaning it on every platform, Developer
// Studio projects and their exclusions, the projects not built (one line
// for all), and the name no project has.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/estate_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::ordered_json;

const std::string kCpp = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";

std::string Configurations(std::initializer_list<const char*> names) {
  std::string items = "<ItemGroup>";
  for (const char* name : names)
    items += "<ProjectConfiguration Include=\"" + std::string(name) + "\"/>";
  return items + "</ItemGroup>";
}

// cfg/Map.sln       Debug|Win32, Release|Win32 and Release|x64: U built in
//                   each, as Debug and as Unicode Release of each platform;
//                   N built in Debug only
// cfg/U/U.vcxproj   all.c; debug.c in Debug; unicode.c in Unicode Release;
//                   wide.c in Unicode Release|x64 only
// cfg/N/N.vcxproj   n.c, and gone.c that is not there
// cfg/Lone/Lone.vcxproj  no solution lists it; Debug|Win32 only; lone.c and
//                   lost.c, which is not there
// cfg/dsp/zlib.dsp  DLL Release and LIB Release: adler.c in both, dll.c
//                   left out of LIB Release, lib.c out of DLL Release
void WriteConfigurations(const ScopedTempDir& dir) {
  dir.Write("cfg/Map.sln", CrLf({"Microsoft Visual Studio Solution File, Format Version 12.00",
                                 "Project(\"" + kCpp + "\") = \"U\", \"U\\U.vcxproj\", \"{U}\"",
                                 "EndProject",
                                 "Project(\"" + kCpp + "\") = \"N\", \"N\\N.vcxproj\", \"{N}\"",
                                 "EndProject",
                                 "Global",
                                 "\tGlobalSection(SolutionConfigurationPlatforms) = preSolution",
                                 "\t\tDebug|Win32 = Debug|Win32",
                                 "\t\tRelease|Win32 = Release|Win32",
                                 "\t\tRelease|x64 = Release|x64",
                                 "\tEndGlobalSection",
                                 "\tGlobalSection(ProjectConfigurationPlatforms) = postSolution",
                                 "\t\t{U}.Debug|Win32.ActiveCfg = Debug|Win32",
                                 "\t\t{U}.Debug|Win32.Build.0 = Debug|Win32",
                                 "\t\t{U}.Release|Win32.ActiveCfg = Unicode Release|Win32",
                                 "\t\t{U}.Release|Win32.Build.0 = Unicode Release|Win32",
                                 "\t\t{u}.Release|x64.ActiveCfg = Unicode Release|x64",
                                 "\t\t{u}.Release|x64.Build.0 = Unicode Release|x64",
                                 "\t\t{N}.Debug|Win32.ActiveCfg = Debug|Win32",
                                 "\t\t{N}.Debug|Win32.Build.0 = Debug|Win32",
                                 "\t\t{N}.Release|Win32.ActiveCfg = Release|Win32",
                                 "\t\t{N}.Release|x64.ActiveCfg = Release|x64",
                                 "\tEndGlobalSection",
                                 "EndGlobal"}));
  dir.Write("cfg/U/U.vcxproj",
            "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">" +
                Configurations({"Debug|Win32", "Unicode Release|Win32", "Unicode Release|x64"}) +
                "<ItemGroup><ClCompile Include=\"all.c\"/>"
                "<ClCompile Include=\"debug.c\" Condition=\"'$(Configuration)'=='Debug'\"/>"
                "<ClCompile Include=\"unicode.c\" "
                "Condition=\"'$(Configuration)'=='Unicode Release'\"/>"
                "<ClCompile Include=\"wide.c\" Condition=\"'$(Configuration)|$(Platform)'=="
                "'Unicode Release|x64'\"/></ItemGroup></Project>\r\n");
  for (const char* name : {"all.c", "debug.c", "unicode.c", "wide.c"}) {
    dir.Write(std::string("cfg/U/") + name, CrLf({"int u;"}));
  }
  dir.Write("cfg/N/N.vcxproj",
            "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">" +
                Configurations({"Debug|Win32", "Release|Win32", "Release|x64"}) +
                "<ItemGroup><ClCompile Include=\"n.c;gone.c\"/></ItemGroup></Project>\r\n");
  dir.Write("cfg/N/n.c", CrLf({"int n;"}));
  dir.Write("cfg/Lone/Lone.vcxproj",
            "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">" +
                Configurations({"Debug|Win32"}) +
                "<ItemGroup><ClCompile Include=\"lone.c;lost.c\"/></ItemGroup></Project>\r\n");
  dir.Write("cfg/Lone/lone.c", CrLf({"int lone;"}));
  auto source = [](const char* name, std::initializer_list<const char*> excluded_from) {
    std::vector<std::string> lines{"# Begin Source File", "", std::string("SOURCE=.\\") + name};
    if (excluded_from.size() > 0) {
      bool first = true;
      for (const char* configuration : {"DLL Release", "LIB Release"}) {
        lines.push_back(std::string(first ? "!IF" : "!ELSEIF") + "  \"$(CFG)\" == \"zlib - Win32 " +
                        configuration + "\"");
        first = false;
        for (const char* excluded : excluded_from) {
          if (std::string(excluded) == configuration)
            lines.push_back("# PROP Exclude_From_Build 1");
        }
      }
      lines.push_back("!ENDIF ");
    }
    lines.push_back("# End Source File");
    return lines;
  };
  std::vector<std::string> dsp{
      "# Microsoft Developer Studio Project File - Name=\"zlib\" - Package Owner=<4>",
      "CFG=zlib - Win32 LIB Release",
      "!IF  \"$(CFG)\" == \"zlib - Win32 DLL Release\"",
      "# PROP Output_Dir \"Win32_DLL_Release\"",
      "!ENDIF ",
      "# Begin Target",
      "# Name \"zlib - Win32 DLL Release\"",
      "# Name \"zlib - Win32 LIB Release\""};
  for (const auto& lines : {source("adler.c", {}), source("dll.c", {"LIB Release"}),
                            source("lib.c", {"DLL Release"})}) {
    dsp.insert(dsp.end(), lines.begin(), lines.end());
  }
  dsp.push_back("# End Target");
  std::string text;
  for (const std::string& line : dsp) text += line + "\r\n";
  dir.Write("cfg/dsp/zlib.dsp", text);
  for (const char* name : {"adler.c", "dll.c", "lib.c"}) {
    dir.Write(std::string("cfg/dsp/") + name, CrLf({"int z;"}));
  }
}

class Configuration : public ::testing::Test {
 protected:
  void SetUp() override { WriteConfigurations(dir_); }
  Outcome Run(const std::string& args) { return RunReport(dir_, "--date D " + args); }
  // Each project as "file status reason: modules".
  static std::vector<std::string> Seen(const Json& json) {
    std::vector<std::string> seen;
    for (const Json& project : json["projects"]) {
      std::string line = project["file"].get<std::string>() + " " +
                         project["status"].get<std::string>() +
                         (project.contains("reason") ? " " + project["reason"].get<std::string>()
                                                     : std::string()) +
                         ":";
      for (const Json& module : project["modules"]) {
        const std::string file = module["file"];
        line += " " + file.substr(file.rfind('/') + 1);
        if (module["status"] != "counted") line += "(" + module["status"].get<std::string>() + ")";
      }
      seen.push_back(line);
    }
    return seen;
  }
  ScopedTempDir dir_;
};

// The solution's Release|Win32 builds U as its Unicode Release|Win32 and
// does not build N; Lone and the .dsp have no Release|Win32: three projects
// not built, told in one line, their files neither counted nor named.
TEST_F(Configuration, ASolutionCountsEachProjectInTheConfigurationItMapsItTo) {
  const Outcome run = Run("--format json --configuration 'Release|Win32' cfg");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(
      Seen(Json::parse(run.out)),
      (std::vector<std::string>{
          "cfg/dsp/zlib.dsp skipped configuration:", "cfg/Lone/Lone.vcxproj skipped configuration:",
          "cfg/N/N.vcxproj skipped configuration:", "cfg/U/U.vcxproj counted: all.c unicode.c"}))
      << run.out;
  EXPECT_EQ(run.errors,
            "quorvik-report: 3 projects are not built in Release|Win32; the data lists them\n");
  const Outcome csv = Run("--format csv --configuration 'Release|Win32' cfg");
  EXPECT_NE(
      csv.out.find("\nc,cfg/Map.sln,cfg/N/N.vcxproj,,skipped,,,,,,,,,,,,,,configuration,,,,\n"),
      std::string::npos)
      << csv.out;
  const Outcome quiet = Run("-q --format csv --configuration 'Release|Win32' cfg");
  EXPECT_EQ(quiet.errors, "");
  // In text, the summary names them.
  const Outcome text = Run("--configuration 'Release|Win32' cfg");
  EXPECT_NE(text.errors.find("3 projects are not built in Release|Win32; the summary lists them"),
            std::string::npos)
      << text.errors;
}

// Release alone is Release on each of the solution's platforms: U counts
// what Unicode Release builds on Win32 or on x64.
TEST_F(Configuration, ANameAloneMeansThatConfigurationOnEveryPlatform) {
  const Outcome run = Run("--format json --configuration Release cfg/Map.sln");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Seen(Json::parse(run.out)),
            (std::vector<std::string>{"cfg/N/N.vcxproj skipped configuration:",
                                      "cfg/U/U.vcxproj counted: all.c unicode.c wide.c"}));
  EXPECT_EQ(run.errors,
            "quorvik-report: 1 project is not built in Release; the data lists them\n");
  // A project no solution lists is taken in the configuration named.
  const Outcome alone = Run("--format json --configuration 'unicode release' cfg/U/U.vcxproj");
  EXPECT_EQ(Seen(Json::parse(alone.out)),
            (std::vector<std::string>{"cfg/U/U.vcxproj counted: all.c unicode.c wide.c"}));
  const Outcome debug = Run("--format json --configuration Debug cfg/Map.sln");
  EXPECT_EQ(Seen(Json::parse(debug.out)),
            (std::vector<std::string>{"cfg/N/N.vcxproj counted: gone.c(missing) n.c",
                                      "cfg/U/U.vcxproj counted: all.c debug.c"}));
}

// A .dsp's "# Name" lines are its configurations, as Visual Studio names
// them; a source excluded from one in its !IF block is left out of it.
TEST_F(Configuration, ADeveloperStudioProjectHasConfigurationsAndExclusions) {
  const struct {
    std::string configuration;
    std::vector<std::string> seen;
  } cases[] = {
      {"", {"cfg/dsp/zlib.dsp counted: adler.c dll.c lib.c"}},
      {"'LIB Release|Win32'", {"cfg/dsp/zlib.dsp counted: adler.c lib.c"}},
      {"'lib release'", {"cfg/dsp/zlib.dsp counted: adler.c lib.c"}},
      {"'DLL Release|Win32'", {"cfg/dsp/zlib.dsp counted: adler.c dll.c"}},
  };
  for (const auto& c : cases) {
    const std::string option = c.configuration.empty() ? "" : "--configuration " + c.configuration;
    const Outcome run = Run("--format json " + option + " cfg/dsp/zlib.dsp");
    EXPECT_EQ(Seen(Json::parse(run.out)), c.seen) << c.configuration << "\n" << run.errors;
  }
  // A workspace's projects are counted in the configuration too.
  dir_.Write("cfg/dsp/All.dsw",
             CrLf({"Microsoft Developer Studio Workspace File, Format Version 6.00",
                   "Project: \"zlib\"=.\\zlib.dsp - Package Owner=<4>"}));
  const Outcome workspace = Run("--format json --configuration 'LIB Release' cfg/dsp/All.dsw");
  EXPECT_EQ(Seen(Json::parse(workspace.out)),
            (std::vector<std::string>{"cfg/dsp/zlib.dsp counted: adler.c lib.c"}));
  // The report of LIB Release: its two files' blocks, and the total.
  const Outcome text = Run("--configuration 'LIB Release|Win32' cfg/dsp/zlib.dsp");
  const std::string folder = WindowsPath(dir_.path("cfg/dsp"));
  EXPECT_NE(text.out.find("   DSP Name:  " + folder + "\\zlib.dsp\r\n"), std::string::npos);
  EXPECT_NE(text.out.find("Module Name:  " + folder + "\\adler.c\r\n"), std::string::npos);
  EXPECT_NE(text.out.find("Module Name:  " + folder + "\\lib.c\r\n"), std::string::npos);
  EXPECT_EQ(text.out.find("dll.c"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("                   2  Total number of lines of code\r\n"),
            std::string::npos)
      << text.out;
}

// A project that lacks the configuration is not read for its files: what
// it lists that is not there is not named; with the configuration it is.
TEST_F(Configuration, AProjectNotBuiltNamesNoneOfItsFiles) {
  const Outcome release =
      Run("--format json --configuration 'LIB Release|Win32' cfg/Lone cfg/dsp/zlib.dsp");
  EXPECT_EQ(Seen(Json::parse(release.out)),
            (std::vector<std::string>{"cfg/Lone/Lone.vcxproj skipped configuration:",
                                      "cfg/dsp/zlib.dsp counted: adler.c lib.c"}));
  EXPECT_EQ(release.errors,
            "quorvik-report: 1 project is not built in LIB Release|Win32; the data lists them\n");
  const Outcome debug = Run("--format json --configuration 'Debug|Win32' cfg/Lone");
  EXPECT_EQ(debug.errors,
            "quorvik-report: cfg/Lone/lost.c: file not found (listed by cfg/Lone/Lone.vcxproj)\n");
}

// A name no project has: the configurations found, each once whatever its
// case, the closest first, twenty at most.
TEST_F(Configuration, ANameNoProjectHasIsAUsageErrorNamingTheClosest) {
  const Outcome near = Run("--configuration 'Relase|Win32' cfg");
  EXPECT_EQ(near.status, 2);
  EXPECT_EQ(near.out, "");
  EXPECT_EQ(near.errors,
            "quorvik-report: no project or solution of this run has the configuration "
            "Relase|Win32; configurations found: Release|Win32, DLL Release|Win32, Debug|Win32, "
            "LIB Release|Win32, Release|x64, Unicode Release|Win32, Unicode Release|x64\n");
  std::string many;
  for (int i = 1; i <= 30; ++i) {
    many += "<ProjectConfiguration Include=\"Build" + std::to_string(100 + i) + "|Win32\"/>";
  }
  dir_.Write("many/M.vcxproj",
             "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\"><ItemGroup>" +
                 many +
                 "<ProjectConfiguration Include=\"BUILD101|Win32\"/></ItemGroup></Project>\r\n");
  const Outcome crowd = Run("--configuration 'Build|Win32' many");
  EXPECT_EQ(crowd.status, 2);
  EXPECT_TRUE(crowd.errors.ends_with(", Build120|Win32 and 10 more\n")) << crowd.errors;
  EXPECT_EQ(crowd.errors.find("BUILD101"), std::string::npos) << crowd.errors;
  const Outcome alone = Run("--configuration Retail cfg/U");
  EXPECT_NE(alone.errors.find("has the configuration Retail; configurations found: "),
            std::string::npos);
}

}  // namespace
}  // namespace quorvik::testing
