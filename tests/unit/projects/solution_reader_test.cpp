// The solution readers: the .sln of every format version and the XML
// solution, their projects and their configuration mappings.
#include "projects/solution_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/project_fixture.h"
#include "tests/common/recording_reader.h"

namespace quorvik::testing {
namespace {

using Names = std::vector<std::string>;

// The trailing backslash lets the tests append a relative path directly: kWork + "Suite.sln" is
// C:\Work\Suite.sln.
const std::string kWork = "C:\\Work\\";
const std::string kSolution = kWork + "Suite.sln";
// The three type GUIDs carry their own braces, unlike the project GUIDs handed to ProjectLine,
// which adds braces to those itself.
const std::string kCpp = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";
const std::string kCSharp = "{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}";
const std::string kFolder = "{2150E333-8FDC-42A3-9474-1A3956D46DE8}";

// Builds the opening line of a project entry without a line end, which the caller has to supply.
// With kCpp, "App", "App.vcxproj" and "A" the line ends in = "App", "App.vcxproj", "{A}". The type
// is put in as given, so it must bring its braces; the GUID must come without them.
std::string ProjectLine(const std::string& type, const std::string& name, const std::string& path,
                        const std::string& guid) {
  return "Project(\"" + type + "\") = \"" + name + "\", \"" + path + "\", \"{" + guid + "}\"";
}

// A solution of Visual Studio 2010 on: an application, a library in a
// solution folder, a C# tool, a missing project, a web site.
std::string ModernSolution() {
  // The spelling varies on purpose and the tests' expectations rest on it: a byte order mark and a
  // blank line stand before the header, lib/Lib.VCXPROJ has a forward slash and an upper-case
  // extension, and one mapping line says {b} where the project says {B}. B has ActiveCfg lines but
  // no Build.0, C has no line for Debug, and E has no mapping at all.
  return "\xEF\xBB\xBF\r\n" + CrLf({"Microsoft Visual Studio Solution File, Format Version 12.00",
                                    "# Visual Studio Version 17",
                                    "VisualStudioVersion = 17.6.33712.159",
                                    ProjectLine(kCpp, "App", "App\\App.vcxproj", "A"),
                                    "\tProjectSection(ProjectDependencies) = postProject",
                                    "\t\t{B} = {B}",
                                    "\tEndProjectSection",
                                    "EndProject",
                                    ProjectLine(kFolder, "Libraries", "Libraries", "F"),
                                    "EndProject",
                                    ProjectLine(kCpp, "Lib", "lib/Lib.VCXPROJ", "B"),
                                    "EndProject",
                                    ProjectLine(kCSharp, "Tool", "Tool\\Tool.csproj", "C"),
                                    "EndProject",
                                    ProjectLine(kCpp, "Gone", "Gone\\Gone.vcxproj", "D"),
                                    "EndProject",
                                    ProjectLine("{E24C65DC-7377-472B-9ABA-BC803B73C61A}", "Site",
                                                "http://localhost/Site", "E"),
                                    "EndProject",
                                    "Global",
                                    "\tGlobalSection(SolutionConfigurationPlatforms) = preSolution",
                                    "\t\tDebug|Win32 = Debug|Win32",
                                    "\t\tRelease|Win32 = Release|Win32",
                                    "\tEndGlobalSection",
                                    "\tGlobalSection(ProjectConfigurationPlatforms) = postSolution",
                                    "\t\t{A}.Debug|Win32.ActiveCfg = Debug|Win32",
                                    "\t\t{A}.Debug|Win32.Build.0 = Debug|Win32",
                                    "\t\t{A}.Release|Win32.ActiveCfg = Release|x64",
                                    "\t\t{A}.Release|Win32.Build.0 = Release|x64",
                                    "\t\t{b}.Debug|Win32.ActiveCfg = Debug|Win32",
                                    "\t\t{B}.Release|Win32.ActiveCfg = Static Release|Win32",
                                    "\t\t{C}.Release|Win32.ActiveCfg = Release|Any CPU",
                                    "\t\t{C}.Release|Win32.Build.0 = Release|Any CPU",
                                    "\tEndGlobalSection",
                                    "EndGlobal"});
}

// The part of a SolutionProject that most listings here are compared by. It leaves out
// more_configurations, so a test that depends on those has to check them separately.
struct Seen {
  std::string path;
  bool counted;
  std::string configuration;
  bool built;
  // Compares member by member; EXPECT_EQ on two vectors of Seen needs it.
  bool operator==(const Seen&) const = default;
};

// Keeps the order of the listing, so comparing the result also checks the order in which the
// projects were listed.
std::vector<Seen> Projects(const SolutionListing& listing) {
  std::vector<Seen> seen;
  for (const SolutionProject& p : listing.projects) {
    seen.push_back({p.path, p.counted, p.configuration, p.built});
  }
  return seen;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen.
// Without it a failed comparison would show the raw bytes of the struct instead of its values.
void PrintTo(const Seen& s, std::ostream* out) {
  *out << s.path << (s.counted ? " counted " : " skipped ") << s.configuration
       << (s.built ? " built" : " not built");
}

// Puts the solution in place with just two of its projects. Lib is stored as Lib.vcxproj while the
// solution writes Lib.VCXPROJ, so finding it takes a comparison that ignores case. Gone is left
// out to be reported missing; Tool is left out too, which must not be reported, since a C# project
// is not looked for.
RecordingReader ModernFixture() {
  RecordingReader reader;
  reader.files.AddFile(kSolution, ModernSolution());
  reader.files.AddFile(kWork + "App\\App.vcxproj", "");
  reader.files.AddFile(kWork + "lib\\Lib.vcxproj", "");
  return reader;
}

// With no configuration chosen, the mappings play no part: each listed project has an empty
// configuration and counts as built, even Lib, which no Build.0 line names. The missing Gone is
// dropped from the listing, while Tool and Site stay in it as not counted.
TEST(SolutionReader, ListsProjectsWithoutFoldersAndLooksForVisualCppOnly) {
  RecordingReader reader = ModernFixture();
  const SolutionListing listing = ReadSolution(reader.reading, kSolution, "");
  EXPECT_EQ(Projects(listing), (std::vector<Seen>{
                                   {kWork + "App\\App.vcxproj", true, "", true},
                                   {kWork + "lib\\Lib.VCXPROJ", true, "", true},
                                   {kWork + "Tool\\Tool.csproj", false, "", true},
                                   {"http://localhost/Site", false, "", true},
                               }));
  EXPECT_EQ(listing.configurations, (Names{"Debug|Win32", "Release|Win32"}));
  // The paths looked for are already joined to the solution's directory with backslashes, but keep
  // the letter case of the solution. Tool and Site are absent because no lookup is made for them.
  EXPECT_EQ(reader.looked_for, (Names{kWork + "App\\App.vcxproj", kWork + "lib\\Lib.VCXPROJ",
                                      kWork + "Gone\\Gone.vcxproj"}));
  EXPECT_EQ(reader.Missing(), Names{kWork + "Gone\\Gone.vcxproj"});
  // The entry is the path of the last project as the solution writes it, and it remains set after
  // the reading has ended.
  EXPECT_EQ(reader.reading.entry(), "http://localhost/Site");
}

// For Debug|Win32, Lib is found through the {b} line although its GUID is declared as {B}; having
// ActiveCfg but no Build.0, it gets a configuration and is not built. Tool and Site have no line
// for Debug, so they get an empty configuration and are not built. The choice release|win32
// matches Release|Win32 regardless of case and turns App into Release|x64.
TEST(SolutionReader, ChosenConfigurationMapsEachProject) {
  const struct {
    std::string chosen;
    // Each pair is the expected configuration and whether it is built, in listing order. Gone has
    // no pair because a missing project is not listed.
    std::vector<std::pair<std::string, bool>> mapped;  // App, Lib, Tool, Site
  } cases[] = {
      {"Debug|Win32", {{"Debug|Win32", true}, {"Debug|Win32", false}, {"", false}, {"", false}}},
      {"release|win32",
       {{"Release|x64", true},
        {"Static Release|Win32", false},
        {"Release|Any CPU", true},
        {"", false}}},
      // Not the solution's: every project is given it as it stands.
      {"Profile|ARM",
       {{"Profile|ARM", true},
        {"Profile|ARM", true},
        {"Profile|ARM", true},
        {"Profile|ARM", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    RecordingReader reader = ModernFixture();
    const SolutionListing listing = ReadSolution(reader.reading, kSolution, c.chosen);
    // This must be an ASSERT: the loop below indexes listing.projects by the size of c.mapped and
    // would read past the end of a shorter listing.
    ASSERT_EQ(listing.projects.size(), c.mapped.size());
    for (std::size_t i = 0; i < c.mapped.size(); ++i) {
      EXPECT_EQ(listing.projects[i].configuration, c.mapped[i].first) << i;
      EXPECT_EQ(listing.projects[i].built, c.mapped[i].second) << i;
    }
  }
}

// A solution configuration chosen by its name alone is that name on every
// platform of the solution: a project is counted in each project
// configuration they build it in, the solution's first first, each once,
// and is not built when none of them builds it.
TEST(SolutionReader, ANameAloneMapsEachProjectOnEveryPlatform) {
  // The solution lists Release|x64 before Release|Win32, while App's mapping lines come the other
  // way round, so the expected order can only come from the solution's own list. Lib maps both
  // platforms to Release|Win32, which tests that duplicates are dropped. Dll has ActiveCfg lines
  // without any Build.0.
  const std::string text = CrLf({"Microsoft Visual Studio Solution File, Format Version 12.00",
                                 ProjectLine(kCpp, "App", "App.vcxproj", "A"),
                                 "EndProject",
                                 ProjectLine(kCpp, "Lib", "Lib.vcxproj", "B"),
                                 "EndProject",
                                 ProjectLine(kCpp, "Dll", "Dll.vcxproj", "C"),
                                 "EndProject",
                                 "Global",
                                 "\tGlobalSection(SolutionConfigurationPlatforms) = preSolution",
                                 "\t\tRelease|x64 = Release|x64",
                                 "\t\tRelease|Win32 = Release|Win32",
                                 "\t\tDebug|Win32 = Debug|Win32",
                                 "\tEndGlobalSection",
                                 "\tGlobalSection(ProjectConfigurationPlatforms) = postSolution",
                                 "\t\t{A}.Release|Win32.ActiveCfg = Unicode Release|Win32",
                                 "\t\t{A}.Release|Win32.Build.0 = Unicode Release|Win32",
                                 "\t\t{A}.Release|x64.ActiveCfg = Unicode Release|x64",
                                 "\t\t{A}.Release|x64.Build.0 = Unicode Release|x64",
                                 "\t\t{B}.Release|Win32.ActiveCfg = Release|Win32",
                                 "\t\t{B}.Release|x64.ActiveCfg = Release|Win32",
                                 "\t\t{B}.Release|x64.Build.0 = Release|Win32",
                                 "\t\t{B}.Release|Win32.Build.0 = Release|Win32",
                                 "\t\t{C}.Release|Win32.ActiveCfg = Release|Win32",
                                 "\t\t{C}.Release|x64.ActiveCfg = Release|x64",
                                 "\tEndGlobalSection",
                                 "EndGlobal"});
  RecordingReader reader;
  reader.files.AddFile(kSolution, text);
  // All three files must exist: a Visual C++ project that is not found is left out of the listing,
  // and the indexes 0 to 2 below would no longer fit.
  for (const char* name : {"App", "Lib", "Dll"}) {
    reader.files.AddFile(kWork + name + ".vcxproj", "");
  }
  const SolutionListing listing = ReadSolution(reader.reading, kSolution, "release");
  ASSERT_EQ(listing.projects.size(), 3u);
  // App is built as Unicode Release|x64 and Unicode Release|Win32; the first goes into
  // configuration and the rest into more_configurations.
  EXPECT_EQ(listing.projects[0].configuration, "Unicode Release|x64");
  EXPECT_EQ(listing.projects[0].more_configurations, Names{"Unicode Release|Win32"});
  EXPECT_TRUE(listing.projects[0].built);
  // Both platforms lead to Release|Win32, so it is held once and nothing is left for
  // more_configurations.
  EXPECT_EQ(listing.projects[1].configuration, "Release|Win32");
  EXPECT_TRUE(listing.projects[1].more_configurations.empty());
  EXPECT_TRUE(listing.projects[1].built);
  // A project that no matching configuration builds still reports the one mapped for the
  // solution's first match, here Release|x64.
  EXPECT_EQ(listing.projects[2].configuration, "Release|x64");
  EXPECT_FALSE(listing.projects[2].built);
  // With its platform, one of them only.
  const SolutionListing one = ReadSolution(reader.reading, kSolution, "Release|Win32");
  EXPECT_EQ(one.projects[0].configuration, "Unicode Release|Win32");
  EXPECT_TRUE(one.projects[0].more_configurations.empty());
}

// Visual Studio 2002 and 2003 name configurations alone, and map them by
// name.
TEST(SolutionReader, OldFormatsMapByTheConfigurationsName) {
  // The section lists its configurations in two forms, ConfigName.0 = Debug and Release = Release.
  // The expected names Debug and Release show that the first form is read from the right of the
  // equals sign. The mapping keys, such as {A}.Debug.ActiveCfg, hold no platform.
  const std::string text = CrLf(
      {"Microsoft Visual Studio Solution File, Format Version 8.00",
       ProjectLine(kCpp, "zlib", "zlib.vcproj", "A"),
       "\tProjectSection(ProjectDependencies) = postProject", "\tEndProjectSection", "EndProject",
       "Global", "\tGlobalSection(SolutionConfiguration) = preSolution", "\t\tConfigName.0 = Debug",
       "\t\tRelease = Release", "\tEndGlobalSection",
       "\tGlobalSection(ProjectConfiguration) = postSolution",
       "\t\t{A}.Debug.ActiveCfg = Debug|Win32", "\t\t{A}.Debug.Build.0 = Debug|Win32",
       "\t\t{A}.Release.ActiveCfg = ReleaseWithoutAsm|Win32", "\tEndGlobalSection", "EndGlobal"});
  // Release|Win32 is matched by the part before the bar, giving ReleaseWithoutAsm|Win32, and is
  // not built for lack of a Build.0 line. Other is not a configuration of the solution, so it is
  // passed on unchanged and counts as built.
  const struct {
    std::string chosen;
    std::string configuration;
    bool built;
  } cases[] = {
      {"", "", true},
      {"Debug", "Debug|Win32", true},
      {"Release|Win32", "ReleaseWithoutAsm|Win32", false},
      {"Other", "Other", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    RecordingReader reader;
    reader.files.AddFile(kSolution, text);
    reader.files.AddFile(kWork + "zlib.vcproj", "");
    const SolutionListing listing = ReadSolution(reader.reading, kSolution, c.chosen);
    EXPECT_EQ(Projects(listing),
              (std::vector<Seen>{{kWork + "zlib.vcproj", true, c.configuration, c.built}}));
    EXPECT_EQ(listing.configurations, (Names{"Debug", "Release"}));
  }
}

// A line may end in CR LF, LF or CR alone, and blank lines before the header are passed over,
// including one that holds spaces and a tab.
TEST(SolutionReader, EveryLineEndAndAByteOrderMarkBeforeBlankLines) {
  const std::string lines[] = {"Microsoft Visual Studio Solution File, Format Version 11.00",
                               ProjectLine(kCpp, "App", "App\\App.vcxproj", "A"), "EndProject"};
  for (const char* end : {"\r\n", "\n", "\r"}) {
    RecordingReader reader;
    // Five-byte reads cut through the lines. With CR LF, the mark and the two blank lines take 10
    // bytes and the header 59, so the CR after the header is byte 70, the last of the fourteenth
    // read, and its LF opens the fifteenth. The pair must still count as one line end.
    reader.files.chunk = 5;
    std::string text = std::string("\xEF\xBB\xBF") + end + "  \t" + end;
    for (const std::string& line : lines) text += line + end;
    reader.files.AddFile(kSolution, text);
    reader.files.AddFile(kWork + "App\\App.vcxproj", "");
    // The line end is shown as a number because the character itself would not be readable: 10 for
    // LF, and 13 for both CR LF and CR.
    EXPECT_EQ(ReadSolution(reader.reading, kSolution, "").projects.size(), 1u) << int(end[0]);
  }
}

// Regression: a byte order mark was skipped only when the first read held
// all three of its bytes.
TEST(SolutionReader, ByteOrderMarkSplitAcrossReadsIsSkipped) {
  // One byte per read spreads the mark over three reads, two bytes over two. The project is a C#
  // one, so it is listed without a file having to be added for it.
  for (std::size_t chunk : {1u, 2u}) {
    RecordingReader reader;
    reader.files.chunk = chunk;
    reader.files.AddFile(
        kSolution, "\xEF\xBB\xBFMicrosoft Visual Studio Solution File, Format Version 12.00\r\n" +
                       ProjectLine(kCSharp, "T", "T.csproj", "C") + "\r\n");
    EXPECT_EQ(ReadSolution(reader.reading, kSolution, "").projects.size(), 1u) << chunk;
  }
}

TEST(SolutionReader, WhatIsNoSolutionIsAFileError) {
  const std::string header = "Microsoft Visual Studio Solution File, Format Version 12.00\r\n";
  const std::string no_header =
      "the file is no solution: it does not begin with \"Microsoft Visual Studio Solution File, "
      "Format Version\"";
  const struct {
    std::string text;
    std::string description;
  } cases[] = {
      {"", no_header},
      {"\r\n\r\n", no_header},
      {"# Visual Studio 2010\r\n" + header, no_header},
      {"<?xml version=\"1.0\"?><Solution/>", no_header},
      {header + "Project(\"{X}\") = \"App\"\r\n", "line 2 is no project line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    RecordingReader reader;
    reader.files.AddFile(kSolution, c.text);
    try {
      ReadSolution(reader.reading, kSolution, "");
      // Reached when ReadSolution returns normally. Without it, a reader that accepted the text
      // would let the test pass unnoticed.
      ADD_FAILURE() << "no FileError";
    } catch (const FileError& error) {
      EXPECT_EQ(error.description(), c.description);
    }
  }
}

// A line longer than any solution's is told of and passed over; the lines
// after it are read.
TEST(SolutionReader, ALineTooLongIsToldOfAndPassedOver) {
  const std::string header = "Microsoft Visual Studio Solution File, Format Version 12.00\r\n";
  // The empty end makes the long line the last of the file, ended by the end of the data rather
  // than by a line end.
  for (const char* end : {"\r\n", "\n", "\r", ""}) {
    RecordingReader reader;
    reader.files.AddFile(kWork + "App\\App.vcxproj", "");
    // One character over the limit, the shortest line that has to be refused.
    std::string text = header + std::string(kMaxSolutionLine + 1, 'x') + end;
    // For the empty end, *end is the terminating zero and no project is added, since it would only
    // lengthen the same line. That case therefore expects an empty listing below.
    if (*end) text += ProjectLine(kCpp, "App", "App\\App.vcxproj", "A") + "\r\nEndProject\r\n";
    reader.files.AddFile(kSolution, text);
    const SolutionListing listing = ReadSolution(reader.reading, kSolution, "");
    EXPECT_EQ(reader.TooLong(), std::vector<std::string>{kSolution + ":2"}) << *end;
    EXPECT_EQ(listing.projects.size(), *end ? 1u : 0u);
  }
}

// Regression: a solution saved in UTF-16 was taken for no solution.
TEST(SolutionReader, AUtf16SolutionIsRead) {
  const std::string text = CrLf({"Microsoft Visual Studio Solution File, Format Version 12.00",
                                 ProjectLine(kCpp, "App", "App\\App.vcxproj", "A"), "EndProject"});
  // The mark FF FE announces little-endian UTF-16, so each character's low byte comes first and
  // its zero high byte second. Widening this way is correct because the text is plain ASCII.
  std::string utf16 = "\xFF\xFE";
  for (char c : text) {
    utf16 += c;
    // The zero has to be appended as a character; the string literal "\0" would append nothing.
    utf16 += '\0';
  }
  RecordingReader reader;
  reader.files.AddFile(kWork + "App\\App.vcxproj", "");
  reader.files.AddFile(kSolution, utf16);
  EXPECT_EQ(ReadSolution(reader.reading, kSolution, "").projects.size(), 1u);
}

// Runs the reader against files written through HostDrives instead of the recording reader. The
// project is written as app\app.vcproj and the solution names APP\App.VCPROJ: it is found, and the
// listing keeps the solution's spelling. The project that does not exist yields the single message
// expected in the window.
TEST(SolutionReaderOnHost, ProjectWithOtherCaseOnTheDiskIsFound) {
  HostDrives drives{'C'};
  drives.Write(kSolution,
               CrLf({"Microsoft Visual Studio Solution File, Format Version 9.00",
                     ProjectLine(kCpp, "App", "APP\\App.VCPROJ", "A"), "EndProject",
                     ProjectLine(kCpp, "Gone", "Gone\\Gone.vcproj", "B"), "EndProject"}));
  drives.Write(kWork + "app\\app.vcproj", "");
  HostRun host(drives.options);
  const SolutionListing listing = ReadAndTell(
      host.engine, [](Reading& reading) { return ReadSolution(reading, kSolution, ""); });
  EXPECT_EQ(Projects(listing), (std::vector<Seen>{{kWork + "APP\\App.VCPROJ", true, "", true}}));
  EXPECT_EQ(MessageTexts(host.window), Names{"Cannot locate:\r\n" + kWork + "Gone\\Gone.vcproj"});
}

const std::string kXmlSolution = kWork + "Suite.slnx";

// Tool sits two folders deep and has one rule of each kind; in their Solution patterns a star
// stands for any build type or platform. The Build rule of Cs names no solution configuration and
// so holds for all of them. The paths mix both slashes, and the raw string keeps the backslash in
// lib\Lib.vcxproj as it is. Gone comes last, so it is the final entry.
std::string XmlSolution() {
  return R"x(<Solution>
  <Configurations>
    <BuildType Name="Debug" /><BuildType Name="Release" />
    <Platform Name="x64" /><Platform Name="x86" />
  </Configurations>
  <Folder Name="/apps/">
    <Folder Name="/apps/tools/">
      <Project Path="apps/tools/Tool.vcxproj">
        <BuildType Solution="Release|*" Project="Debug" />
        <Platform Solution="*|x64" Project="ARM64" />
        <Build Solution="Debug|x86" Project="false" />
      </Project>
    </Folder>
  </Folder>
  <Project Path="lib\Lib.vcxproj" />
  <Project Path="cs/Cs.csproj"><Build Project="false" /></Project>
  <Project Path="gone/Gone.vcxproj" />
</Solution>)x";
}

// In Debug|x86 the platform becomes Win32 for the .vcxproj projects but stays x86 for the C# one.
// For release|X64 both of Tool's rules apply and give Debug|ARM64, while Lib keeps the choice as
// typed. Profile is not a build type of the solution, so no rule applies: Tool stays at x64 and Cs
// counts as built despite its Build rule. The same holds for Cs when nothing is chosen.
TEST(XmlSolutionReader, ProjectsAtAnyDepthWithTheirRules) {
  const struct {
    std::string chosen;
    std::vector<Seen> projects;
  } cases[] = {
      {"",
       {{kWork + "apps\\tools\\Tool.vcxproj", true, "", true},
        {kWork + "lib\\Lib.vcxproj", true, "", true},
        {kWork + "cs\\Cs.csproj", false, "", true}}},
      {"Debug|x86",
       {{kWork + "apps\\tools\\Tool.vcxproj", true, "Debug|Win32", false},
        {kWork + "lib\\Lib.vcxproj", true, "Debug|Win32", true},
        {kWork + "cs\\Cs.csproj", false, "Debug|x86", false}}},
      {"release|X64",
       {{kWork + "apps\\tools\\Tool.vcxproj", true, "Debug|ARM64", true},
        {kWork + "lib\\Lib.vcxproj", true, "release|X64", true},
        {kWork + "cs\\Cs.csproj", false, "release|X64", false}}},
      {"Profile|x64",
       {{kWork + "apps\\tools\\Tool.vcxproj", true, "Profile|x64", true},
        {kWork + "lib\\Lib.vcxproj", true, "Profile|x64", true},
        {kWork + "cs\\Cs.csproj", false, "Profile|x64", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    RecordingReader reader;
    reader.files.AddFile(kXmlSolution, XmlSolution());
    reader.files.AddFile(kWork + "apps\\tools\\Tool.vcxproj", "");
    reader.files.AddFile(kWork + "lib\\Lib.vcxproj", "");
    const SolutionListing listing = ReadXmlSolution(reader.reading, kXmlSolution, c.chosen);
    EXPECT_EQ(Projects(listing), c.projects);
    // Each build type is paired with each platform, the build type varying slowest. The list keeps
    // the solution's own x86; Win32 appears only in what the projects are given.
    EXPECT_EQ(listing.configurations,
              (Names{"Debug|x64", "Debug|x86", "Release|x64", "Release|x86"}));
    EXPECT_EQ(reader.Missing(), Names{kWork + "gone\\Gone.vcxproj"});
    // The entry keeps the forward slash of the file, whereas the missing path above is joined to
    // the directory and uses backslashes.
    EXPECT_EQ(reader.reading.entry(), "gone/Gone.vcxproj");
  }
}

// A build type chosen alone is each of the solution's platforms with it;
// the rules decide for each.
TEST(XmlSolutionReader, ABuildTypeAloneIsEachPlatformWithIt) {
  RecordingReader reader;
  reader.files.AddFile(kWork + "App.vcxproj", "");
  reader.files.AddFile(kWork + "Lib.vcxproj", "");
  reader.files.AddFile(
      kWork + "Suite.slnx",
      CrLf({"<Solution><Configurations><BuildType Name=\"Debug\"/><BuildType Name=\"Release\"/>",
            "<Platform Name=\"x86\"/><Platform Name=\"x64\"/></Configurations>",
            "<Project Path=\"App.vcxproj\"/>",
            "<Project Path=\"Lib.vcxproj\"><Build Solution=\"*|x64\" Project=\"false\"/>",
            "<BuildType Solution=\"Release|*\" Project=\"Static Release\"/></Project>",
            "</Solution>"}));
  const SolutionListing listing = ReadXmlSolution(reader.reading, kWork + "Suite.slnx", "release");
  ASSERT_EQ(listing.projects.size(), 2u);
  // The platforms follow the order of the file, x86 first, and x86 is given to the project as
  // Win32. The build type keeps the case in which it was chosen.
  EXPECT_EQ(listing.projects[0].configuration, "release|Win32");
  EXPECT_EQ(listing.projects[0].more_configurations, Names{"release|x64"});
  // The Build rule takes x64 away and leaves x86 alone, where Release becomes Static Release. One
  // remaining platform is enough for the project to count as built.
  EXPECT_EQ(listing.projects[1].configuration, "Static Release|Win32");
  EXPECT_TRUE(listing.projects[1].more_configurations.empty());
  EXPECT_TRUE(listing.projects[1].built);
}

// A solution without a Configurations element still offers two configurations. The project file is
// never added, yet it is listed, because a .csproj is not looked for.
TEST(XmlSolutionReader, WithoutConfigurationsDebugAndReleaseForAnyCpu) {
  RecordingReader reader;
  reader.files.AddFile(kXmlSolution, "<Solution><Project Path=\"a.csproj\"/></Solution>");
  const SolutionListing listing = ReadXmlSolution(reader.reading, kXmlSolution, "");
  EXPECT_EQ(listing.configurations, (Names{"Debug|Any CPU", "Release|Any CPU"}));
  EXPECT_EQ(listing.projects.size(), 1u);
}

// Regression: the parent of an element was looked at after the list of
// open elements had grown, and so moved (the sanitizers see it).
TEST(XmlSolutionReader, ParentOfADeepElementSurvivesTheOpenElementsGrowing) {
  RecordingReader reader;
  reader.files.AddFile(kWork + "a\\b.vcxproj", "");
  std::string folders, closing;
  // The root and nine folders make ten open elements when the Project element starts as the
  // eleventh. Fewer levels might not make the list grow at the moment that matters.
  for (int depth = 0; depth < 9; ++depth) {
    folders += "<Folder Name=\"/f" + std::to_string(depth) + "/\">";
    closing += "</Folder>";
  }
  reader.files.AddFile(kXmlSolution, "<Solution>" + folders + "<Project Path=\"a/b.vcxproj\"/>" +
                                         closing + "</Solution>");
  const SolutionListing listing = ReadXmlSolution(reader.reading, kXmlSolution, "");
  EXPECT_EQ(Projects(listing), (std::vector<Seen>{{kWork + "a\\b.vcxproj", true, "", true}}));
}

// In the first case the opening tags take 36 characters, so the closing tag starts at column 37
// and its name, where the mismatch is reported, at column 39. The second text is well-formed XML
// and is refused for its root element alone.
TEST(XmlSolutionReader, MalformedOrOtherXmlIsAFileError) {
  const struct {
    std::string text;
    std::string description;
  } cases[] = {
      {"<Solution><Project Path=\"a.vcxproj\"></Solution>", "mismatched tag at line 1, column 39"},
      {"<Project/>", "the root element is Project, not Solution: the file is no XML solution"},
      {"Microsoft Visual Studio Solution File", "syntax error at line 1, column 1"},
  };
  for (const auto& c : cases) {
    RecordingReader reader;
    reader.files.AddFile(kXmlSolution, c.text);
    try {
      ReadXmlSolution(reader.reading, kXmlSolution, "");
      ADD_FAILURE() << "no FileError for " << c.text;
    } catch (const FileError& error) {
      EXPECT_EQ(error.description(), c.description);
    }
  }
}

}  // namespace
}  // namespace quorvik::testing
