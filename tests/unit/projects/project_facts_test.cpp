// What each reader finds in a project or list file beside the files it
// lists: the project's type, its references and components, the project
// files it depends on and the libraries it links, and the dependencies a
// list declares between its projects.
#include "projects/project_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "projects/c_project_reader.h"
#include "projects/solution_reader.h"
#include "projects/vb_project_reader.h"
#include "projects/vcproj_reader.h"
#include "projects/vcxproj_reader.h"
#include "projects/workspace_reader.h"
#include "tests/common/project_fixture.h"
#include "tests/common/recording_reader.h"

namespace quorvik::testing {
namespace {

using Names = std::vector<std::string>;
using Dependencies = std::vector<ListedDependency>;

// The folder of the list files; the vcproj and vcxproj tests also pass it as the solution's
// folder.
const std::string kWork = "C:\\Work\\";

// A Reference or Object line names a type library or a control, or, when its value starts with *\A
// or *\B, another project, which goes to depends_on alone. A type library line is cut at each #:
// for OLE Automation that gives the identifier, the version 2.0, a 0 that is not kept, the path
// and the description.
TEST(VbProjectFacts, TypeReferencesComponentsAndProjectsOfTheGroup) {
  RecordingReader reader;
  reader.files.AddFile(kWork + "App\\Main.bas", "");
  // The second library has # inside its description, so the last part has to take all that remains
  // of the line. {ABC} has neither path nor description and is kept with both empty. Keys match in
  // lower case and with blanks around the equals sign, as "reference = " shows. The empty line is
  // what ends the list, ahead of Late.vbp.
  reader.files.AddFile(
      kWork + "App\\App.vbp",
      CrLf({"Type=OleExe",
            "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:\\Windows\\System32\\"
            "stdole2.tlb#OLE Automation",
            "Reference=*\\G{420B2830-E718-11CF-893D-00A0C9054228}#1.0#0#..\\scrrun.dll#Scripting "
            "#1, the runtime # of it",
            "Reference=*\\G{ABC}#1.0#0#", "Reference=*\\A..\\Lib\\Lib.vbp",
            "reference = *\\B C:\\Shared\\Tools.vbp",
            "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.1#0; MSCOMCTL.OCX",
            "Object=*\\A..\\Controls\\Controls.vbp", "Object=*\\A..\\lib\\LIB.VBP",
            "Module=Main; Main.bas", "Type=Exe", "Name=\"App\"", "",
            "Reference=*\\A..\\Late\\Late.vbp"}));
  const ProjectListing listing = ReadVBProject(reader.reading, kWork + "App\\App.vbp");
  EXPECT_EQ(listing.sources, Names{kWork + "App\\Main.bas"});
  const ProjectFacts& facts = listing.facts;
  EXPECT_EQ(facts.type, "OleExe");  // the first Type line
  EXPECT_EQ(facts.references, (std::vector<TypeLibraryReference>{
                                  {"{00020430-0000-0000-C000-000000000046}", "2.0",
                                   "C:\\Windows\\System32\\stdole2.tlb", "OLE Automation"},
                                  {"{420B2830-E718-11CF-893D-00A0C9054228}", "1.0",
                                   "..\\scrrun.dll", "Scripting #1, the runtime # of it"},
                                  {"{ABC}", "1.0", "", ""}}));
  // The 0 after the second # is dropped, and the file name follows the semicolon without its
  // blank. The two Object lines with *\A are absent because they name projects.
  EXPECT_EQ(facts.components,
            (std::vector<ObjectReference>{
                {"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}", "2.1", "MSCOMCTL.OCX"}}));
  // Each project once, found as module paths are (joined to the project's
  // folder, ".." and all); nothing after the list's end.
  EXPECT_EQ(facts.depends_on, (Names{kWork + "App\\..\\Lib\\Lib.vbp", "C:\\Shared\\Tools.vbp",
                                     kWork + "App\\..\\Controls\\Controls.vbp"}));
  // A type library such as scrrun.dll is a reference and does not count as a linked library.
  EXPECT_TRUE(facts.libraries.empty());
  // The module list is what it always was.
  EXPECT_EQ(ReadVBProjectModules(reader.reading, kWork + "App\\App.vbp"), listing.sources);
}

// The type comes from the first !MESSAGE line that describes a configuration, here one based on a
// static library, although the first TARGTYPE line says dynamic-link library.
TEST(CProjectFacts, TypeOfTheFirstConfigurationAndTheLibrariesItLinks) {
  RecordingReader reader;
  reader.files.AddFile(kWork + "z.c", "");
  reader.files.AddFile(
      kWork + "z.dsp",
      CrLf({"# Microsoft Developer Studio Project File - Name=\"z\" - Package Owner=<4>",
            "# TARGTYPE \"Win32 (x86) Dynamic-Link Library\" 0x0102",
            "# TARGTYPE \"Win32 (x86) Static Library\" 0x0104", "CFG=z - Win32 LIB Debug",
            "!MESSAGE \"z - Win32 LIB Release\" (based on \"Win32 (x86) Static Library\")",
            "!MESSAGE \"z - Win32 DLL Release\" (based on \"Win32 (x86) Dynamic-Link Library\")",
            "# ADD BASE LINK32 kernel32.lib user32.lib /nologo",
            "# ADD LINK32 Kernel32.lib ws2_32.lib \"..\\lib dir\\z lib.lib\" start.obj /nologo "
            "/out:\"z.dll\" -debug",
            "# ADD LINK32 kernel32.lib $(OUTDIR)\\extra.lib", "SOURCE=.\\z.c"}));
  const ProjectListing listing = ReadDeveloperStudioProject(reader.reading, kWork + "z.dsp", {});
  EXPECT_EQ(listing.sources, Names{kWork + "z.c"});
  EXPECT_EQ(listing.facts.type, "Win32 (x86) Static Library");
  // Names come from the ADD LINK32 lines; user32.lib, found on the ADD BASE line alone, is absent.
  // They are lowercased and kept once at their first place, so Kernel32.lib and kernel32.lib make
  // one entry. Quotes let a path hold blanks, options starting with / or - are skipped, an object
  // file counts as well, and $(OUTDIR) is not expanded.
  EXPECT_EQ(listing.facts.libraries, (Names{"kernel32.lib", "ws2_32.lib", "..\\lib dir\\z lib.lib",
                                            "start.obj", "$(outdir)\\extra.lib"}));
  // Without a list of configurations, the first TARGTYPE is the type.
  reader.files.AddFile(kWork + "y.dsp", CrLf({"# TARGTYPE \"Win32 (x86) Application\" 0x0101"}));
  // The braces name no configuration, and this file lists none either.
  EXPECT_EQ(ReadDeveloperStudioProject(reader.reading, kWork + "y.dsp", {}).facts.type, "Win32 (x86) Application");
}

// Dependencies are declared by name but expected as paths. The app project names gone before gone
// is declared, so a name cannot be settled until the whole file has been read. ZLIB finds zlib,
// whatever the case.
TEST(WorkspaceFacts, DependenciesByTheNamesOfTheWorkspacesProjects) {
  RecordingReader reader;
  reader.files.AddFile(kWork + "zlib.dsp", "");
  reader.files.AddFile(kWork + "app\\app.dsp", "");
  reader.files.AddFile(kWork + "All.dsw",
                       CrLf({"Microsoft Developer Studio Workspace File, Format Version 6.00",
                             "",
                             "Project: \"zlib\"=\".\\zlib.dsp\" - Package Owner=<4>",
                             "Package=<4>",
                             "{{{",
                             "}}}",
                             "Project: \"app\"=.\\app\\app.dsp - Package Owner=<4>",
                             "Package=<4>",
                             "{{{",
                             "    Begin Project Dependency",
                             "    Project_Dep_Name ZLIB",
                             "    End Project Dependency",
                             "    Begin Project Dependency",
                             "    Project_Dep_Name gone",
                             "    End Project Dependency",
                             "    Begin Project Dependency",
                             "    Project_Dep_Name nowhere",
                             "    End Project Dependency",
                             "}}}",
                             "Project: gone=gone\\gone.dsp - Package Owner=<4>",
                             "Package=<4>",
                             "{{{",
                             "    Project_Dep_Name app",
                             "}}}",
                             "Global:"}));
  const WorkspaceListing listing = ReadWorkspace(reader.reading, kWork + "All.dsw");
  // gone.dsp is not listed because the file does not exist, so a path in dependencies need not
  // appear in projects.
  EXPECT_EQ(listing.projects, (Names{kWork + "zlib.dsp", kWork + "app\\app.dsp"}));
  // A missing project depends and is depended on; a name no project has
  // names nothing.
  EXPECT_EQ(listing.dependencies,
            (Dependencies{{kWork + "app\\app.dsp", kWork + "zlib.dsp"},
                          {kWork + "app\\app.dsp", kWork + "gone\\gone.dsp"},
                          {kWork + "gone\\gone.dsp", kWork + "app\\app.dsp"}}));
}

// Writes the type identifier of a Visual C++ project and puts the braces around guid, so a caller
// passes A to get {A}. The C# project below needs another type identifier and is therefore written
// out in full.
std::string ProjectLine(const std::string& name, const std::string& path, const std::string& guid) {
  return "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"" + name + "\", \"" + path +
         "\", \"{" + guid + "}\"";
}

// The 12.00 text declares dependencies in the project's own section, and its global entry {B}.0 =
// {A} adds nothing: Lib to App is not expected. The 8.00 text has an empty project section and
// takes them from the global one. There the key is the dependent project with a running number, so
// {A}.0 = {B} makes App depend on Lib.
TEST(SolutionFacts, ProjectDependenciesOfEveryFormatVersion) {
  // Identifiers match whatever their case, {b} finding {B}. {X} and {Z}, which no project here
  // has, are left out, and {C} is used before its project is declared.
  const struct {
    std::string version;
    std::vector<std::string> lines;
    Dependencies expected;
  } cases[] = {
      {"12.00",
       {ProjectLine("App", "App\\App.vcxproj", "A"),
        "\tProjectSection(ProjectDependencies) = postProject", "\t\t{b} = {B}", "\t\t{C} = {C}",
        "\t\t{X} = {X}", "\tEndProjectSection", "EndProject",
        ProjectLine("Lib", "Lib\\Lib.vcxproj", "B"), "EndProject",
        "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = \"Tool\", \"Tool\\Tool.csproj\", "
        "\"{C}\"",
        "EndProject", "Global", "\tGlobalSection(ProjectDependencies) = postSolution",
        "\t\t{B}.0 = {A}", "\tEndGlobalSection", "EndGlobal"},
       {{kWork + "App\\App.vcxproj", kWork + "Lib\\Lib.vcxproj"},
        {kWork + "App\\App.vcxproj", kWork + "Tool\\Tool.csproj"}}},
      {"8.00",
       {ProjectLine("App", "App\\App.vcproj", "A"), "EndProject",
        ProjectLine("Lib", "Lib\\Lib.vcproj", "B"),
        "\tProjectSection(ProjectDependencies) = postProject", "\tEndProjectSection", "EndProject",
        "Global", "\tGlobalSection(ProjectDependencies) = postSolution", "\t\t{A}.0 = {B}",
        "\t\t{A}.1 = {Z}", "\t\t{B}.0 = {A}", "\tEndGlobalSection", "EndGlobal"},
       {{kWork + "App\\App.vcproj", kWork + "Lib\\Lib.vcproj"},
        {kWork + "Lib\\Lib.vcproj", kWork + "App\\App.vcproj"}}},
  };
  for (const auto& c : cases) {
    RecordingReader reader;
    // Lib.vcxproj and Tool.csproj are not created, yet dependencies on them are expected: the file
    // named by a dependency need not exist.
    reader.files.AddFile(kWork + "App\\App.vcxproj", "");
    reader.files.AddFile(kWork + "App\\App.vcproj", "");
    reader.files.AddFile(kWork + "Lib\\Lib.vcproj", "");
    // The version goes into the header line, so the same reader meets both formats through the
    // text alone.
    std::vector<std::string> lines{"Microsoft Visual Studio Solution File, Format Version " +
                                   c.version};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    reader.files.AddFile(kWork + "All.sln", text);
    EXPECT_EQ(ReadSolution(reader.reading, kWork + "All.sln", "").dependencies, c.expected)
        << c.version;
  }
}

// Paths may be written with / or \. Both spellings of Lib come to the same path and leave one
// dependency. App names Lib before Lib's own element appears, and App itself sits inside a Folder;
// neither changes the result.
TEST(SolutionFacts, BuildDependenciesOfAnXmlSolution) {
  RecordingReader reader;
  reader.files.AddFile(kWork + "App\\App.vcxproj", "");
  reader.files.AddFile(kWork + "All.slnx", R"x(<Solution>
  <Folder Name="/apps/">
    <Project Path="App/App.vcxproj">
      <BuildDependency Project="Lib/Lib.vcxproj" />
      <BuildDependency Project="Lib\Lib.vcxproj" />
    </Project>
  </Folder>
  <Project Path="Lib/Lib.vcxproj">
    <BuildDependency Project="App/App.vcxproj" />
  </Project>
</Solution>)x");
  EXPECT_EQ(ReadXmlSolution(reader.reading, kWork + "All.slnx", "").dependencies,
            (Dependencies{{kWork + "App\\App.vcxproj", kWork + "Lib\\Lib.vcxproj"},
                          {kWork + "Lib\\Lib.vcxproj", kWork + "App\\App.vcxproj"}}));
}

// The x in the raw string's delimiter is needed: $(NoInherit) is followed by a quote, and that
// pair of characters would end a raw string without it. The entry not.lib belongs to the compiler
// tool and must not turn up among the libraries.
const std::string kVcproj = R"x(<?xml version="1.0" encoding="Windows-1252"?>
<VisualStudioProject ProjectType="Visual C++" Version="8.00" Name="App">
  <Configurations>
    <Configuration Name="Debug|Win32" ConfigurationType="1">
      <Tool Name="VCCLCompilerTool" AdditionalDependencies="not.lib"/>
      <Tool Name="VCLinkerTool" AdditionalDependencies="WS2_32.lib  &quot;my dir\odbc32.lib&quot; $(NoInherit)"/>
    </Configuration>
    <Configuration Name="Release|Win32" ConfigurationType="2">
      <Tool Name="VCLinkerTool" AdditionalDependencies="ws2_32.lib $(IntDir)\res.obj"/>
    </Configuration>
  </Configurations>
  <References>
    <ProjectReference ReferencedProjectIdentifier="{B}" RelativePathToProject=".\lib\lib.vcproj"/>
    <ProjectReference ReferencedProjectIdentifier="{C}" RelativePathToProject="tools\tools.vcproj"/>
    <ProjectReference ReferencedProjectIdentifier="{D}" RelativePathToProject="gone\gone.vcproj"/>
  </References>
  <Files/>
</VisualStudioProject>)x";

// With no configuration named, the type is the first one's and the libraries of both are gathered,
// ws2_32.lib once although its case differs. A named configuration matches whatever its case and
// gives its own type and libraries. ConfigurationType 1 reads as Application and 2 as
// DynamicLibrary. $(NoInherit) is dropped, while $(IntDir) stays unexpanded.
TEST(VcprojFacts, TypeLibrariesAndReferencesOfEachConfiguration) {
  const struct {
    std::string configuration;
    std::string type;
    Names libraries;
  } cases[] = {
      {"", "Application", {"ws2_32.lib", "my dir\\odbc32.lib", "$(intdir)\\res.obj"}},
      {"release|win32", "DynamicLibrary", {"ws2_32.lib", "$(intdir)\\res.obj"}},
  };
  for (const auto& c : cases) {
    RecordingReader reader;
    reader.files.AddFile(kWork + "App\\App.vcproj", kVcproj);
    // lib.vcproj lies below the project's folder and tools.vcproj below the solution's, so each
    // way of finding a reference is used once. gone.vcproj is in neither place and is expected
    // under the project's folder.
    reader.files.AddFile(kWork + "App\\lib\\lib.vcproj", "");
    reader.files.AddFile(kWork + "tools\\tools.vcproj", "");
    const ProjectListing listing =
        ReadVcprojSources(reader.reading, kWork + "App\\App.vcproj", {kWork, c.configuration});
    EXPECT_EQ(listing.facts.type, c.type) << c.configuration;
    EXPECT_EQ(listing.facts.libraries, c.libraries) << c.configuration;
    // From the project's folder, else from the solution's when it is there.
    EXPECT_EQ(listing.facts.depends_on,
              (Names{kWork + "App\\lib\\lib.vcproj", kWork + "tools\\tools.vcproj",
                     kWork + "App\\gone\\gone.vcproj"}));
  }
}

// A property sheet that the project imports adds its own libraries under
// its own conditions; the project's definitions inherit them.
const std::string kProps = R"x(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">
  <ItemDefinitionGroup Condition="'$(Platform)'=='x64'">
    <Link><AdditionalDependencies>x64only.lib;%(AdditionalDependencies)</AdditionalDependencies></Link>
  </ItemDefinitionGroup>
  <ItemDefinitionGroup>
    <Link><AdditionalDependencies>Shared.lib</AdditionalDependencies></Link>
  </ItemDefinitionGroup>
</Project>)x";

// Order matters in this text. LibDir is set before the definition that uses it, and the import
// stands before the project's own link definitions, so the sheet's libraries come ahead of the
// project's in the results, even though %(AdditionalDependencies) is written last. The entry under
// ClCompile is not a link library and must not appear.
const std::string kVcxproj =
    R"x(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">
  <ItemGroup Label="ProjectConfigurations">
    <ProjectConfiguration Include="Debug|Win32" />
    <ProjectConfiguration Include="Release|x64" />
  </ItemGroup>
  <PropertyGroup Condition="'$(Configuration)'=='Debug'" Label="Configuration">
    <ConfigurationType>Application</ConfigurationType>
    <LibDir>..\lib\$(Configuration)</LibDir>
  </PropertyGroup>
  <PropertyGroup Condition="'$(Configuration)'=='Release'" Label="Configuration">
    <ConfigurationType>DynamicLibrary</ConfigurationType>
  </PropertyGroup>
  <Import Project="common.props" />
  <ItemDefinitionGroup Condition="'$(Configuration)'=='Debug'">
    <ClCompile><AdditionalDependencies>not-a-link.lib</AdditionalDependencies></ClCompile>
    <Link>
      <AdditionalDependencies>ws2_32.lib;$(LibDir)\core.lib;$(Undefined)\x.lib;%(AdditionalDependencies)</AdditionalDependencies>
    </Link>
  </ItemDefinitionGroup>
  <ItemDefinitionGroup Condition="'$(Configuration)'=='Release'">
    <Link>
      <AdditionalDependencies Condition="'$(Platform)'=='x64'">WS2_32.LIB;release%3B.lib;$(NoInherit)</AdditionalDependencies>
    </Link>
  </ItemDefinitionGroup>
  <ItemGroup>
    <ProjectReference Include="..\Lib\Lib.vcxproj;..\Gone\Gone.vcxproj" />
    <ProjectReference Include="..\Tool\Tool.vcxproj" Condition="'$(Configuration)'=='Release'" />
  </ItemGroup>
</Project>)x";

// For Debug, LibDir becomes ..\lib\Debug, so $(LibDir)\core.lib ends up lowercased as
// ..\lib\debug\core.lib; $(Undefined) has no value and stays as text. The list is split at
// semicolons before %3B is decoded, so release%3B.lib remains one name, release;.lib.
TEST(VcxprojFacts, EvaluatedTypeLibrariesAndProjectReferences) {
  const struct {
    std::string configuration;
    std::string type;
    // With no configuration named, the libraries of Debug|Win32 come first and Release|x64 adds
    // what is new. That puts x64only.lib fifth there, though it is first for Release|x64 alone.
    Names libraries;
    // An Include with a semicolon gives two projects. Tool depends on Release, so Debug|Win32
    // lacks it. The .. is worked out here, C:\Work\App\..\Lib becoming C:\Work\Lib, whereas the
    // Visual Basic reader keeps it in the path.
    Names depends_on;
  } cases[] = {
      {"",
       "Application",
       {"shared.lib", "ws2_32.lib", "..\\lib\\debug\\core.lib", "$(undefined)\\x.lib",
        "x64only.lib", "release;.lib"},
       {"C:\\Work\\Lib\\Lib.vcxproj", "C:\\Work\\Gone\\Gone.vcxproj",
        "C:\\Work\\Tool\\Tool.vcxproj"}},
      {"Release|x64",
       "DynamicLibrary",
       {"x64only.lib", "shared.lib", "ws2_32.lib", "release;.lib"},
       {"C:\\Work\\Lib\\Lib.vcxproj", "C:\\Work\\Gone\\Gone.vcxproj",
        "C:\\Work\\Tool\\Tool.vcxproj"}},
      {"Debug|Win32",
       "Application",
       {"shared.lib", "ws2_32.lib", "..\\lib\\debug\\core.lib", "$(undefined)\\x.lib"},
       {"C:\\Work\\Lib\\Lib.vcxproj", "C:\\Work\\Gone\\Gone.vcxproj"}},
  };
  for (const auto& c : cases) {
    RecordingReader reader;
    reader.files.AddFile(kWork + "App\\App.vcxproj", kVcxproj);
    // The sheet sits beside the project because Import names it without a folder. The referenced
    // projects are not created and are listed all the same.
    reader.files.AddFile(kWork + "App\\common.props", kProps);
    const ProjectListing listing =
        ReadVcxprojSources(reader.reading, kWork + "App\\App.vcxproj", {kWork, c.configuration});
    EXPECT_EQ(listing.facts.type, c.type) << c.configuration;
    EXPECT_EQ(listing.facts.libraries, c.libraries) << c.configuration;
    EXPECT_EQ(listing.facts.depends_on, c.depends_on) << c.configuration;
  }
}

// Debug|Win32 is first, and the one ConfigurationType holds for Release only. The type is then
// empty; the reader does not move on to a later configuration to find one.
TEST(VcxprojFacts, TypeIsTheFirstConfigurationsEvenWhenItNamesNone) {
  RecordingReader reader;
  reader.files.AddFile(kWork + "App\\App.vcxproj", R"x(<Project>
  <ItemGroup>
    <ProjectConfiguration Include="Debug|Win32" />
    <ProjectConfiguration Include="Release|Win32" />
  </ItemGroup>
  <PropertyGroup Condition="'$(Configuration)'=='Release'">
    <ConfigurationType>StaticLibrary</ConfigurationType>
  </PropertyGroup>
</Project>)x");
  EXPECT_EQ(ReadVcxprojSources(reader.reading, kWork + "App\\App.vcxproj", {}).facts.type, "");
  // Naming Release|Win32 makes the condition true, so the same file now yields a type.
  EXPECT_EQ(ReadVcxprojSources(reader.reading, kWork + "App\\App.vcxproj", {"", "Release|Win32"})
                .facts.type,
            "StaticLibrary");
}

// Quotes around a whole word are taken off, so "b c.lib" keeps its blank, while quotes that begin
// inside a word stay, as in /x:"y". A quote left open runs to the end of the text.
TEST(SplitCommandWords, BlanksPartWordsQuotesHoldThem) {
  EXPECT_EQ(SplitCommandWords("  a.lib\t\"b c.lib\" /x:\"y\"  \"open"),
            (std::vector<std::string_view>{"a.lib", "b c.lib", "/x:\"y\"", "open"}));
  // Blanks and tabs alone give no words at all, not one empty word.
  EXPECT_TRUE(SplitCommandWords(" \t ").empty());
}

}  // namespace
}  // namespace quorvik::testing
