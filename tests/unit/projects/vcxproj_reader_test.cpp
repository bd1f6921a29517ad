// The .vcxproj reader: items, properties, imports, wildcards, conditions
// and configurations, evaluated as the build evaluates them.
#include "projects/vcxproj_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "projects/msbuild_condition.h"
#include "tests/common/project_fixture.h"
#include "tests/common/recording_reader.h"

namespace quorvik::testing {
namespace {

using Names = std::vector<std::string>;

// The trailing backslash matters, since the tests build a path by plain concatenation, kApp +
// "a.c", and add no separator of their own.
const std::string kApp = "C:\\Work\\App\\";
const std::string kProject = kApp + "App.vcxproj";

// Wraps a body the way a project file is commonly saved, with a UTF-8 byte order mark, an XML
// declaration, the MSBuild namespace and CRLF line ends. A test that goes through here thus also
// checks that the reader copes with all four. The body starts on the third line, so tests that
// check an error position write their XML out bare instead.
std::string Project(const std::string& body) {
  return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
         "<Project DefaultTargets=\"Build\" ToolsVersion=\"15.0\" "
         "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n" +
         body + "\r\n</Project>\r\n";
}

// The first entry spells out Configuration and Platform as children, the second has the Include
// attribute alone. Both must come out as a configuration, so name and platform have to be
// obtainable from the text around the bar: "Release|x64" gives Release and x64.
const std::string kConfigurations =
    "<ItemGroup Label=\"ProjectConfigurations\">"
    "<ProjectConfiguration Include=\"Debug|Win32\"><Configuration>Debug</Configuration>"
    "<Platform>Win32</Platform></ProjectConfiguration>"
    "<ProjectConfiguration Include=\"Release|x64\"/></ItemGroup>";

Names In(const std::string& folder, const Names& names) {
  Names paths;
  for (const std::string& name : names) paths.push_back(folder + name);
  return paths;
}

// The files are empty because the reader's answers depend on whether a listed file is there, not
// on what it holds.
void AddFiles(RecordingReader& reader, const std::string& folder, const Names& names) {
  for (const std::string& name : names) reader.files.AddFile(folder + name, "");
}

// The default context names neither a solution folder nor a configuration. For a project that
// lists configurations this means the listing joins what all of them yield.
ProjectListing Read(RecordingReader& reader, const ProjectContext& context = {}) {
  return ReadVcxprojSources(reader.reading, kProject, context);
}

// An Include is split at semicolons first and its %XX escapes are decoded afterwards. Decoding
// first would turn semi%3Bcolon.c into the two entries "semi" and "colon.c", and star%2A.c into a
// wildcard. Blanks and line breaks around an entry are dropped, and so are the empty entries that
// ";;" leaves.
TEST(VcxprojReader, ClCompileAndClIncludeItemsWithListsAndEscapes) {
  RecordingReader reader;
  AddFiles(reader, kApp,
           {"main.cpp", "a.c", "b.c", "c.h", "semi;colon.c", "star%2A.c", "inc\\d.hpp", "x.C"});
  reader.files.AddFile(kApp + "star*.c", "");  // never on a real disk; the escape is no wildcard
  reader.files.AddFile(kProject, Project(kConfigurations + R"x(
  <ItemGroup>
    <ClCompile Include="main.cpp" />
    <ClCompile Include=" a.c ;
        b.c;;" />
    <ClInclude Include="c.h;inc/d.hpp" />
    <ClCompile Include="semi%3Bcolon.c" />
    <ClCompile Include="star%2A.c" />
    <ClCompile Include="X.c" />
    <ClCompile Include="main.cpp" />
    <ClCompile Include="gone.c" />
    <ResourceCompile Include="App.rc" />
    <None Include="readme.txt" />
    <ClCompile Include="App.asm" />
    <Text Include="a.c" />
  </ItemGroup>)x"));
  const ProjectListing listing = Read(reader);
  // The order is that of first mention, so the second main.cpp adds nothing. X.c is found although
  // the disk has x.C, and it keeps the project's spelling; the slash in inc/d.hpp becomes a
  // backslash. App.rc, readme.txt and App.asm are absent without being told as missing.
  EXPECT_EQ(listing.sources, In(kApp, {"main.cpp", "a.c", "b.c", "c.h", "inc\\d.hpp",
                                       "semi;colon.c", "star*.c", "X.c"}));
  EXPECT_EQ(listing.configurations, (Names{"Debug|Win32", "Release|x64"}));
  // Only an entry that counts as a source and is not on the disk is told as missing, which leaves
  // gone.c alone.
  EXPECT_EQ(reader.Missing(), Names{kApp + "gone.c"});
  EXPECT_TRUE(reader.Unresolved().empty());
}

TEST(VcxprojReader, MacrosAreExpandedAndWhatIsLeftIsUnresolved) {
  // Each row puts one Include into a fresh project and names its outcome: a path found, an entry
  // told as unresolved, or neither. Item lists, item metadata and property functions are not
  // evaluated, so an entry that holds one is unresolved as a whole.
  const struct {
    std::string include;
    // When this is empty, $(SolutionDir) stands for the project's own folder, so $(SolutionDir)a.c
    // is found beside App.vcxproj.
    std::string solution_dir;
    // A chosen configuration is cut at the bar into two properties: with "Release|x64",
    // $(Configuration)\$(Platform)\gen.c becomes Release\x64\gen.c.
    std::string configuration;
    std::string found;       // the path found, when the entry resolves
    std::string unresolved;  // the entry told as unresolved
  } cases[] = {
      {"$(ProjectDir)a.c", "", "", kApp + "a.c", ""},
      {"$(MSBuildProjectDirectory)\\a.c", "", "", kApp + "a.c", ""},
      {"$(MSBuildThisFileDirectory)a.c", "", "", kApp + "a.c", ""},
      {"$(ProjectName).c", "", "", kApp + "App.c", ""},
      {"$(MSBuildProjectName)$(MSBuildProjectExtension).h", "", "", kApp + "App.vcxproj.h", ""},
      {"$(SolutionDir)a.c", "", "", kApp + "a.c", ""},
      {"$(SolutionDir)lib\\l.c", "C:\\Work\\", "", "C:\\Work\\lib\\l.c", ""},
      {"$(Configuration)\\$(Platform)\\gen.c", "", "Release|x64", kApp + "Release\\x64\\gen.c", ""},
      {"$(SrcDir)\\s.c", "", "", kApp + "src\\s.c", ""},
      {"$(srcdir)\\s.c", "", "", kApp + "src\\s.c", ""},  // property names are case-blind
      {"$(Undefined)\\a.c", "", "", "", "$(Undefined)\\a.c"},
      {"@(Generated)", "", "", "", "@(Generated)"},
      {"%(Filename).c", "", "", "", "%(Filename).c"},
      {"$([System.IO.Path]::Combine('a','b.c'))", "", "", "",
       "$([System.IO.Path]::Combine('a','b.c'))"},
      {"$(Undefined)\\App.rc", "", "", "", ""},  // plainly no source: passed over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.include);
    RecordingReader reader;
    AddFiles(reader, kApp, {"a.c", "App.c", "App.vcxproj.h", "Release\\x64\\gen.c", "src\\s.c"});
    reader.files.AddFile("C:\\Work\\lib\\l.c", "");
    // SrcDir is itself built from a macro, so its value has to be expanded before the item uses
    // it: $(ProjectDir)src becomes C:\Work\App\src, and $(SrcDir)\s.c then ends in src\s.c.
    reader.files.AddFile(kProject, Project(kConfigurations +
                                           "<PropertyGroup><SrcDir>$(ProjectDir)src</SrcDir>"
                                           "</PropertyGroup><ItemGroup><ClCompile Include=\"" +
                                           c.include + "\"/></ItemGroup>"));
    const ProjectListing listing = Read(reader, {c.solution_dir, c.configuration});
    // An empty expectation has to become an empty list; Names{c.found} alone would be a list of
    // one empty string and would never match.
    EXPECT_EQ(listing.sources, c.found.empty() ? Names{} : Names{c.found});
    // Named where the project would have found it, macro and all.
    EXPECT_EQ(reader.Unresolved(), c.unresolved.empty() ? Names{} : Names{kApp + c.unresolved});
    EXPECT_TRUE(reader.Missing().empty());
  }
}

// Items are evaluated after all properties, so the first ItemGroup sees the last value of Name,
// "second", although it stands above that value. Properties among themselves go strictly from top
// to bottom: the second Keep reads the value the first has just set, and stays "kept". Mode comes
// from the group whose condition holds under Debug; the Release one after it must not replace it.
TEST(VcxprojReader, PropertiesFollowDocumentOrderAndTheirConditions) {
  RecordingReader reader;
  AddFiles(reader, kApp, {"second.c", "debug.c", "kept.c"});
  reader.files.AddFile(kProject, Project(R"x(
  <PropertyGroup><Name>first</Name></PropertyGroup>
  <ItemGroup><ClCompile Include="$(Name).c;$(Mode).c;$(Keep).c" /></ItemGroup>
  <PropertyGroup><Name>second</Name></PropertyGroup>
  <PropertyGroup Condition="'$(Configuration)' == 'Debug'"><Mode>debug</Mode></PropertyGroup>
  <PropertyGroup><Mode Condition="'$(Configuration)' == 'Release'">release</Mode></PropertyGroup>
  <PropertyGroup><Keep>kept</Keep><Keep>$(Keep)</Keep></PropertyGroup>
  <PropertyGroup><Configuration>Release</Configuration><SolutionDir>C:\</SolutionDir></PropertyGroup>
  <ItemGroup><ClCompile Include="$(SolutionDir)kept.c" /></ItemGroup>)x"));
  // The project lists no configurations, yet the one handed in still supplies $(Configuration) for
  // the conditions.
  EXPECT_EQ(Read(reader, {"", "Debug|Win32"}).sources, In(kApp, {"second.c", "debug.c", "kept.c"}));
}

// Two folders are at play. An Import path is relative to the file it stands in, so
// nested\cycle.props is sought below C:\Work\lib. An item path is relative to the project, so
// from_props.c, listed in the library's props, is sought in C:\Work\App.
TEST(VcxprojReader, ImportsAreFollowedOnceFromTheImportingFilesFolder) {
  RecordingReader reader;
  AddFiles(reader, kApp, {"a.c", "from_props.c", "z.c", "dir.c"});
  reader.files.AddFile("C:\\Work\\lib\\zlib\\inflate.c", "");
  // The library's own props name its folder for the items, below them.
  reader.files.AddFile("C:\\Work\\lib\\zlib.props", Project(R"x(
  <PropertyGroup><ZLibSrcDir>$(MSBuildThisFileDirectory)zlib\</ZLibSrcDir></PropertyGroup>
  <Import Project="..\App\App.vcxproj" />
  <Import Project="nested\cycle.props" />
  <ItemGroup><ClCompile Include="from_props.c" /></ItemGroup>)x"));
  // This closes a ring: zlib.props imports cycle.props, which imports zlib.props again, and
  // zlib.props also imports the project itself. A file already read is skipped, or the read would
  // never end. Z is set here, two imports deep, and still reaches the project's items.
  reader.files.AddFile("C:\\Work\\lib\\nested\\cycle.props",
                       Project("<Import Project=\"..\\zlib.props\"/>"
                               "<PropertyGroup><Z>z</Z></PropertyGroup>"));
  reader.files.AddFile("C:\\Work\\Directory.Build.props",
                       Project("<PropertyGroup><Dir>dir</Dir></PropertyGroup>"));
  reader.files.AddFile("C:\\Directory.Build.props",
                       Project("<PropertyGroup><Dir>not the nearest</Dir></PropertyGroup>"));
  reader.files.AddFile(kProject, Project(R"x(
  <ItemGroup><ClCompile Include="a.c;$(ZLibSrcDir)inflate.c;$(Z).c;$(Dir).c" /></ItemGroup>
  <Import Project="$(VCTargetsPath)\Microsoft.Cpp.Default.props" />
  <Import Project="Sdk.props" Sdk="Microsoft.NET.Sdk" />
  <ImportGroup Label="PropertySheets">
    <Import Project="..\lib\zlib.props" Condition="exists('..\lib\zlib.props')" />
    <Import Project="never.props" Condition="'$(Configuration)' == 'Nothing'" />
    <Import Project="$(UserRootDir)\Microsoft.Cpp.$(Platform).user.props" />
    <Import Project="missing.props" />
  </ImportGroup>)x"));
  const ProjectListing listing = Read(reader);
  // Items keep document order across imports: the project's own group stands above the Import, so
  // its four files come before from_props.c. They can still use ZLibSrcDir, Z and Dir, since the
  // properties of all imports are known by then.
  EXPECT_EQ(listing.sources, (Names{kApp + "a.c", "C:\\Work\\lib\\zlib\\inflate.c", kApp + "z.c",
                                    kApp + "dir.c", kApp + "from_props.c"}));
  // The project is opened first, then Directory.Build.props, then the imports in the order they
  // are met. Each is opened once, despite the ring.
  EXPECT_EQ(reader.opened,
            (Names{kProject, "C:\\Work\\Directory.Build.props", "C:\\Work\\lib\\zlib.props",
                   "C:\\Work\\lib\\nested\\cycle.props"}));
  // Tool and SDK imports and the false condition's are not even asked for;
  // what is asked is asked once a read.
  EXPECT_EQ(reader.asked, (Names{kApp + "Directory.Build.props", "C:\\Work\\Directory.Build.props",
                                 "C:\\Work\\lib\\zlib.props", "C:\\Work\\lib\\nested\\cycle.props",
                                 kApp + "missing.props"}));
  // An import that is not there is passed over in silence: missing.props was asked for, but it is
  // not told as a missing source.
  EXPECT_TRUE(reader.Missing().empty());
}

// Two asterisks match any depth of folders, none included, so src\**\*.c finds both src\s.c and
// src\deep\er\t.c. Parts matched by a wildcard take the disk's spelling, as B.C does. Remove works
// on its own item type only: ClCompile Remove="*.h;a.c" drops a.c but leaves the c.h that
// ClInclude brought in.
TEST(VcxprojReader, WildcardsWalkTheDiskCaseBlind) {
  const struct {
    std::string item;
    // An empty list is a valid outcome: a wildcard below a folder that does not exist matches
    // nothing and is not told as missing. What a wildcard matches must also be a source, which is
    // why *.* does not bring in notes.txt.
    Names found;
  } cases[] = {
      {"<ClCompile Include=\"*.c\"/>", {"a.c", "B.C"}},
      {"<ClCompile Include=\"src\\**\\*.c\"/>", {"src\\s.c", "src\\deep\\er\\t.c"}},
      {"<ClCompile Include=\"src\\**\"/>", {"src\\s.c", "src\\deep\\er\\t.c"}},
      {"<ClCompile Include=\"?.c\"/>", {"a.c", "B.C"}},
      // The folders before the first wildcard keep the entry's spelling.
      {"<ClCompile Include=\"SRC\\D*\\*\\?.c\"/>", {"SRC\\deep\\er\\t.c"}},
      {"<ClCompile Include=\"**\\*.c\" Exclude=\"src\\**;b.c\"/>", {"a.c"}},
      {"<ClCompile Include=\"*.*\" Exclude=\"a.*\"/>", {"B.C", "c.h"}},
      {"<ClCompile Include=\"**\\*.c\"/><ClCompile Remove=\"src\\deep\\**\"/>",
       {"a.c", "B.C", "src\\s.c"}},
      {"<ClCompile Include=\"a.c\"/><ClInclude Include=\"*.h\"/><ClCompile Remove=\"*.h;a.c\"/>",
       {"c.h"}},
      {"<ClCompile Include=\"gone\\*.c\"/>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    RecordingReader reader;
    AddFiles(reader, kApp, {"a.c", "B.C", "c.h", "notes.txt", "src\\s.c", "src\\deep\\er\\t.c"});
    reader.files.AddFile(kProject, Project("<ItemGroup>" + c.item + "</ItemGroup>"));
    EXPECT_EQ(Read(reader).sources, In(kApp, c.found));
    EXPECT_TRUE(reader.Missing().empty());
  }
}

// With no configuration chosen, the project is evaluated once for each one it lists and the
// results are joined. Debug|Win32 gives the first four files, Release|x64 adds x64.c, and
// ExcludedFromBuild is ignored, so never_built.c is there too. With one chosen, only that one is
// evaluated and its exclusions count, whether written as a child element or as an attribute, and
// in any case of letters.
TEST(VcxprojReader, ConfigurationsAreEvaluatedEachAndExclusionOnlyForTheChosenOne) {
  const std::string body = kConfigurations + R"x(
  <ItemGroup>
    <ClCompile Include="both.c" />
    <ClCompile Include="debug.c" Condition="'$(Configuration)|$(Platform)'=='Debug|Win32'" />
    <ClCompile Include="not_in_release.c">
      <ExcludedFromBuild Condition="'$(Configuration)'=='Release'">true</ExcludedFromBuild>
    </ClCompile>
    <ClCompile Include="never_built.c" ExcludedFromBuild="TRUE" />
  </ItemGroup>
  <ItemGroup Condition="'$(Platform)'=='x64'"><ClCompile Include="x64.c" /></ItemGroup>)x";
  const struct {
    // Profile|ARM is not among the project's configurations. It is evaluated all the same, and
    // simply meets none of the conditions.
    std::string configuration;
    Names found;
  } cases[] = {
      {"", {"both.c", "debug.c", "not_in_release.c", "never_built.c", "x64.c"}},
      {"Debug|Win32", {"both.c", "debug.c", "not_in_release.c"}},
      {"Release|x64", {"both.c", "x64.c"}},
      {"Profile|ARM", {"both.c", "not_in_release.c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configuration);
    RecordingReader reader;
    AddFiles(reader, kApp, {"both.c", "debug.c", "not_in_release.c", "never_built.c", "x64.c"});
    reader.files.AddFile(kProject, Project(body));
    const ProjectListing listing = Read(reader, {"", c.configuration});
    EXPECT_EQ(listing.sources, In(kApp, c.found));
    // The configurations reported are those the project lists, whichever one was chosen.
    EXPECT_EQ(listing.configurations, (Names{"Debug|Win32", "Release|x64"}));
    // A file that several configurations share is looked for on the disk a single time, and a file
    // that is excluded is not looked for at all.
    EXPECT_EQ(reader.looked_for, listing.sources);  // each once
  }
}

// An undefined property is treated in two ways. In a condition it is the empty string, so
// '$(Configuration)'=='' holds and none.c is listed. In an item path it stays as written and makes
// the entry unresolved; otherwise the last entry would quietly turn into x.c.
TEST(VcxprojReader, ProjectWithoutConfigurationsIsEvaluatedOnceWithoutThem) {
  RecordingReader reader;
  AddFiles(reader, kApp, {"plain.c", "none.c"});
  reader.files.AddFile(kProject, Project(R"x(<ItemGroup>
    <ClCompile Include="plain.c" />
    <ClCompile Include="none.c" Condition="'$(Configuration)'==''" />
    <ClCompile Include="$(Configuration)x.c" />
  </ItemGroup>)x"));
  const ProjectListing listing = Read(reader);
  EXPECT_EQ(listing.sources, In(kApp, {"plain.c", "none.c"}));
  EXPECT_TRUE(listing.configurations.empty());
  EXPECT_EQ(reader.Unresolved(), Names{kApp + "$(Configuration)x.c"});
}

// The project lists two configurations and both meet the same entry, so without a check for
// repeats the user would be told twice.
TEST(VcxprojReader, UnresolvedEntryIsToldOnceForAllConfigurations) {
  RecordingReader reader;
  reader.files.AddFile(kProject,
                       Project(kConfigurations + "<ItemGroup><ClCompile Include=\"$(Gen)\\g.c\"/>"
                                                 "</ItemGroup>"));
  Read(reader);
  EXPECT_EQ(reader.Unresolved(), Names{kApp + "$(Gen)\\g.c"});
}

// A condition that cannot be parsed or evaluated holds. The reader would thus rather list a file
// too many than drop one in silence, and a change to the parser must keep failure on that side.
// Comparisons, operator words and function names are blind to case.
TEST(MsBuildCondition, EachOperatorAndWhatCannotBeTold) {
  MsBuildProperties properties;
  properties.Set("Configuration", "Debug");
  properties.Set("Platform", "Win32");
  properties.Set("Flag", "true");
  // Matches one exact text, so the rows with exists also check that the path arrives without its
  // quotes.
  const auto exists = [](const std::string& path) { return path == "there.props"; };
  const struct {
    const char* condition;
    bool holds;
  } cases[] = {
      {"", true},
      {"'$(Configuration)' == 'Debug'", true},
      {"'$(configuration)'=='DEBUG'", true},
      {"'$(Configuration)|$(Platform)'=='Debug|Win32'", true},
      {"'$(Configuration)' != 'Debug'", false},
      {"'$(Configuration)' == 'Release'", false},
      {"'$(Undefined)' == ''", true},
      {"'$(Undefined)' != ''", false},
      {"$(Configuration) == Debug", true},
      {"exists('there.props')", true},
      {"Exists('gone.props')", false},
      {"!exists('gone.props')", true},
      {"'a'=='a' and 'b'=='c'", false},
      {"'a'=='a' AND 'b'=='b'", true},
      {"'a'=='b' or 'b'=='b'", true},
      {"'a'=='b' Or 'b'=='c'", false},
      {"!('a'=='b' or 'b'=='c') and ('x'=='x')", true},
      {"$(Flag)", true},
      {"'false'", false},
      {"!'$(Flag)'", false},
      // Cannot be told, so taken as holding:
      {"'$([System.Environment]::OSVersion)' == 'x'", true},
      {"$(VisualStudioVersion) < 15", true},
      {"HasTrailingSlash('$(OutDir)')", true},
      {"'@(ClCompile)' == ''", true},
      {"'a' == ", true},
      {"'unclosed == 'a'", true},
      {"('a'=='b'", true},
      {"'a'=='b' xor 'c'=='c'", true},
      {"'maybe'", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConditionHolds(c.condition, properties, exists), c.holds) << c.condition;
  }
}

// A relative path in Exists is resolved against the project's folder, not the current one, so
// marker.txt and $(ProjectDir)marker.txt name the same file. It is there, hence a.c is listed and
// b.c, under the negated test, is not.
TEST(VcxprojReader, ConditionsOnItemsUseExistsFromTheProjectsFolder) {
  RecordingReader reader;
  AddFiles(reader, kApp, {"a.c", "b.c", "marker.txt"});
  reader.files.AddFile(kProject, Project(R"x(<ItemGroup>
    <ClCompile Include="a.c" Condition="Exists('marker.txt')" />
    <ClCompile Include="b.c" Condition="!Exists('$(ProjectDir)marker.txt')" />
    <ClCompile Include="c.c" Condition="$(Undefined) > 3" />
  </ItemGroup>)x"));
  EXPECT_EQ(Read(reader).sources, In(kApp, {"a.c"}));
  EXPECT_EQ(reader.Missing(), Names{kApp + "c.c"});  // its condition cannot be told
}

TEST(VcxprojReader, MalformedProjectOrImportIsAFileError) {
  // These documents are written bare so that the columns can be counted. In the first, 45
  // characters precede the wrong end tag and its name starts after "</", at column 48. The broken
  // import is 24 characters long, so its end is met at column 25.
  const struct {
    std::string project;
    std::string import;
    std::string description;
    std::string module;
  } cases[] = {
      {"<Project><ItemGroup><ClCompile Include=\"a.c\"></ItemGroup></Project>", "",
       "mismatched tag at line 1, column 48", ""},
      {"<VisualStudioProject/>", "",
       "the root element is VisualStudioProject, not Project: the file is no MSBuild project", ""},
      {"<Project><Import Project=\"bad.props\"/></Project>", "<Project><PropertyGroup>",
       "no element found at line 1, column 25", kApp + "bad.props"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project);
    RecordingReader reader;
    reader.files.AddFile(kProject, c.project);
    if (!c.import.empty()) reader.files.AddFile(kApp + "bad.props", c.import);
    try {
      ReadVcxprojSources(reader.reading, kProject, {});
      // Reached only when nothing was thrown; without it, a reader that accepted the broken file
      // would pass the test.
      ADD_FAILURE() << "no FileError";
    } catch (const FileError& error) {
      EXPECT_EQ(error.description(), c.description);
    }
    // The entry still names the file at fault after the exception: the import when that is the
    // broken one, otherwise the project.
    EXPECT_EQ(reader.reading.entry(), c.module.empty() ? kProject : c.module);
  }
}

// Regression: properties that double each other took all memory.
TEST(VcxprojReader, PropertyDoublingPastTheLimitIsAFileError) {
  std::string properties = "<PropertyGroup><P>xxxxxxxxxxxxxxxx</P>";
  // Each line doubles P, so 16 characters would grow to 16 times 2 to the 40th, some 17 million
  // million. The reader has to stop at its limit while expanding, since checking the finished
  // value would come too late.
  for (int i = 0; i < 40; ++i) properties += "<P>$(P)$(P)</P>";
  RecordingReader reader;
  reader.files.AddFile(kProject, Project(properties + "</PropertyGroup>"));
  EXPECT_THROW(ReadVcxprojSources(reader.reading, kProject, {}), FileError);
}

// Regression: the parent of an element was looked at after the list of
// open elements had grown, and so moved (the sanitizers see it).
TEST(VcxprojReader, ParentOfADeepElementSurvivesTheOpenElementsGrowing) {
  RecordingReader reader;
  AddFiles(reader, kApp, {"a.c", "b.c"});
  // The second item sits seven elements deep, from Project down to Z, to make the list of open
  // elements grow while an item is still open.
  reader.files.AddFile(
      kProject,
      Project("<ItemGroup><ClCompile Include=\"a.c\"><ExcludedFromBuild>false</ExcludedFromBuild>"
              "</ClCompile></ItemGroup>"
              "<Target Name=\"Deep\"><ItemGroup><ClCompile Include=\"b.c\"><X><Y><Z/></Y></X>"
              "</ClCompile></ItemGroup></Target>"));
  // Items of a target are the build's doing, not the project's list.
  EXPECT_EQ(Read(reader, {"", "Debug|Win32"}).sources, In(kApp, {"a.c"}));
}

// Runs the reader through the host's own file access instead of the recording fake. The entry
// given by name keeps the project's spelling, SRC\Main.CPP, although the disk has src\main.cpp,
// while util.h is found by wildcard and takes its name from the disk.
TEST(VcxprojReaderOnHost, ItemsAreFoundCaseBlindThroughTheHost) {
  HostDrives drives{'C'};
  drives.Write(kProject, Project("<ItemGroup><ClCompile Include=\"SRC\\Main.CPP;src\\*.H\"/>"
                                 "</ItemGroup>"));
  drives.Write(kApp + "src\\main.cpp", CSource(1));
  drives.Write(kApp + "src\\util.h", CSource(1));
  HostRun host(drives.options);
  const ProjectListing listing = ReadAndTell(
      host.engine, [](Reading& reading) { return ReadVcxprojSources(reading, kProject, {}); });
  EXPECT_EQ(listing.sources, (Names{kApp + "SRC\\Main.CPP", kApp + "src\\util.h"}));
  EXPECT_TRUE(host.window.messages.empty());
}

// Files the build makes: what MIDL makes of the .idl the project lists
// (named by the item definitions' settings where they name them), and what
// lies below $(IntDir) or $(OutDir). One that is there counts; one that is
// not is made, not missing, not unresolved, and not looked for by name.
TEST(VcxprojReader, FilesTheBuildMakesAreMadeNotMissing) {
  RecordingReader reader;
  AddFiles(reader, kApp, {"Foo_i.c", "main.c", "bin\\out.c"});
  // OutDir is defined here and IntDir is not. An entry below either folder is recognised by the
  // macro it is written with, so it counts as made whether or not the macro can be expanded.
  reader.files.AddFile(kProject, Project(kConfigurations + R"x(
  <PropertyGroup><OutDir>$(ProjectDir)bin\</OutDir></PropertyGroup>
  <ItemDefinitionGroup><Midl><HeaderFileName>%(Filename)_i.h</HeaderFileName></Midl>
  </ItemDefinitionGroup>
  <ItemGroup>
    <Midl Include="idl\Foo.idl" />
    <ClCompile Include="main.c;Foo_i.c;dlldata.c;$(IntDir)made.c;$(OutDir)out.c" />
    <ClInclude Include="Foo_i.h;Foo.h" />
  </ItemGroup>)x"));
  const ProjectListing listing = Read(reader);
  EXPECT_EQ(listing.sources, In(kApp, {"main.c", "Foo_i.c", "bin\\out.c"}));
  const std::string idl = kApp + "idl\\Foo.idl";
  // Each entry gives the path, what it is made from, whether that is an .idl file, and whether the
  // file is there now. MIDL's files are expected in the project's folder, not beside idl\Foo.idl.
  // The path below $(IntDir) keeps its macro, while the one below $(OutDir) is expanded to
  // bin\out.c.
  EXPECT_EQ(listing.made,
            (std::vector<MadeFile>{{kApp + "Foo_i.c", idl, true, true},
                                   {kApp + "dlldata.c", idl, true, false},
                                   {kApp + "$(IntDir)made.c", "$(IntDir)", false, false},
                                   {kApp + "bin\\out.c", "$(OutDir)", false, true},
                                   {kApp + "Foo_i.h", idl, true, false}}));
  // The header the settings do not name is no file MIDL makes.
  EXPECT_EQ(reader.Missing(), Names{kApp + "Foo.h"});
  EXPECT_TRUE(reader.Unresolved().empty());
}

}  // namespace
}  // namespace quorvik::testing
