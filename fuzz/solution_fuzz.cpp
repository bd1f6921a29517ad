// Reads a Visual Studio solution (.sln). The fuzz input is fed as it is
// (the reader answers or throws FileError), then read as the choices of a
// solution description: what comes before the header, the format
// version, the line ends, projects of every kind, solution folders, the
// configuration sections of 2002/2003 or of 2005 on, their mapping lines
// and the configuration chosen; the dependencies of each project's
// ProjectSection(ProjectDependencies) and of the global section that the
// 2002 and 2003 formats kept them in. The reader's projects,
// configurations, missing projects and dependencies must be what the rules
// give.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/vs_support.h"
#include "projects/solution_reader.h"

namespace quorvik::fuzz {
namespace {

// Tests the solution reader in two passes over one input: the raw bytes as a solution, then a
// well-formed solution built from choices drawn from them. ReadOne first draws plain lists of
// projects, configurations and mappings, then writes the solution text from them. The expected
// result comes from the same lists, not from the text, so a change to a written line needs the
// matching change in the reference below it. The reader is run once for projects and
// configurations and again for dependencies, against one fake file system filled beforehand.
const std::string kFolder = "C:\\Work";
const std::string kSolution = kFolder + "\\Suite.sln";
const std::string kCpp = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";
const std::string kFolderType = "{2150E333-8FDC-42A3-9474-1A3956D46DE8}";

// The last two differ only in case, so a folder type has to be recognised whatever its case.
const char* const kTypes[] = {
    "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}", "{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}",
    "{2150E333-8FDC-42A3-9474-1A3956D46DE8}", "{2150e333-8fdc-42a3-9474-1a3956d46de8}"};
// Spellings that stress path handling: a forward slash, an upper-case extension, a parent folder,
// a web address, and byte E9, which is é in Windows-1252.
const char* const kPaths[] = {
    "App\\App.vcxproj",      "lib/Lib.VCPROJ",      "Gone\\Gone.vcxproj",
    "Tool\\Tool.csproj",     "..\\Other\\o.vcproj", "My (App) & co\\m.vcxproj",
    "http://localhost/Site", "caf\xE9\\c.vcxproj",  "Folder"};
// Full paths as the reference resolves them, so "..\Other\o.vcproj" stands here as
// C:\Other\o.vcproj and the E9 byte as UTF-8 C3 A9. A Visual C++ entry of kPaths without its
// counterpart here is expected among the missing, as Gone.vcxproj is.
const char* const kExisting[] = {"C:\\Work\\App\\App.vcxproj", "C:\\Work\\lib\\Lib.VCPROJ",
                                 "C:\\Other\\o.vcproj", "C:\\Work\\My (App) & co\\m.vcxproj",
                                 "C:\\Work\\caf\xC3\xA9\\c.vcxproj"};
// {B} and {b} are one guid to the reference, which compares them in lower case; projects may also
// draw the same guid twice.
const char* const kGuids[] = {"{A}", "{B}", "{C}", "{b}"};
// The dot in "Debug.Static" puts an extra dot in a mapping line, so the configuration does not end
// at the first dot after the guid.
const char* const kSolutionConfigurations[] = {"Debug|Win32", "Release|Win32", "Release|x64",
                                               "Debug.Static|Win32"};
const char* const kOldNames[] = {"Debug", "Release", "Profile"};
const char* const kProjectConfigurations[] = {"Debug|Win32", "Release|x64", "Static Release|Win32"};
// "Other|ARM" matches no name in either table, which exercises a choice the solution does not
// declare.
const char* const kChosen[] = {"Debug|Win32", "release|win32", "Release|x64", "Debug.Static|Win32",
                               "Profile",     "Debug",         "Other|ARM"};
const char* const kLineEnds[] = {"\r\n", "\n", "\r"};

struct Project {
  std::string type, path, guid;
  std::vector<std::string> needs;  // the guids of its ProjectDependencies
};

// One line of the project configuration section, GUID.CONFIGURATION.WHAT = VALUE, where what is
// ActiveCfg or Build.0.
struct Mapping {
  std::string guid, configuration, what, value;
};

void ReadOne(const std::string& data) {
  CheckRawBytes(kSolution, data, [](testing::RecordingReader& reader, const std::string& file) {
    for (const SolutionProject& project : ReadSolution(reader.reading, file, "").projects) {
      Check(!project.counted, "a raw input counted a project that is not there");
    }
  });

  Picker picker(data);
  const bool old = picker.Chance(2);
  const std::string end = picker.From(kLineEnds);
  std::vector<Project> projects;
  for (std::size_t n = picker.Pick(7); n > 0; --n) {
    projects.push_back({picker.From(kTypes), picker.From(kPaths), picker.From(kGuids), {}});
    for (std::size_t d = picker.Pick(3); d > 0; --d)
      projects.back().needs.push_back(picker.From(kGuids));
  }
  std::vector<std::pair<std::string, std::string>> global_needs;
  for (std::size_t n = picker.Pick(3); n > 0; --n) {
    global_needs.emplace_back(picker.From(kGuids), picker.From(kGuids));
  }
  std::vector<std::string> configurations;
  for (std::size_t n = picker.Pick(4); n > 0; --n) {
    configurations.push_back(old ? picker.From(kOldNames) : picker.From(kSolutionConfigurations));
  }
  std::vector<Mapping> mappings;
  for (std::size_t n = picker.Pick(8); n > 0; --n) {
    mappings.push_back(
        {picker.From(kGuids), old ? picker.From(kOldNames) : picker.From(kSolutionConfigurations),
         picker.Chance(2) ? "ActiveCfg" : "Build.0", picker.From(kProjectConfigurations)});
  }
  // The index one past the table stands for no configuration chosen.
  const std::size_t chosen_at = picker.Pick(std::size(kChosen) + 1);
  const std::string chosen = chosen_at < std::size(kChosen) ? kChosen[chosen_at] : "";

  std::string text = picker.Chance(2) ? "\xEF\xBB\xBF" : "";
  for (std::size_t n = picker.Pick(3); n > 0; --n) text += " \t" + end;
  text += "Microsoft Visual Studio Solution File, Format Version " +
          std::string(old ? "8.00" : "12.00") + end + "# Visual Studio 17" + end;
  for (const Project& p : projects) {
    text += "Project(\"" + p.type + "\") = \"Name\", \"" + p.path + "\", \"" + p.guid + "\"" + end +
            "\tProjectSection(ProjectDependencies) = postProject" + end;
    for (const std::string& need : p.needs) text += "\t\t" + need + " = " + need + end;
    text += "\tEndProjectSection" + end + "EndProject" + end;
  }
  text += "Global" + end + "\tGlobalSection(" +
          (old ? "SolutionConfiguration" : "SolutionConfigurationPlatforms") + ") = preSolution" +
          end;
  for (std::size_t i = 0; i < configurations.size(); ++i) {
    // The old format numbers its keys, "ConfigName.0 = Debug"; the newer one repeats the name,
    // "Debug|Win32 = Debug|Win32".
    text += "\t\t" + (old ? "ConfigName." + std::to_string(i) : configurations[i]) + " = " +
            configurations[i] + end;
  }
  text += "\tEndGlobalSection" + end + "\tGlobalSection(" +
          (old ? "ProjectConfiguration" : "ProjectConfigurationPlatforms") + ") = postSolution" +
          end;
  for (const Mapping& m : mappings) {
    text += "\t\t" + m.guid + "." + m.configuration + "." + m.what + " = " + m.value + end;
  }
  // Written for both formats, though the reference takes its pairs only for the old one: in a
  // 12.00 solution these lines must add no dependency.
  text += "\tEndGlobalSection" + end + "\tGlobalSection(ProjectDependencies) = postSolution" + end;
  for (std::size_t i = 0; i < global_needs.size(); ++i) {
    text += "\t\t" + global_needs[i].first + "." + std::to_string(i) + " = " +
            global_needs[i].second + end;
  }
  text += "\tEndGlobalSection" + end + "EndGlobal" + end;

  testing::RecordingReader reader;
  reader.files.chunk = 1 + picker.Pick(100);
  for (const char* path : kExisting) reader.files.AddFile(path, "");
  reader.files.AddFile(kSolution, text);

  // The reference: projects in order, folders out, Visual C++ looked for.
  std::vector<SolutionProject> want;
  // guids runs parallel to want: guids[i] is the lower-case guid of want[i]. Both must be appended
  // together, after the missing projects are skipped, or mappings would go to the wrong project.
  std::vector<std::string> guids, missing;
  for (const Project& p : projects) {
    if (SameNoCase(p.type, kFolderType)) continue;
    const std::string path = Windows1252ToUtf8(p.path);
    const std::string extension = LowerText(ReferenceExtension(path));
    const bool web = path.find("://") != std::string::npos;
    SolutionProject project;
    project.path = web ? path : ReferenceFullPath(kFolder, path);
    // Only Visual C++ files are looked for. Tool.csproj is not in the fake file system either, yet
    // it stays in want, uncounted, and is not reported missing.
    if (!web && (extension == "vcproj" || extension == "vcxproj")) {
      if (!reader.files.Content(project.path)) {
        missing.push_back(project.path);
        continue;
      }
      project.counted = true;
    }
    want.push_back(project);
    guids.push_back(LowerText(p.guid));
  }
  // A configuration named alone is that name on any platform.
  auto matches = [](const std::string& a, const std::string& b) {
    const bool both = a.find('|') != std::string::npos && b.find('|') != std::string::npos;
    // With no bar, find gives npos and substr keeps the whole name, so "Debug" matches
    // "Debug|Win32", while "Release|x64" does not match "Release|Win32".
    return both ? SameNoCase(a, b) : SameNoCase(a.substr(0, a.find('|')), b.substr(0, b.find('|')));
  };
  bool declared = false;
  for (const std::string& c : configurations) declared = declared || matches(chosen, c);
  for (std::size_t i = 0; i < want.size() && !chosen.empty(); ++i) {
    // A choice the solution does not declare is handed to each project as it stands, and the
    // mappings are not consulted.
    if (!declared) {
      want[i].configuration = chosen;
      continue;
    }
    // Each solution configuration chosen maps the project to one of its
    // own; those it builds count, each once, in the solution's order.
    std::vector<std::string> built;
    std::string first;
    for (const std::string& c : configurations) {
      if (!matches(chosen, c)) continue;
      bool mapped = false, builds = false;
      std::string active;
      for (const Mapping& m : mappings) {
        if (LowerText(m.guid) != guids[i] || !SameNoCase(m.configuration, c)) continue;
        mapped = true;
        // The value comes from ActiveCfg, the last one if repeated; Build.0 only says that it is
        // built. With ActiveCfg = Release|x64 and Build.0 = Debug|Win32 the project builds
        // Release|x64. Build.0 alone counts as built with an empty name.
        if (m.what == "ActiveCfg") active = m.value;
        if (m.what == "Build.0") builds = true;
      }
      if (!mapped) continue;
      if (first.empty()) first = active;
      bool again = false;
      // A solution that lists "Debug|Win32" twice yields the same active configuration twice; it
      // is kept once.
      for (const std::string& each : built) again = again || SameNoCase(each, active);
      if (builds && !again) built.push_back(active);
    }
    want[i].built = !built.empty();
    // When nothing is built, the first active configuration found is still reported, or an empty
    // one if no mapping applies.
    want[i].configuration = built.empty() ? first : built.front();
    if (built.size() > 1) want[i].more_configurations.assign(built.begin() + 1, built.end());
  }

  CheckSolution([&] { return ReadSolution(reader.reading, kSolution, chosen); }, reader, want,
                configurations, missing);

  // Every project by its guid, found or not, the first of a guid; a pair
  // once, in the order of the file; a guid of no project names nothing.
  std::map<std::string, std::string> paths;
  std::vector<std::pair<std::string, std::string>> needs;
  for (const Project& p : projects) {
    if (SameNoCase(p.type, kFolderType)) continue;
    const std::string path = Windows1252ToUtf8(p.path);
    paths.try_emplace(LowerText(p.guid), path.find("://") != std::string::npos
                                             ? path
                                             : ReferenceFullPath(kFolder, path));
    for (const std::string& need : p.needs) needs.emplace_back(LowerText(p.guid), LowerText(need));
  }
  if (old) {
    for (const auto& [from, to] : global_needs) needs.emplace_back(LowerText(from), LowerText(to));
  }
  std::vector<std::string> expected;
  for (const auto& [from, to] : needs) {
    if (!paths.count(from) || !paths.count(to)) continue;
    // Pairs are compared by path, not guid, so two guids that share a path give one pair. A
    // project that names itself is kept as a pair.
    const std::string pair = LowerText(paths[from]) + " -> " + LowerText(paths[to]);
    if (std::find(expected.begin(), expected.end(), pair) == expected.end())
      expected.push_back(pair);
  }
  std::vector<std::string> read;
  for (const ListedDependency& d : ReadSolution(reader.reading, kSolution, chosen).dependencies) {
    read.push_back(LowerText(d.project) + " -> " + LowerText(d.depends_on));
  }
  CheckNames(read, expected, "dependencies");
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The size is passed along so that zero bytes in the input do not end the string.
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
