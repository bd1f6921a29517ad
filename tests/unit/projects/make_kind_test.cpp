// A .mak is a Visual Basic make file or an NMAKE file, by its content.
#include "projects/make_kind.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/common/fake_platform.h"

namespace quorvik {
namespace {

using testing::CrLf;

// The classifier works on a LineReader, so the text goes through a file; a fresh file system for
// each call keeps the cases apart.
MakeKind KindOf(const std::string& text) {
  testing::FakeFileSystem files;
  files.AddFile("C:\\x.mak", text);
  LineReader reader(files.OpenForReading("C:\\x.mak"));
  return ClassifyMakeFile(reader);
}

// One sign of NMAKE, be it a comment, a directive or a rule, outweighs the module names beside it.
// The colon is such a sign in "all: app.exe" but not in "Title=Stock: the ledger", where it
// follows the equals sign. Without a module the answer is NMAKE, so an empty file and one with
// only Grid.ocx get it too. Blank lines before the first module do not end the search.
TEST(MakeKind, IsVisualBasicOnlyWhenModulesAreListedAndNothingLooksLikeNmake) {
  struct Case {
    const char* what;
    std::string text;
    MakeKind kind;
  } cases[] = {
      {"modules one a line",
       CrLf({"FORM1.FRM", "MODULE1.BAS", "C:\\VB\\GRID.VBX", "ProjWinSize=152,402,248,215",
             "Title=My App"}),
       MakeKind::kVisualBasic},
      {"a class and a module with keys", CrLf({"Form=main.frm", "Class=c; c.cls"}),
       MakeKind::kVisualBasic},
      {"a title with a colon after its equals sign", CrLf({"MAIN.FRM", "Title=Stock: the ledger"}),
       MakeKind::kVisualBasic},
      {"a generated NMAKE file",
       CrLf({"# Microsoft Developer Studio Generated NMAKE File", "!IF \"$(CFG)\" == \"\"",
             "CFG=app - Win32 Debug", "!ENDIF", "SOURCE=.\\main.c"}),
       MakeKind::kNmake},
      {"rules and macros", CrLf({"OBJS = main.obj", "app.exe : $(OBJS)", "  link $(OBJS)"}),
       MakeKind::kNmake},
      {"source lines only", CrLf({"SOURCE=main.cpp", "SOURCE=util.h"}), MakeKind::kNmake},
      {"a rule beside a module name", CrLf({"FORM1.FRM", "all: app.exe"}), MakeKind::kNmake},
      {"a comment beside a module name", CrLf({"# built by hand", "MODULE1.BAS"}),
       MakeKind::kNmake},
      {"a directive beside a module name", CrLf({"!include <win32.mak>", "MODULE1.BAS"}),
       MakeKind::kNmake},
      {"a module after a blank line", CrLf({"", "", "GLOBAL.BAS"}), MakeKind::kVisualBasic},
      {"nothing a reader takes", CrLf({"ProjWinSize=1,2,3,4", "Grid.ocx"}), MakeKind::kNmake},
      {"an empty file", "", MakeKind::kNmake},
  };
  // An expectation, not an assertion, so a failing case does not hide those after it.
  for (const Case& item : cases) EXPECT_EQ(KindOf(item.text), item.kind) << item.what;
}

}  // namespace
}  // namespace quorvik
