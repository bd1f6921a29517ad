#include "bench/project_corpus.h"

#include <cstdio>
#include <vector>

#include "bench/c_source.h"
#include "bench/rng.h"
#include "bench/text_sink.h"
#include "bench/vb_source.h"
#include "bench/words.h"

namespace quorvik::bench {

namespace {

// "P01" for the first project.
std::string ProjectFolderName(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "P%02d", number);
  return text;
}

// The line of a .vbp that lists a module of the given kind.
std::string ProjectLine(VbKind kind, const std::string& name, const std::string& file) {
  switch (kind) {
    case VbKind::kForm:
      return "Form=" + file;
    case VbKind::kClass:
      return "Class=" + name + "; " + file;
    case VbKind::kModule:
      break;
  }
  return "Module=" + name + "; " + file;
}

void WriteVbpHead(TextSink& vbp) {
  vbp.Line("Type=Exe");
  vbp.Line(
      "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:\\WINDOWS\\System32\\"
      "stdole2.tlb#OLE Automation");
  vbp.Line("Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX");
}

void WriteVbpTail(TextSink& vbp, const std::string& title) {
  vbp.Line("Startup=\"Sub Main\"");
  vbp.Line("HelpFile=\"\"");
  vbp.Line("Title=\"" + title + "\"");
  vbp.Line("ExeName32=\"" + title + ".exe\"");
  vbp.Line("Name=\"" + title + "\"");
  vbp.Line("MajorVer=1");
  vbp.Line("CompilationType=0");
  vbp.Line("");
  vbp.Line("[MS Transaction Server]");
  vbp.Line("AutoRefresh=1");
}

// One project folder: its modules, then its .vbp; answers the .vbp's name.
std::string WriteVbProject(Rng& rng, const std::filesystem::path& folder, int modules,
                           std::int64_t lines, Corpus& sources) {
  std::filesystem::create_directories(folder);
  std::string title = Identifier(rng, false);
  std::vector<std::string> listing;
  for (int i = 0; i < modules; ++i) {
    VbModuleSpec spec;
    spec.kind = PickVbKind(rng);
    spec.name = VbModuleName(rng, spec.kind, i);
    spec.target_lines = rng.Between(lines / 2, lines + lines / 2);
    std::string file = spec.name + "." + VbExtension(spec.kind);
    TextSink sink((folder / file).string());
    WriteVbModule(rng, spec, sink);
    sink.Close();
    sources.Add((folder / file).string(), sink);
    listing.push_back(ProjectLine(spec.kind, spec.name, file));
  }
  std::string vbp_name = title + ".vbp";
  TextSink vbp((folder / vbp_name).string());
  WriteVbpHead(vbp);
  for (const std::string& line : listing) vbp.Line(line);
  WriteVbpTail(vbp, title);
  vbp.Close();
  return vbp_name;
}

void WriteDspHead(TextSink& dsp) {
  dsp.Line("# Developer Studio Project File - Name=\"App\" - Package Owner=<4>");
  dsp.Line("# Developer Studio Generated Build File");
  dsp.Line("# ** DO NOT EDIT **");
  dsp.Line("");
  dsp.Line("# TARGTYPE \"Win32 (x86) Application\" 0x0101");
  dsp.Line("");
  dsp.Line("CFG=App - Win32 Debug");
  dsp.Line("!MESSAGE This is not a valid makefile. To build this project using NMAKE,");
  dsp.Line("!IF  \"$(CFG)\" == \"App - Win32 Release\"");
  dsp.Line("# PROP Output_Dir \"Release\"");
  dsp.Line("!ENDIF ");
  dsp.Line("");
  dsp.Line("# Begin Target");
  dsp.Line("");
  dsp.Line("# Name \"App - Win32 Release\"");
  dsp.Line("# Begin Group \"Source Files\"");
  dsp.Line("");
  dsp.Line("# PROP Default_Filter \"cpp;c;cxx;rc;def;r;odl;idl;hpj;bat\"");
}

void WriteDspTail(TextSink& dsp) {
  dsp.Line("# End Group");
  dsp.Line("# Begin Group \"Resource Files\"");
  dsp.Line("# Begin Source File");
  dsp.Line("");
  dsp.Line("SOURCE=.\\App.rc");
  dsp.Line("# End Source File");
  dsp.Line("# End Group");
  dsp.Line("# End Target");
  dsp.Line("# End Project");
}

}  // namespace

ProjectCorpus GenerateVbGroup(const std::filesystem::path& folder, int projects, int modules,
                              std::int64_t lines, std::uint64_t seed) {
  Rng rng(seed);
  ProjectCorpus group;
  std::filesystem::create_directories(folder);
  std::vector<std::string> entries;
  for (int p = 1; p <= projects; ++p) {
    std::string sub = ProjectFolderName(p);
    std::string vbp = WriteVbProject(rng, folder / sub, modules, lines, group.sources);
    entries.push_back((p == 1 ? "StartupProject=" : "Project=") + sub + "\\" + vbp);
  }
  group.project_file = (folder / "Group.vbg").string();
  TextSink vbg(group.project_file);
  vbg.Line("VBGROUP 5.0");
  for (const std::string& entry : entries) vbg.Line(entry);
  vbg.Close();
  return group;
}

ProjectCorpus GenerateDsp(const std::filesystem::path& folder, int files, std::int64_t lines,
                          std::uint64_t seed) {
  Rng rng(seed);
  ProjectCorpus project;
  std::filesystem::create_directories(folder);
  project.project_file = (folder / "App.dsp").string();
  TextSink dsp(project.project_file);
  WriteDspHead(dsp);
  for (int i = 0; i < files; ++i) {
    CSourceSpec spec;
    spec.kind = PickCKind(rng);
    spec.name = Identifier(rng, true) + std::to_string(i);
    spec.target_lines = rng.Between(lines / 2, lines + lines / 2);
    std::string file = spec.name + "." + CExtension(spec.kind);
    TextSink sink((folder / file).string());
    WriteCSource(rng, spec, sink);
    sink.Close();
    project.sources.Add((folder / file).string(), sink);
    dsp.Line("# Begin Source File");
    dsp.Line("");
    dsp.Line("SOURCE=.\\" + file);
    dsp.Line("# End Source File");
  }
  WriteDspTail(dsp);
  dsp.Close();
  return project;
}

}  // namespace quorvik::bench
