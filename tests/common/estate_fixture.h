// A small estate of the kind the runner is made for, written below a test's
// folder, with counts small enough to check by hand:
//
//   estate/vb/Suite.vbg        group: App, Lib and Gone (Gone is missing)
//   estate/vb/App/App.vbp      frmMain.frm, the shared modShared.bas and the
//                              missing modGone.bas
//   estate/vb/Lib/Lib.vbp      clsItem.cls, modShared.bas and a module whose
//                              name is Windows-1252 ("mod\xe9t\xe9.bas")
//   estate/vb/old/Legacy.mak   a Visual Basic make file: LEGACY.BAS, which
//                              is legacy.bas on disk
//   estate/shared/modShared.bas
//   estate/c/Tools.dsw         workspace: core (quoted) and util (not)
//   estate/c/core/core.dsp     core.c, core.h
//   estate/c/util/util.dsp     util.c and the shared ..\core\core.h
//   estate/c/build/tool.mak    an NMAKE file: ..\core\core.c, tool.cpp
//   estate/dead/unused.bas     orphans: no project lists them
//   estate/dead/stale.c
//
// App.vbp, Lib.vbp, core.dsp and util.dsp are found by the walk and listed
// by the group or the workspace too: they are reported inside it only.
#pragma once

#include <string>

#include "tests/common/fake_platform.h"
#include "tests/common/scoped_temp_dir.h"

namespace quorvik::testing {

inline const std::string kAccentedModule = "mod\xe9t\xe9.bas";

inline void WriteEstate(const ScopedTempDir& dir, const std::string& root = "estate") {
  auto write = [&](const std::string& path, std::initializer_list<std::string_view> lines) {
    dir.Write(root + "/" + path, CrLf(lines));
  };
  write("vb/Suite.vbg", {"VBGROUP 5.0", "StartupProject=App\\App.vbp", "Project=Lib\\Lib.vbp",
                         "Project=Gone\\Gone.vbp"});
  write("vb/App/App.vbp",
        {"Type=Exe", "Form=frmMain.frm", "Module=modShared; ..\\..\\shared\\modShared.bas",
         "Module=modGone; modGone.bas", "Name=\"App\""});
  write(
      "vb/App/frmMain.frm",
      {"VERSION 5.00", "Begin VB.Form frmMain", "   Caption = \"Main\"", "End",
       "Attribute VB_Name = \"frmMain\"", "Attribute VB_Creatable = False", "Option Explicit", "",
       "' Shows the main window", "Private Sub Form_Load()", "    Caption = \"Ready\"", "End Sub"});
  write("shared/modShared.bas",
        {"Attribute VB_Name = \"modShared\"", "Option Explicit", "Public Const LIMIT = 10", "",
         "Public Function Twice(ByVal n As Long) As Long", "    Twice = n * 2", "End Function"});
  write("vb/Lib/Lib.vbp", {"Type=OleDll", "Class=clsItem; clsItem.cls",
                           "Module=modShared; ..\\..\\shared\\modShared.bas",
                           "Module=modT; " + kAccentedModule, "Name=\"Lib\""});
  write(
      "vb/Lib/clsItem.cls",
      {"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
       "Attribute VB_Name = \"clsItem\"", "Attribute VB_Exposed = False", "Private mValue As Long",
       "", "Public Property Get Value() As Long", "    Value = mValue", "End Property", "",
       "Public Property Let Value(ByVal v As Long)", "    mValue = v", "End Property"});
  write("vb/Lib/" + kAccentedModule,
        {"Attribute VB_Name = \"modT\"",
         "Private Declare Function GetTickCount Lib \"kernel32\" () As Long", "Private Type Pair",
         "    A As Long", "End Type", "Sub Tick()", "    Debug.Print GetTickCount", "End Sub"});
  write("vb/old/Legacy.mak",
        {"LEGACY.BAS", "Grid.ocx", "ProjWinSize=152,402,248,215", "Title=\"Legacy\""});
  write("vb/old/legacy.bas", {"' Old module", "Sub Main()", "    MsgBox \"Hi\"", "End Sub"});
  write("c/Tools.dsw",
        {"Microsoft Developer Studio Workspace File, Format Version 6.00",
         "# WARNING: DO NOT EDIT OR DELETE THIS WORKSPACE FILE!", "", std::string(79, '#'), "",
         "Project: \"core\"=\".\\core\\core.dsp\" - Package Owner=<4>", "", "Package=<5>", "{{{",
         "}}}", "", std::string(79, '#'), "", "Project: util=util\\util.dsp - Package Owner=<4>",
         "", "Global:"});
  write("c/core/core.dsp",
        {"# Microsoft Developer Studio Project File - Name=\"core\" - Package Owner=<4>",
         "!IF  \"$(CFG)\" == \"core - Win32 Release\"", "!ENDIF", "# Begin Source File", "",
         "SOURCE=.\\core.c", "# End Source File", "# Begin Source File", "", "SOURCE=.\\core.h",
         "# End Source File", "SOURCE=.\\core.rc"});
  write("c/core/core.c", {"/* core.c: the core */", "#include \"core.h\"", "",
                          "int core_value(void)", "{", "    return 42;", "}"});
  write("c/core/core.h", {"// core.h", "int core_value(void);"});
  write("c/util/util.dsp", {"# Microsoft Developer Studio Project File - Name=\"util\"",
                            "SOURCE=.\\util.c", "SOURCE=..\\core\\core.h"});
  write("c/util/util.c", {"#include \"util.h\"", "int util_twice(int n) { return n * 2; }"});
  write("c/build/tool.mak",
        {"# Microsoft Developer Studio Generated NMAKE File", "!IF \"$(CFG)\" == \"\"",
         "CFG=tool - Win32 Debug", "!ENDIF", "ALL : \"$(OUTDIR)\\tool.exe\"",
         "SOURCE=..\\core\\core.c", "SOURCE=tool.cpp"});
  write("c/build/tool.cpp", {"// tool.cpp", "#include <cstdio>", "", "int main()", "{",
                             "    std::puts(\"tool\");", "    return 0;", "}"});
  write("dead/unused.bas", {"Attribute VB_Name = \"unused\"", "Sub Unused()", "End Sub"});
  write("dead/stale.c", {"int stale;"});
}

}  // namespace quorvik::testing
