// The diff by file, as a user meets it: a release that replaces its
// Developer Studio project files with solutions listing the same sources,
// and renames a file with a one-line edit. The project view sees the old
// projects removed and the new added; the file view sees what became of
// each file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

using Json = nlohmann::ordered_json;

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(QUORVIK_SOURCE_DIR) + "/tests/golden/diff_files/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Forty lines of C, the nth changed when edited is set.
std::string FortyLines(int edited = -1) {
  std::string text;
  for (int i = 0; i < 40; ++i) {
    text += i == edited ? "int helper_" + std::to_string(i) + "(void) { return -1; }\r\n"
                        : "int helper_" + std::to_string(i) + "(void) { return " +
                              std::to_string(i) + "; }\r\n";
  }
  return text;
}

std::string Dsp(const std::string& name, const std::vector<std::string>& sources) {
  std::string text = "# Microsoft Developer Studio Project File - Name=\"" + name +
                     "\" - Package Owner=<4>\r\n"
                     "# Microsoft Developer Studio Generated Build File, Format Version 6.00\r\n"
                     "# TARGTYPE \"Win32 (x86) Static Library\" 0x0104\r\n"
                     "CFG=" +
                     name + " - Win32 Release\r\n# Begin Project\r\n";
  for (const std::string& source : sources) {
    text += "# Begin Source File\r\n\r\nSOURCE=" + source + "\r\n# End Source File\r\n";
  }
  return text + "# End Project\r\n";
}

std::string Vcxproj(const std::vector<std::string>& sources) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<Project DefaultTargets=\"Build\" ToolsVersion=\"15.0\" "
      "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
      "  <ItemGroup Label=\"ProjectConfigurations\"><ProjectConfiguration "
      "Include=\"Release|Win32\"><Configuration>Release</Configuration><Platform>Win32</"
      "Platform></ProjectConfiguration></ItemGroup>\r\n  <ItemGroup>";
  for (const std::string& source : sources) {
    text += "<ClCompile Include=\"" + source + "\" />";
  }
  return text + "</ItemGroup>\r\n</Project>\r\n";
}

class DiffFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The release before: a workspace of two projects that share inflate.c.
    dir_.Write("old/lib/win32/lib.dsw",
               "Microsoft Developer Studio Workspace File, Format Version 6.00\r\n"
               "Project: \"zlib\"=\".\\zlib.dsp\" - Package Owner=<4>\r\n"
               "Project: \"mini\"=\".\\mini.dsp\" - Package Owner=<4>\r\n");
    dir_.Write("old/lib/win32/zlib.dsp",
               Dsp("zlib", {"..\\deflate.c", "..\\inflate.c", "..\\util.c", "..\\crc.c"}));
    dir_.Write("old/lib/win32/mini.dsp", Dsp("mini", {"..\\inflate.c", "..\\lost.c"}));
    dir_.Write("old/lib/deflate.c", "int deflate(void) {\r\n  return 0;\r\n}\r\n");
    dir_.Write("old/lib/inflate.c", "int inflate(void) { return 1; }\r\n");
    dir_.Write("old/lib/util.c", FortyLines());
    dir_.Write("old/lib/crc.c", "int crc(void) { return 2; }\r\n");
    // The release after: a solution of two projects listing the same
    // sources; deflate.c grew, util.c is helpers.c with one line of forty
    // changed, crc.c went though zlib still lists it, and lost.c is
    // missing under another project.
    dir_.Write("new/lib/vs/lib.sln",
               "Microsoft Visual Studio Solution File, Format Version 12.00\r\n"
               "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"zlib\", \"zlib.vcxproj\", "
               "\"{A0000000-0000-0000-0000-00000000000A}\"\r\nEndProject\r\n"
               "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"mini\", \"mini.vcxproj\", "
               "\"{B0000000-0000-0000-0000-00000000000B}\"\r\nEndProject\r\n");
    dir_.Write("new/lib/vs/zlib.vcxproj", Vcxproj({"..\\deflate.c", "..\\inflate.c",
                                                   "..\\helpers.c", "..\\crc.c", "..\\lost.c"}));
    dir_.Write("new/lib/vs/mini.vcxproj", Vcxproj({"..\\inflate.c", "..\\gone.c"}));
    dir_.Write("new/lib/deflate.c",
               "int deflate(void) {\r\n  int level = 6;\r\n  return level;\r\n}\r\n");
    dir_.Write("new/lib/inflate.c", "int inflate(void) { return 1; }\r\n");
    dir_.Write("new/lib/helpers.c", FortyLines(20));
  }
  Outcome Run(const std::string& args) { return RunReport(dir_, "-q " + args); }
  ScopedTempDir dir_;
};

TEST_F(DiffFiles, TheFileViewSeesThroughReplacedProjectFiles) {
  const Outcome text = Run("diff old/lib new/lib");
  EXPECT_EQ(text.status, 0) << text.errors;
  EXPECT_EQ(text.out, Golden("diff.txt"));
  const Outcome json = Run("diff --format json old/lib new/lib");
  EXPECT_EQ(json.status, 0) << json.errors;
  EXPECT_EQ(json.out, Golden("diff.json"));
  dir_.Write("diff.json", json.out);
  const std::string validate =
      "/usr/bin/python3 " +
      Quote(std::string(QUORVIK_SOURCE_DIR) + "/tests/common/check_json_schema.py") + " " +
      Quote(std::string(QUORVIK_SOURCE_DIR) + "/docs/quorvik-report-diff.schema.json") + " " +
      Quote(dir_.path("diff.json"));
  EXPECT_EQ(std::system(validate.c_str()), 0);
  const Json diff = Json::parse(json.out);
  // Every project of OLD is removed and every one of NEW added ...
  for (const Json& project : diff["projects"]) {
    const bool old_one = project["new"].is_null();
    EXPECT_EQ(project["status"], old_one ? "removed" : "added") << project;
  }
  // ... while the files pair by their paths, and util.c by its lines.
  std::map<std::string, std::string> change;
  for (const Json& file : diff["files"]) {
    const Json& side = file["new"].is_null() ? file["old"] : file["new"];
    change[side["key"].get<std::string>()] = file["status"].get<std::string>();
    if (file["status"] == "renamed") {
      EXPECT_EQ(file["old"]["key"], "util.c");
      EXPECT_EQ(file["new"]["key"], "helpers.c");
      EXPECT_GE(file["similarity"].get<int>(), 50);
      EXPECT_EQ(file["same_bytes"], false);
    }
  }
  const std::map<std::string, std::string> expected{{"deflate.c", "modified"},
                                                    {"inflate.c", "same"},
                                                    {"helpers.c", "renamed"},
                                                    {"crc.c", "removed"}};
  EXPECT_EQ(change, expected);
  const Outcome rows = Run("diff --format csv --table files old/lib new/lib");
  EXPECT_EQ(rows.status, 0) << rows.errors;
  EXPECT_EQ(rows.out, Golden("files.csv"));
}

// crc.c went and gone.c never was, so both fail the diff; lost.c was
// missing before, under another project, and is no new trouble.
TEST_F(DiffFiles, StrictTellsWhatIsNewlyMissingByTheFilesKey) {
  const Outcome strict = Run("diff --strict old/lib new/lib");
  EXPECT_EQ(strict.status, 1);
  // After the counts' own closing counts, one line an entry.
  EXPECT_EQ(strict.errors,
            "quorvik-report: old/lib: 1 listed file is missing\n"
            "quorvik-report: new/lib: 3 listed files are missing\n"
            "quorvik-report: new/lib/crc.c: missing in NEW, counted in OLD (listed by "
            "new/lib/vs/zlib.vcxproj)\n"
            "quorvik-report: new/lib/gone.c: missing in NEW, not in OLD (listed by "
            "new/lib/vs/mini.vcxproj)\n");
  EXPECT_EQ(strict.out, Run("diff old/lib new/lib").out);
}

}  // namespace
}  // namespace quorvik::testing
