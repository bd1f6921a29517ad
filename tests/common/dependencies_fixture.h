// The fixture of what projects depend on (tests/fixtures/dependencies) and
// a release of it, for the runs of the command and the pages:
//
//   vb/Deps.vbg             App, Controls, Lib, LoopA and LoopB
//   vb/App/App.vbp          two type libraries (a "#" in a description), a
//                           component, Lib by "*\A" Reference and Controls
//                           by "*\A" Object
//   vb/App/frmMain.frm      nested controls, a control array, menus, a font
//                           block; the component App lists, one it does not
//                           (COMDLG32.OCX), Controls again; a Declare
//   vb/App/modApi.bas       a continued and aliased Declare, PtrSafe, both
//                           branches of an #If, a DLL named by its path
//   vb/Controls/Gauge.ctl   a user control and the controls on it
//   vb/Lib/Lib.vbp          depends on Gone.vbp, which no run reaches
//   vb/Loop/LoopA.vbp and LoopB.vbp depend on each other: a cycle
//   cpp/All.sln             app depends on core (the solution and app's
//                           ProjectReference say so) and on a C# tool
//   cpp/app/app.vcxproj     AdditionalDependencies under conditions, a
//                           macro nothing defines
//   cpp/old/Old.sln         Format Version 8.00: its global section says
//                           legacy depends on base, as legacy's
//                           ProjectReference does
//   ws/Tools.dsw            unzip depends on zip by Project_Dep_Name
//   ws/unzip.dsp            # ADD LINK32 of each configuration
//
// The release: Lib.vbp gains a component, App.vbp loses a type library,
// modApi.bas its Sleep, frmMain.frm a button more; All.sln no longer says
// app depends on the tool, and app links comctl32.lib in Release.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/common/scoped_temp_dir.h"

namespace quorvik::testing {

inline void CopyDependencies(const ScopedTempDir& dir, const std::string& root = "dependencies") {
  std::filesystem::create_directories(dir.path(root));
  std::filesystem::copy(std::string(QUORVIK_SOURCE_DIR) + "/tests/fixtures/dependencies",
                        dir.path(root), std::filesystem::copy_options::recursive);
}

// Replaces the one place of from in a file of the copy.
inline void Edit(const ScopedTempDir& dir, const std::string& file, const std::string& from,
                 const std::string& to) {
  std::string text = dir.Read(file).value_or("");
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error(file + " holds no " + from);
  dir.Write(file, text.replace(at, from.size(), to));
}

inline void WriteDependenciesRelease(const ScopedTempDir& dir,
                                     const std::string& root = "dependencies") {
  Edit(dir, root + "/vb/Lib/Lib.vbp", "Class=clsLib",
       "Object={BDC217C8-ED16-11CD-956C-0000C04E4C0A}#1.1#0; TABCTL32.OCX\r\nClass=clsLib");
  Edit(dir, root + "/vb/App/App.vbp",
       "Reference=*\\G{420B2830-E718-11CF-893D-00A0C9054228}#1.0#0#C:\\Windows\\System32\\"
       "scrrun.dll#Scripting #1, the # runtime\r\n",
       "");
  Edit(dir, root + "/vb/App/modApi.bas",
       "Public Declare Sub Sleep Lib \"KERNEL32.DLL\" (ByVal dwMilliseconds As Long)\r\n", "");
  Edit(dir, root + "/vb/App/frmMain.frm", "   Begin MSComctlLib.ListView",
       "   Begin VB.CommandButton cmdStop \r\n   End\r\n   Begin MSComctlLib.ListView");
  Edit(dir, root + "/cpp/All.sln",
       "\t\t{D0000000-0000-0000-0000-00000000000D} = {D0000000-0000-0000-0000-00000000000D}\r\n",
       "");
  Edit(dir, root + "/cpp/app/app.vcxproj", "$(ExtraLibs);", "$(ExtraLibs);comctl32.lib;");
}

}  // namespace quorvik::testing
