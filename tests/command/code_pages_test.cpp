// The runner over projects written in the code page of the machine that
// made them, one of each family (single bytes, GB, Shift-JIS, Big5, the
// Korean code page): each names its file as its bytes spell it, in the
// report, the rows and the data; an encoding that cannot be read fails its
// project only, with a message naming it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/common/estate_fixture.h"
#include "tests/common/runner_process.h"

namespace quorvik::testing {
namespace {

// cp/NAME/App.vcproj declares the code page and lists src\<name>.c, whose
// name on the disk is that name in UTF-8.
struct Family {
  const char* folder;
  const char* declared;
  std::string bytes;  // the source's name in the code page
  std::string utf8;
};

const Family kFamilies[] = {
    {"big5", "big5", "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},
    {"cyrillic", "windows-1251", "\xD4\xE0\xE9\xEB", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB"},
    {"gb", "gb2312", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
    {"korean", "ks_c_5601-1987", "\xC7\xD1\xB1\xB9", "\xED\x95\x9C\xEA\xB5\xAD"},
    {"sjis", "Shift_JIS", "\x93\xFA\x96\x7B\x95\x5C", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xA1\xA8"},
};

void WriteFamilies(const ScopedTempDir& dir) {
  for (const Family& family : kFamilies) {
    const std::string folder = std::string("cp/") + family.folder;
    dir.Write(folder + "/App.vcproj",
              std::string("<?xml version=\"1.0\" encoding=\"") + family.declared +
                  "\"?>\r\n<VisualStudioProject Name=\"App\"><Files>\r\n"
                  "<File RelativePath=\"src\\" +
                  family.bytes + ".c\"/>\r\n</Files></VisualStudioProject>\r\n");
    dir.Write(folder + "/src/" + family.utf8 + ".c", CrLf({"/* one */", "int x;"}));
  }
}

TEST(CodePages, EveryFamilyNamesItsFileInTheRowsTheDataAndTheReport) {
  ScopedTempDir dir;
  WriteFamilies(dir);
  const Outcome csv = RunReport(dir, "--format csv cp");
  EXPECT_EQ(csv.status, 0) << csv.errors;
  EXPECT_EQ(csv.errors, "");
  const std::string tail = ",counted,1,1,,,,,,,,,,0,1,,,,,1\n";
  EXPECT_EQ(csv.out,
            "kind,group,project,module,status,total,miscellaneous,sub,function,property_let,"
            "property_get,property_set,declare,const,type,auto,blank,comment,reason,language,from,"
            "generated,first_listing\n"
            "c,,cp/big5/App.vcproj,cp/big5/src/\xE4\xB8\xAD\xE6\x96\x87.c" +
                tail +
                "c,,cp/cyrillic/App.vcproj,cp/cyrillic/src/\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.c" +
                tail + "c,,cp/gb/App.vcproj,cp/gb/src/\xE4\xB8\xAD\xE6\x96\x87.c" + tail +
                "c,,cp/korean/App.vcproj,cp/korean/src/\xED\x95\x9C\xEA\xB5\xAD.c" + tail +
                "c,,cp/sjis/App.vcproj,cp/sjis/src/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xA1\xA8.c" + tail);
  const Outcome json = RunReport(dir, "--format json --paths windows cp/sjis/App.vcproj");
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["projects"][0]["modules"][0]["file"],
            WindowsPath(dir.path("cp/sjis/src")) + "\\\xE6\x97\xA5\xE6\x9C\xAC\xE8\xA1\xA8.c");
  const Outcome text = RunReport(dir, "--date D cp/gb/App.vcproj");
  EXPECT_NE(text.out.find("Module Name:  " + WindowsPath(dir.path("cp/gb/src")) +
                          "\\\xE4\xB8\xAD\xE6\x96\x87.c\r\n"),
            std::string::npos)
      << text.out;
}

// A name of no encoding Windows writes fails that project, named in the
// message, and the run goes on: the other projects are counted, and the
// result, being partial, exits 3.
TEST(CodePages, AnEncodingThatCannotBeReadFailsItsProjectOnly) {
  ScopedTempDir dir;
  WriteFamilies(dir);
  dir.Write("cp/bad/App.vcproj",
            "<?xml version=\"1.0\" encoding=\"x-Klingon\"?>\r\n<VisualStudioProject><Files>"
            "<File RelativePath=\"a.c\"/></Files></VisualStudioProject>\r\n");
  const Outcome run = RunReport(dir, "--format csv cp");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.errors,
            "quorvik-report: cp/bad/App.vcproj: the file declares the encoding \"x-Klingon\", "
            "which is none that can be read\n");
  EXPECT_NE(run.out.find("\nc,,cp/bad/App.vcproj,,failed,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nc,,cp/big5/App.vcproj,cp/big5/src/"), std::string::npos);
  EXPECT_NE(run.out.find("\nc,,cp/sjis/App.vcproj,cp/sjis/src/"), std::string::npos);
}

}  // namespace
}  // namespace quorvik::testing
