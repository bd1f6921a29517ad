// What the Visual Basic counter notes of a module beside its counts: the
// controls and components of its designer block and the functions it
// declares, from the same pass over its lines.
#include "count/module_uses.h"

#include <gtest/gtest.h>

#include "run/module_runs.h"
#include "support/vb_object_line.h"
#include "tests/common/fake_platform.h"
#include "tests/common/vb_demo.h"

namespace quorvik {
namespace {

using testing::CrLf;
using testing::FakeRun;

// Every text is counted under the same .frm path, including the standard module and the class
// further down, so the differences between those results come from the content alone. The run ends
// with this function, which is why the tally is returned by value.
ModuleTally Count(const std::string& content) {
  FakeRun run;
  run.files.AddFile("C:\\Work\\frmMain.frm", content);
  run.files.AddFile("C:\\Temp\\_k1.tmp", "");
  ResetModuleTally(run.state);
  CountVBModule(run.engine, "C:\\Work\\frmMain.frm", "C:\\Temp\\_k1.tmp");
  return run.state.tally;
}

// A form with a menu, a frame holding a grid of a component and two
// buttons of a control array, a font property block and a list view.
const std::string kForm = CrLf({
    "VERSION 5.00",
    "Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"",
    "Object = \"*\\A..\\Controls\\Controls.vbp\"",
    "Begin VB.Form frmMain ",
    "   Caption         =   \"Main\"",
    "   BeginProperty Font ",
    "      Name            =   \"Tahoma\"",
    "   EndProperty",
    "   Begin VB.Frame fraGrid ",
    "      Begin VB.CommandButton cmdGo ",
    "         Index           =   0",
    "      End",
    "      Begin VB.CommandButton cmdGo ",
    "         Index           =   1",
    "      End",
    "   End",
    "   Begin MSComctlLib.ListView lvwItems ",
    "   End",
    "   Begin VB.Menu mnuFile ",
    "      Begin VB.Menu mnuExit ",
    "      End",
    "   End",
    "End",
    "Attribute VB_Name = \"frmMain\"",
    "Option Explicit",
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
    "Public Declare PtrSafe Sub Sleep Lib \"KERNEL32.DLL\" (ByVal ms As Long)",
    "Private Declare Function MessageBox Lib \"user32\" _",
    "    Alias \"MessageBoxA\" (ByVal hwnd As Long, _",
    "    ByVal text As String) As Long",
    "#If Win64 Then",
    "Declare PtrSafe Function GetWindowLongPtr& Lib \"user32\" Alias \"GetWindowLongPtrA\" ()",
    "#Else",
    "Declare Function GetWindowLongPtr& Lib \"user32\" Alias \"GetWindowLongA\" ()",
    "#End If",
    "Private Sub Form_Load()",
    "    Object = 1",
    "    Begin VB.Label lblNot",
    "End Sub",
});

TEST(ModuleUses, FormGivesItsComponentsControlsAndDeclaresOnce) {
  const ModuleTally tally = Count(kForm);
  const ModuleUses& uses = tally.uses;
  // The first reference splits into class id, version and file name, and the "0" after the second
  // "#" is dropped. The second names a project, so it has only a path, with the leading "*\A"
  // removed.
  EXPECT_EQ(uses.objects, (std::vector<ObjectReference>{
                              {"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}", "2.0", "MSCOMCTL.OCX"},
                              {"", "", "..\\Controls\\Controls.vbp"}}));
  // Classes are listed in the order they first appear, nested ones included, and each appears once
  // with its number of Begin lines. The two cmdGo buttons of the control array therefore give one
  // entry with 2, and the menu with its item gives VB.Menu 2.
  EXPECT_EQ(uses.controls, (std::vector<ControlCount>{{"VB.Form", 1},
                                                      {"VB.Frame", 1},
                                                      {"VB.CommandButton", 2},
                                                      {"MSComctlLib.ListView", 1},
                                                      {"VB.Menu", 2}}));
  // Library names are brought to one form, so "kernel32" and "KERNEL32.DLL" both become
  // "kernel32.dll". MessageBox has its alias on a continuation line, which shows that the lines
  // are joined before parsing. Both branches of the #If are noted, as no condition is evaluated,
  // so GetWindowLongPtr& appears twice with different aliases.
  EXPECT_EQ(uses.declares,
            (std::vector<DeclaredFunction>{{"kernel32.dll", "GetTickCount", std::nullopt},
                                           {"kernel32.dll", "Sleep", std::nullopt},
                                           {"user32.dll", "MessageBox", "MessageBoxA"},
                                           {"user32.dll", "GetWindowLongPtr&", "GetWindowLongPtrA"},
                                           {"user32.dll", "GetWindowLongPtr&", "GetWindowLongA"}}));
  // The counts are what they were: the continued declare is one line.
  EXPECT_EQ(tally.declares, 5);
  // These are the 24 lines from VERSION to the Attribute line: three before the form's Begin,
  // twenty from there to its closing End, and the Attribute line itself.
  EXPECT_EQ(tally.auto_generated, 24);
  EXPECT_EQ(tally.subs, 1);
  EXPECT_EQ(tally.misc, 6);
}

// The form is itself an entry among its controls, so the demo form with one button gives two
// classes. A module without a designer block must leave the control list empty rather than hold an
// entry with a count of zero.
TEST(ModuleUses, DemoModulesAndAClassUseWhatTheySay) {
  const ModuleTally module = Count(testing::ReadVbDemo(testing::kDemoStandardModule));
  EXPECT_EQ(module.uses.declares,
            (std::vector<DeclaredFunction>{{"kernel32.dll", "GetTickCount", std::nullopt}}));
  EXPECT_TRUE(module.uses.controls.empty());
  const ModuleTally form = Count(testing::ReadVbDemo(testing::kDemoForm));
  EXPECT_EQ(form.uses.controls,
            (std::vector<ControlCount>{{"VB.Form", 1}, {"VB.CommandButton", 1}}));
  // A class's header opens with a bare BEGIN, which is no control.
  EXPECT_TRUE(Count(testing::ReadVbDemo(testing::kDemoClass)).uses.empty());
}

// The word after Begin can be a class id in braces instead of a library and class name. It is kept
// whole, braces included, and nested designers are counted in the same way as nested controls.
TEST(ModuleUses, DesignerOfADataEnvironmentIsItsClassId) {
  const ModuleTally tally =
      Count(CrLf({"VERSION 5.00", "Begin {C0E45035-5775-11D0-B388-00A0C9055D8E} deMain ",
                  "   Begin {A2D7A4D4-8B56-11D0-B388-00A0C9055D8E} cmdItems ", "   End", "End",
                  "Attribute VB_Name = \"deMain\""}));
  EXPECT_EQ(tally.uses.controls,
            (std::vector<ControlCount>{{"{C0E45035-5775-11D0-B388-00A0C9055D8E}", 1},
                                       {"{A2D7A4D4-8B56-11D0-B388-00A0C9055D8E}", 1}}));
}

// One optional scope word, then Declare, then Sub or Function, a name and a Lib clause are
// required, in any letter case; without them the result is nullopt. The name keeps its type
// character, as in "C%", and an alias keeps its spelling, as in "#2". Library names are lowered
// and get ".dll" only when they have no extension, so "my.drv" stays as it is. A missing parameter
// list or a missing closing quote after the alias is tolerated.
TEST(ParseDeclare, StatementsAndWhatTheyName) {
  const struct {
    const char* statement;
    std::optional<DeclaredFunction> declared;
  } cases[] = {
      {"Declare Function A Lib \"x\" ()", DeclaredFunction{"x.dll", "A", std::nullopt}},
      {"private declare sub B lib \"Shell32.Dll\" alias \"#2\" ()",
       DeclaredFunction{"shell32.dll", "B", "#2"}},
      {"Global Declare Function C% Lib \"c:\\lib\\mylib\" ()",
       DeclaredFunction{"c:\\lib\\mylib.dll", "C%", std::nullopt}},
      {"Public Declare Function D Lib \"my.drv\" ()",
       DeclaredFunction{"my.drv", "D", std::nullopt}},
      {"Declare Function E Lib \"e\"", DeclaredFunction{"e.dll", "E", std::nullopt}},
      {"Declare Function F Lib \"f\" Alias \"G", DeclaredFunction{"f.dll", "F", "G"}},
      {"Declare Function(x)", std::nullopt},
      {"Declare Property Get P Lib \"p\" ()", std::nullopt},
      {"Declare Function H ()", std::nullopt},
      {"Declare", std::nullopt},
      {"Public Function Declare()", std::nullopt},
      {"Public Private Declare Sub I Lib \"i\" ()", std::nullopt},  // one scope word at most
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDeclare(c.statement), c.declared) << c.statement;
}

// Begin must stand as a word of its own, followed by a space or tab and a class. "BeginProperty"
// and "Beginning" therefore give an empty result, as does Begin with nothing behind it. The
// control's name is not needed: "Begin VB.UserControl" still gives its class.
TEST(ControlClassOf, BeginLinesOfADesignerBlock) {
  const struct {
    const char* line;
    const char* control_class;
  } cases[] = {
      {"Begin VB.Form frmMain", "VB.Form"},
      {"begin\tVB.Label lbl", "VB.Label"},
      {"BeginProperty Font", ""},
      {"BEGIN", ""},
      {"Begin", ""},
      {"Begin ", ""},
      {"Beginning = 1", ""},
      {"Begin VB.UserControl", "VB.UserControl"},
  };
  for (const auto& c : cases) EXPECT_EQ(ControlClassOf(c.line), c.control_class) << c.line;
}

// The values here come without the quotes that surround them in a module's Object line. Spaces
// around the file name are trimmed but those inside it stay, so "Tab Ctl.ocx" is kept whole. A
// missing file name still gives a reference, with that field empty, whereas an unclosed brace, a
// bare file name or "*\A" without a path gives nullopt. The project mark is matched without regard
// to case.
TEST(ParseObjectValue, ComponentsAndProjects) {
  const struct {
    const char* value;
    std::optional<ObjectReference> object;
  } cases[] = {
      {"{0A362340-2E5E-11D3-85BF-00105AC8B715}#1.0#0; isDigitalLibrary.ocx",
       ObjectReference{"{0A362340-2E5E-11D3-85BF-00105AC8B715}", "1.0", "isDigitalLibrary.ocx"}},
      {" {A}#2.1#0 ;  Tab Ctl.ocx ", ObjectReference{"{A}", "2.1", "Tab Ctl.ocx"}},
      {"{A}#2.1#0", ObjectReference{"{A}", "2.1", ""}},
      {"*\\A..\\Ctl\\Ctl.vbp", ObjectReference{"", "", "..\\Ctl\\Ctl.vbp"}},
      {"*\\a Ctl.vbp", ObjectReference{"", "", "Ctl.vbp"}},
      {"*\\A", std::nullopt},
      {"MSCOMCTL.OCX", std::nullopt},
      {"{unclosed#1.0#0; x.ocx", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseObjectValue(c.value), c.object) << c.value;
}

}  // namespace
}  // namespace quorvik
