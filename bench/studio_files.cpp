/*
 * Turns StudioProject records into the text of solutions and C++ project files, line by line
 * through a TextSink. WriteSolution writes the project entries before the Global part that maps
 * their configurations, and WriteStudioProject picks the .vcxproj or .vcproj layout by xml_2010.
 * Both sides rely on kConfigurations and Builds, so a solution maps a project only to
 * configurations its project file declares. Names and paths go into the XML and the solution as
 * they stand, so they must hold no quotes or markup characters. The order of the projects matters,
 * because the first becomes a dependency of the others.
 */
#include "bench/studio_files.h"

#include <cstdio>
#include <string_view>

#include "bench/text_sink.h"

namespace quorvik::bench {

namespace {

// On a Project line the GUID in front gives the type of the entry; the project's own GUID comes
// last.
constexpr std::string_view kCppProject = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";
constexpr std::string_view kSolutionFolder = "{2150E333-8FDC-42A3-9474-1A3956D46DE8}";
// The solution's configurations; a .vcxproj has them all, a .vcproj only
// those of Win32, which the solution maps the x64 ones to without building.
constexpr std::string_view kConfigurations[] = {"Debug|Win32", "Release|Win32", "Debug|x64",
                                                "Release|x64"};

// The match is exact and case-sensitive: any other ending, .hpp included, counts as a source to
// compile.
bool IsHeader(const std::string& file) { return file.ends_with(".h"); }

bool Builds(const StudioProject& project, std::string_view configuration) {
  return project.xml_2010 || configuration.ends_with("|Win32");
}

// Gives a configuration the project file really has. For a .vcproj, "Release|x64" is cut at the
// bar to "Release" and becomes "Release|Win32"; for a .vcxproj it comes back unchanged.
std::string Mapped(const StudioProject& project, std::string_view configuration) {
  if (Builds(project, configuration)) return std::string(configuration);
  return std::string(configuration.substr(0, configuration.find('|'))) + "|Win32";
}

void ProjectLines(TextSink& sln, const std::vector<StudioProject>& projects) {
  for (std::size_t p = 0; p < projects.size(); ++p) {
    const StudioProject& project = projects[p];
    sln.Line("Project(\"" + std::string(kCppProject) + "\") = \"" + project.name + "\", \"" +
             project.entry + "\", \"" + project.guid + "\"");
    // The first project is a library the others depend on.
    if (p > 0) {
      // A dependency is written as the same GUID on both sides of the equals sign. With three
      // projects, the second and the third each get a section naming the first, and a single
      // project gets none.
      sln.Line("\t", "ProjectSection(ProjectDependencies) = postProject");
      sln.Line("\t\t", projects[0].guid + " = " + projects[0].guid);
      sln.Line("\t", "EndProjectSection");
    }
    sln.Line("EndProject");
  }
}

// Declares the solution's configurations first, then ties each project to them by GUID. The GUIDs
// must therefore equal the ones ProjectLines wrote for the same projects.
void ConfigurationLines(TextSink& sln, const std::vector<StudioProject>& projects) {
  sln.Line("\t", "GlobalSection(SolutionConfigurationPlatforms) = preSolution");
  for (std::string_view configuration : kConfigurations) {
    sln.Line("\t\t", std::string(configuration) + " = " + std::string(configuration));
  }
  sln.Line("\t", "EndGlobalSection");
  sln.Line("\t", "GlobalSection(ProjectConfigurationPlatforms) = postSolution");
  for (const StudioProject& project : projects) {
    for (std::string_view configuration : kConfigurations) {
      const std::string key = project.guid + "." + std::string(configuration);
      sln.Line("\t\t", key + ".ActiveCfg = " + Mapped(project, configuration));
      // ActiveCfg selects a configuration and Build.0 marks it for building. A .vcxproj gets both
      // for all four, eight lines in total; a .vcproj gets four ActiveCfg lines but only two
      // Build.0 lines, as its x64 mappings are not built.
      if (Builds(project, configuration)) {
        sln.Line("\t\t", key + ".Build.0 = " + Mapped(project, configuration));
      }
    }
  }
  sln.Line("\t", "EndGlobalSection");
}

void VcxprojLines(TextSink& out, const StudioProject& project) {
  out.Line("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  out.Line(
      "<Project DefaultTargets=\"Build\" ToolsVersion=\"14.0\" "
      "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">");
  out.Line("  <ItemGroup Label=\"ProjectConfigurations\">");
  for (std::string_view configuration : kConfigurations) {
    // Splits at the bar, so "Debug|x64" gives the configuration "Debug" and the platform "x64".
    const std::size_t bar = configuration.find('|');
    out.Line("    <ProjectConfiguration Include=\"" + std::string(configuration) + "\">");
    out.Line("      <Configuration>" + std::string(configuration.substr(0, bar)) +
             "</Configuration>");
    out.Line("      <Platform>" + std::string(configuration.substr(bar + 1)) + "</Platform>");
    out.Line("    </ProjectConfiguration>");
  }
  out.Line("  </ItemGroup>");
  out.Line("  <PropertyGroup Label=\"Globals\">");
  out.Line("    <ProjectGuid>" + project.guid + "</ProjectGuid>");
  out.Line("    <Keyword>Win32Proj</Keyword>");
  out.Line("    <RootNamespace>" + project.name + "</RootNamespace>");
  out.Line("  </PropertyGroup>");
  // MSBuild evaluates a project from top to bottom, so the order of the imports counts: the
  // default properties come first, then the project's ConfigurationType, then Microsoft.Cpp.props,
  // which reads it. The targets come last, once the properties and items are set.
  out.Line("  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.Default.props\" />");
  out.Line(
      "  <PropertyGroup Condition=\"'$(Configuration)|$(Platform)'=='Debug|Win32'\" "
      "Label=\"Configuration\">");
  out.Line("    <ConfigurationType>StaticLibrary</ConfigurationType>");
  out.Line("    <UseDebugLibraries>true</UseDebugLibraries>");
  out.Line("  </PropertyGroup>");
  out.Line("  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.props\" />");
  out.Line("  <ItemDefinitionGroup>");
  out.Line("    <ClCompile>");
  // The %(PreprocessorDefinitions) at the end keeps the definitions inherited from the imported
  // property sheets; without it WIN32 would replace them.
  out.Line(
      "      <PreprocessorDefinitions>WIN32;%(PreprocessorDefinitions)</PreprocessorDefinitions>");
  out.Line("    </ClCompile>");
  out.Line("  </ItemDefinitionGroup>");
  // Goes through the files twice, sources first and headers second, keeping the listed order
  // within each group. A group with no files is still written, as an empty element.
  for (const bool headers : {false, true}) {
    out.Line("  <ItemGroup>");
    for (const std::string& file : project.files) {
      if (IsHeader(file) != headers) continue;
      out.Line(std::string("    <") + (headers ? "ClInclude" : "ClCompile") + " Include=\"" + file +
               "\" />");
    }
    out.Line("  </ItemGroup>");
  }
  out.Line("  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.targets\" />");
  out.Line("</Project>");
}

// Assigns each file to a display folder. The Include text has to equal the one in the .vcxproj for
// the two to be matched, so both write the entry from project.files unchanged. One pass is enough
// here, since sources and headers may share an item group.
void FiltersLines(TextSink& out, const StudioProject& project) {
  out.Line("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  out.Line(
      "<Project ToolsVersion=\"4.0\" "
      "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">");
  out.Line("  <ItemGroup>");
  for (const std::string& file : project.files) {
    const char* item = IsHeader(file) ? "ClInclude" : "ClCompile";
    out.Line(std::string("    <") + item + " Include=\"" + file + "\">");
    out.Line(std::string("      <Filter>") + (IsHeader(file) ? "Header Files" : "Source Files") +
             "</Filter>");
    out.Line(std::string("    </") + item + ">");
  }
  out.Line("  </ItemGroup>");
  out.Line("</Project>");
}

void VcprojLines(TextSink& out, const StudioProject& project) {
  out.Line("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>");
  out.Line("<VisualStudioProject");
  out.Line("\t", "ProjectType=\"Visual C++\"");
  out.Line("\t", "Version=\"9.00\"");
  out.Line("\t", "Name=\"" + project.name + "\"");
  out.Line("\t", "ProjectGUID=\"" + project.guid + "\"");
  out.Line("\t", "Keyword=\"Win32Proj\"");
  out.Line("\t", ">");
  out.Line("\t", "<Platforms>");
  out.Line("\t\t", "<Platform Name=\"Win32\" />");
  out.Line("\t", "</Platforms>");
  out.Line("\t", "<Configurations>");
  // Builds drops the x64 configurations of a .vcproj, which leaves Debug and Release for Win32, in
  // step with the single platform declared above.
  for (std::string_view configuration : kConfigurations) {
    if (!Builds(project, configuration)) continue;
    out.Line("\t\t", "<Configuration Name=\"" + std::string(configuration) +
                         "\" ConfigurationType=\"4\" CharacterSet=\"1\">");
    out.Line("\t\t\t", "<Tool Name=\"VCCLCompilerTool\" PreprocessorDefinitions=\"WIN32\" />");
    out.Line("\t\t", "</Configuration>");
  }
  out.Line("\t", "</Configurations>");
  out.Line("\t", "<Files>");
  // Here the grouping is by nesting: each file sits inside its Filter element, so no separate
  // filters file is needed.
  for (const bool headers : {false, true}) {
    out.Line("\t\t", std::string("<Filter Name=\"") + (headers ? "Header" : "Source") +
                         " Files\" Filter=\"" + (headers ? "h;hpp" : "cpp;c;cxx") + "\">");
    for (const std::string& file : project.files) {
      if (IsHeader(file) != headers) continue;
      out.Line("\t\t\t", "<File RelativePath=\"" + file + "\">");
      out.Line("\t\t\t", "</File>");
    }
    out.Line("\t\t", "</Filter>");
  }
  out.Line("\t", "</Files>");
  out.Line("\t", "<Globals>");
  out.Line("\t", "</Globals>");
  out.Line("</VisualStudioProject>");
}

}  // namespace

// A random one, as the environment makes them: version 4, variant 10.
std::string NewGuid(Rng& rng) {
  // The third group is the low 16 bits of high; its top digit is cleared and set to 4, so ABCD
  // becomes 4BCD.
  const std::uint64_t high = (rng.Next() & ~0xF000ULL) | 0x4000ULL;
  // The fourth group is the top 16 bits of low; its two highest bits become 10, so FFFF turns into
  // BFFF and the group begins with 8, 9, A or B.
  const std::uint64_t low = (rng.Next() & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
  // The text takes 32 digits, 4 hyphens and 2 braces, 38 characters, plus the terminating null.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%04X-%012llX}",
                static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                static_cast<unsigned>(high & 0xFFFF), static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
  return text;
}

// The generator is drawn from only when items_folder is set, for the folder's GUID, so that choice
// shifts every later draw from the same rng.
void WriteSolution(const std::string& path, const std::vector<StudioProject>& projects,
                   bool items_folder, Rng& rng) {
  TextSink sln(path);
  // A byte order mark on a line of its own, as the development environment
  // writes it.
  sln.Line("\xEF\xBB\xBF");
  sln.Line("Microsoft Visual Studio Solution File, Format Version 12.00");
  sln.Line("# Visual Studio 14");
  sln.Line("VisualStudioVersion = 14.0.25420.1");
  sln.Line("MinimumVisualStudioVersion = 10.0.40219.1");
  ProjectLines(sln, projects);
  if (items_folder) {
    // A solution folder has no project file, so its name stands in the path's place too. It is not
    // in projects and so gets no configuration lines.
    sln.Line("Project(\"" + std::string(kSolutionFolder) +
             "\") = \"Solution Items\", \"Solution Items\", \"" + NewGuid(rng) + "\"");
    sln.Line("\t", "ProjectSection(SolutionItems) = preProject");
    sln.Line("\t\t", "ReadMe.txt = ReadMe.txt");
    sln.Line("\t", "EndProjectSection");
    sln.Line("EndProject");
  }
  sln.Line("Global");
  ConfigurationLines(sln, projects);
  sln.Line("\t", "GlobalSection(SolutionProperties) = preSolution");
  sln.Line("\t\t", "HideSolutionNode = FALSE");
  sln.Line("\t", "EndGlobalSection");
  sln.Line("EndGlobal");
  // Close throws when writing failed, so a solution cut short is reported to the caller here.
  sln.Close();
}

// The caller must give path the extension that fits xml_2010, as it is not checked here. The
// filters file takes the full name with a suffix: Core.vcxproj gets Core.vcxproj.filters.
void WriteStudioProject(const std::string& path, const StudioProject& project) {
  TextSink out(path);
  if (project.xml_2010) {
    VcxprojLines(out, project);
    TextSink filters(path + ".filters");
    FiltersLines(filters, project);
    filters.Close();
  } else {
    VcprojLines(out, project);
  }
  out.Close();
}

}  // namespace quorvik::bench
