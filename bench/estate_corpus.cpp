/*
 * Writes a reproducible tree of old Microsoft projects to disk and records, while writing, what a
 * correct count of it must find. GenerateEstate first writes the shared modules, because the
 * project writers draw from those pools, then the projects, and last the group, workspace and
 * solution files, whose lines it has gathered in a map along the way. One Generator carries the
 * random stream and the growing result through all of this. Each source file is registered once
 * when written, but tallied again for every project entry that names it. The order of the random
 * draws is part of the result: a draw added or moved changes everything generated after it.
 */
#include "bench/estate_corpus.h"

#include <cstdio>
#include <map>

#include "bench/c_source.h"
#include "bench/rng.h"
#include "bench/text_sink.h"
#include "bench/vb_source.h"
#include "bench/words.h"

namespace quorvik::bench {

namespace {

// Only full sets of this size get a list file. With 20 projects, 0 to 15 fill two groups and 16 to
// 19 stand alone.
constexpr int kPerGroup = 8;

// Pads to two digits, so 3 gives "area03", while 123 keeps all its digits as "area123". A stem and
// number longer than 31 characters together would be cut off.
std::string Numbered(const char* stem, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%02d", stem, number);
  return text;
}

// State shared by all the writers. A file has to pass through Add before Counted can look up its
// lines, and both shared pools must be filled before a project writer draws from them.
struct Generator {
  Rng rng;
  EstateCorpus estate;
  std::map<std::string, std::int64_t> lines_of;  // native path -> lines
  std::vector<std::string> shared_vb;            // native paths
  std::vector<std::string> shared_c;

  // The line count comes from the sink that wrote the file, not from reading it back. If the same
  // path is written twice, the later count replaces the earlier one in lines_of.
  void Add(const std::filesystem::path& path, const TextSink& sink) {
    estate.files.Add(path.string(), sink);
    lines_of[path.string()] = sink.lines();
  }

  // Called once per project entry, so repeats are intended: a 100-line shared module listed by
  // three projects adds three paths and 300 lines. The at() call throws for a path that was never
  // added, rather than quietly counting it as zero lines.
  void Counted(const std::string& path, bool visual_basic) {
    (visual_basic ? estate.counted_vb : estate.counted_c).push_back(path);
    estate.counted_lines += lines_of.at(path);
  }

  // Hands the module's name and kind back through the last two parameters, because a .vbp entry
  // needs both and the path alone does not give them. The path must be kept exactly as returned,
  // since its string is the key in lines_of.
  std::filesystem::path VbModule(const std::filesystem::path& folder, int index, std::int64_t lines,
                                 std::string& name, VbKind& kind) {
    VbModuleSpec spec;
    spec.kind = kind = PickVbKind(rng);
    spec.name = name = VbModuleName(rng, spec.kind, index);
    // Spreads the target over half to one and a half times the requested size: 300 lines gives a
    // target from 150 to 450. The lines actually written are taken from the sink afterwards.
    spec.target_lines = rng.Between(lines / 2, lines + lines / 2);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (spec.name + "." + VbExtension(spec.kind));
    TextSink sink(path.string());
    WriteVbModule(rng, spec, sink);
    sink.Close();
    Add(path, sink);
    return path;
  }

  // The C counterpart of VbModule. It returns only the path, since the C project formats written
  // here list a source by path without a module name or kind.
  std::filesystem::path CSource(const std::filesystem::path& folder, int index,
                                std::int64_t lines) {
    CSourceSpec spec;
    spec.kind = PickCKind(rng);
    // The index is appended to the random identifier, which helps to keep names apart within a
    // folder; the shared sources use indexes from 900 up.
    spec.name = Identifier(rng, true) + std::to_string(index);
    spec.target_lines = rng.Between(lines / 2, lines + lines / 2);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (spec.name + "." + CExtension(spec.kind));
    TextSink sink(path.string());
    WriteCSource(rng, spec, sink);
    sink.Close();
    Add(path, sink);
    return path;
  }

  // A .vbp with its modules, half of them in a subfolder, and two shared
  // modules reached with "..".
  std::string VbProject(const std::filesystem::path& folder, const std::string& up,
                        const EstateSizes& sizes) {
    // The folder has to exist already here, because the project file is opened in it before the
    // first module is written.
    std::filesystem::create_directories(folder);
    const std::string title = Identifier(rng, false);
    const std::string file = title + ".vbp";
    TextSink vbp((folder / file).string());
    vbp.Line("Type=Exe");
    for (int i = 0; i < sizes.modules; ++i) {
      // Odd indexes go into the subfolder: with five modules, 1 and 3 land in "forms" and 0, 2 and
      // 4 beside the project file.
      const bool nested = i % 2 == 1;
      std::string name;
      VbKind kind;
      const std::filesystem::path path =
          VbModule(nested ? folder / "forms" : folder, i, sizes.module_lines, name, kind);
      // Entries use backslashes whatever the host's separator is, as these are Windows project
      // files. The native path is kept separately for Counted.
      const std::string entry = (nested ? "forms\\" : "") + path.filename().string();
      vbp.Line(kind == VbKind::kForm ? "Form=" + entry : "Module=" + name + "; " + entry);
      Counted(path.string(), true);
    }
    // The two draws are independent and may pick the same shared module. It is then listed twice
    // and tallied twice, which keeps the tally in step with the entries. The pool must not be
    // empty.
    for (int i = 0; i < 2; ++i) {
      const std::string& shared = shared_vb[rng.Below(shared_vb.size())];
      // The prefix in "up" climbs from the project's folder to the estate's root, so it must match
      // the depth at which the caller placed the project.
      vbp.Line("Module=modShared" + std::to_string(i) + "; " + up + "shared\\vb\\" +
               std::filesystem::path(shared).filename().string());
      Counted(shared, true);
    }
    vbp.Line("Name=\"" + title + "\"");
    vbp.Line("");
    vbp.Close();
    ++estate.project_files;
    return file;
  }

  // A .vcxproj (ClCompile and ClInclude items, a ";" list, a property of
  // its own) or a .vcproj (filters), with its sources and two shared ones.
  std::string VsProject(const std::filesystem::path& folder, const std::string& up,
                        const EstateSizes& sizes, bool xml_2010) {
    std::filesystem::create_directories(folder);
    const std::string title = Identifier(rng, false);
    const std::string file = title + (xml_2010 ? ".vcxproj" : ".vcproj");
    // Entries are gathered before the project file is opened, because the .vcxproj form writes
    // them in pairs while the .vcproj form writes them singly.
    std::vector<std::string> entries;
    for (int i = 0; i < sizes.modules; ++i) {
      const std::filesystem::path path = CSource(folder / "src", i, sizes.module_lines);
      entries.push_back("src\\" + path.filename().string());
      Counted(path.string(), false);
    }
    // Two shared sources, not the same twice: a Visual Studio project
    // lists a file once however often it is named.
    const std::size_t first = rng.Below(shared_c.size());
    // Steps forward by 1 to size - 1 places, so it can never land on the first again. With five
    // shared sources and first = 3, the draw of 0 to 3 gives 4, 0, 1 or 2. This needs at least two
    // shared sources.
    const std::size_t second = (first + 1 + rng.Below(shared_c.size() - 1)) % shared_c.size();
    for (std::size_t index : {first, second}) {
      const std::string& shared = shared_c[index];
      entries.push_back(up + "shared\\c\\" + std::filesystem::path(shared).filename().string());
      Counted(shared, false);
    }
    TextSink project((folder / file).string());
    if (xml_2010) {
      project.Line("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
      project.Line(
          "<Project DefaultTargets=\"Build\" "
          "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">");
      // These items name build configurations, not files, so nothing here is passed to Counted.
      project.Line("  <ItemGroup Label=\"ProjectConfigurations\">");
      project.Line("    <ProjectConfiguration Include=\"Debug|Win32\"/>");
      project.Line("    <ProjectConfiguration Include=\"Release|Win32\"/>");
      project.Line("  </ItemGroup>");
      project.Line("  <PropertyGroup><Shared>" + up + "shared</Shared></PropertyGroup>");
      project.Line("  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.props\"/>");
      project.Line("  <ItemGroup>");
      // Takes the entries two at a time. Five modules and two shared sources make seven entries:
      // three pairs here, and the last one alone as the ClInclude below. An even number leaves no
      // ClInclude.
      for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
        project.Line("    <ClCompile Include=\"" + entries[i] + ";" + entries[i + 1] + "\"/>");
      }
      if (entries.size() % 2 == 1)
        project.Line("    <ClInclude Include=\"" + entries.back() + "\"/>");
      project.Line("  </ItemGroup>");
      project.Line("</Project>");
    } else {
      project.Line("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>");
      project.Line("<VisualStudioProject ProjectType=\"Visual C++\" Version=\"8.00\" Name=\"" +
                   title + "\">");
      project.Line(
          "<Configurations><Configuration Name=\"Debug|Win32\"/>"
          "<Configuration Name=\"Release|Win32\"/></Configurations>");
      project.Line("<Files><Filter Name=\"Source Files\">");
      for (const std::string& entry : entries)
        project.Line("<File RelativePath=\"" + entry + "\"/>");
      project.Line("</Filter></Files></VisualStudioProject>");
    }
    project.Close();
    ++estate.project_files;
    return file;
  }

  // Each source is written before the line that names it, and the .dsp stays open meanwhile. As in
  // VbProject, the two shared picks may coincide and are then both tallied.
  std::string CProject(const std::filesystem::path& folder, const std::string& up,
                       const EstateSizes& sizes) {
    std::filesystem::create_directories(folder);
    const std::string file = Identifier(rng, false) + ".dsp";
    TextSink dsp((folder / file).string());
    dsp.Line("# Microsoft Developer Studio Project File - Package Owner=<4>");
    dsp.Line("!IF  \"$(CFG)\" == \"Win32 Release\"");
    dsp.Line("!ENDIF");
    for (int i = 0; i < sizes.modules; ++i) {
      const std::filesystem::path path = CSource(folder / "src", i, sizes.module_lines);
      dsp.Line("# Begin Source File");
      dsp.Line("SOURCE=.\\src\\" + path.filename().string());
      dsp.Line("# End Source File");
      Counted(path.string(), false);
    }
    for (int i = 0; i < 2; ++i) {
      const std::string& shared = shared_c[rng.Below(shared_c.size())];
      dsp.Line("SOURCE=" + up + "shared\\c\\" + std::filesystem::path(shared).filename().string());
      Counted(shared, false);
    }
    dsp.Close();
    ++estate.project_files;
    return file;
  }
};

}  // namespace

// Each project contributes its own modules plus two shared entries, so counted_vb ends with
// vb_projects * (modules + 2) paths, and counted_c likewise for the C and Visual Studio projects
// together. The same seed and sizes repeat the same sequence of draws.
EstateCorpus GenerateEstate(const std::filesystem::path& folder, const EstateSizes& sizes,
                            std::uint64_t seed) {
  Generator g{Rng(seed), {}, {}, {}, {}};
  g.estate.folder = folder.string();
  for (int i = 0; i < sizes.shared; ++i) {
    std::string name;
    VbKind kind;
    // Indexes from 900 keep the numbering of shared modules apart from that of project modules,
    // which starts at 0. The name and kind handed back are not needed here.
    g.shared_vb.push_back(
        g.VbModule(folder / "shared" / "vb", 900 + i, sizes.module_lines, name, kind).string());
    g.shared_c.push_back(g.CSource(folder / "shared" / "c", 900 + i, sizes.module_lines).string());
  }
  // Eight projects to a group or workspace, each in a folder of its own
  // below the list file's folder; the rest stand alone, deeper down.
  std::map<std::string, std::vector<std::string>> lists;  // list file -> its lines
  for (int p = 0; p < sizes.vb_projects; ++p) {
    const int group = p / kPerGroup;
    // The integer division gives the number of full groups. For 20 projects it is 2, so project
    // 16, in group 2, takes the other branch.
    if (group < sizes.vb_projects / kPerGroup) {
      const std::filesystem::path group_folder = folder / "groups" / Numbered("area", group);
      const std::string sub = Numbered("app", p % kPerGroup);
      // The three steps up undo groups, areaNN and appNN. A different nesting needs a different
      // prefix, or the shared entries point nowhere.
      const std::string vbp = g.VbProject(group_folder / sub, "..\\..\\..\\", sizes);
      std::vector<std::string>& lines =
          lists[(group_folder / (Numbered("Suite", group) + ".vbg")).string()];
      // The map creates an empty list the first time a group is met, so the header goes in once,
      // ahead of that group's first project.
      if (lines.empty()) lines.push_back("VBGROUP 5.0");
      lines.push_back("Project=" + sub + "\\" + vbp);
    } else {
      g.VbProject(folder / "apps" / "old" / Numbered("tool", p), "..\\..\\..\\", sizes);
    }
  }
  for (int p = 0; p < sizes.c_projects; ++p) {
    const int workspace = p / kPerGroup;
    if (workspace < sizes.c_projects / kPerGroup) {
      const std::filesystem::path ws_folder = folder / "native" / Numbered("ws", workspace);
      const std::string sub = Numbered("lib", p % kPerGroup);
      const std::string dsp = g.CProject(ws_folder / sub, "..\\..\\..\\", sizes);
      std::vector<std::string>& lines =
          lists[(ws_folder / (Numbered("Build", workspace) + ".dsw")).string()];
      if (lines.empty()) {
        lines.push_back("Microsoft Developer Studio Workspace File, Format Version 6.00");
      }
      lines.push_back("");
      lines.push_back("Project: \"" + sub + "\"=\".\\" + sub + "\\" + dsp +
                      "\" - Package Owner=<4>");
    } else {
      // Only two steps up, because utilities and cmdNN lie one level less deep than the other
      // project folders.
      g.CProject(folder / "utilities" / Numbered("cmd", p), "..\\..\\", sizes);
    }
  }
  // Solutions of eight Visual Studio projects, the rest on their own.
  const std::string cpp = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";
  for (int p = 0; p < sizes.vs_projects; ++p) {
    const int solution = p / kPerGroup;
    // Alternates by project number, so a full solution holds four .vcxproj and four .vcproj files.
    const bool xml_2010 = p % 2 == 0;
    if (solution < sizes.vs_projects / kPerGroup) {
      const std::filesystem::path sln_folder = folder / "studio" / Numbered("sln", solution);
      const std::string sub = Numbered("proj", p % kPerGroup);
      const std::string project = g.VsProject(sln_folder / sub, "..\\..\\..\\", sizes, xml_2010);
      std::vector<std::string>& lines =
          lists[(sln_folder / (Numbered("Suite", solution) + ".sln")).string()];
      if (lines.empty()) {
        lines.push_back("Microsoft Visual Studio Solution File, Format Version 12.00");
      }
      // The first identifier is the project type, the same for every entry; the last is just the
      // project's number in braces, which keeps the entries distinct.
      lines.push_back("Project(\"" + cpp + "\") = \"" + sub + "\", \"" + sub + "\\" + project +
                      "\", \"{" + std::to_string(p) + "}\"");
      lines.push_back("EndProject");
    } else {
      g.VsProject(folder / "studio" / "alone" / Numbered("p", p), "..\\..\\..\\", sizes, xml_2010);
    }
  }
  // Written last, when each list has all its projects. They count as project files too: 20 Visual
  // Basic projects give 20 .vbp files and 2 groups, 22 in all.
  for (const auto& [file, lines] : lists) {
    TextSink list(file);
    for (const std::string& line : lines) list.Line(line);
    list.Close();
    ++g.estate.project_files;
  }
  // A member of a local object is not moved implicitly on return, so without std::move the long
  // path lists would be copied.
  return std::move(g.estate);
}

}  // namespace quorvik::bench
