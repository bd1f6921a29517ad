// Reads a Visual C++ 2002 to 2008 project (.vcproj). The fuzz input is fed
// as it is (the reader answers or throws FileError), then read as the
// choices of a project description: configurations, a Files section of
// filters and files nested at random, exclusions per configuration, an
// encoding and the configuration chosen; each configuration's type and
// tools, the linker's AdditionalDependencies among them, and a References
// section of projects found from the project's folder, from the solution's
// or from neither. The description is written as the project and the
// reader's list, its unresolved entries, the files it looked for and what
// it says of the project must be what the rules give.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/facts_support.h"
#include "fuzz/vs_support.h"
#include "projects/vcproj_reader.h"

namespace quorvik::fuzz {
namespace {

// The folder that relative entries are resolved against; kProject is built from it and so must
// follow it.
const std::string kFolder = "C:\\Work\\App";
const std::string kProject = kFolder + "\\App.vcproj";

// Entries in Latin-1, as the description writes them.
const char* const kEntries[] = {
    "main.c",
    ".\\util.H",
    "src\\deep.cpp",
    "sub/inner.hpp",
    "caf\xE9.c",
    "My Files (x) & \"y\"\\it.c",
    "..\\shared\\s.cc",
    "inline.inl",
    "C:\\Lib\\lib.c",
    "gone.c",
    "..\\nowhere\\x.h",
    "D:\\x.c",
    "App.rc",
    "App.def",
    "readme.txt",
    "Makefile",
    "$(IntDir)\\App.res",
    "$(InputName).h",
    "$(Gen)",
    "a.c++",
};
// The ones of those that exist, as full paths in UTF-8.
const char* const kExisting[] = {
    "C:\\Work\\App\\main.c",
    "C:\\Work\\App\\util.H",
    "C:\\Work\\App\\src\\deep.cpp",
    "C:\\Work\\App\\sub\\inner.hpp",
    "C:\\Work\\App\\caf\xC3\xA9.c",
    "C:\\Work\\App\\My Files (x) & \"y\"\\it.c",
    "C:\\Work\\shared\\s.cc",
    "C:\\Work\\App\\inline.inl",
    "C:\\Lib\\lib.c",
    "C:\\Work\\App\\App.rc",
    "C:\\Work\\App\\a.c++",
};
const char* const kConfigurations[] = {"Debug|Win32", "Release|Win32", "Debug|x64",
                                       "RELEASE|win32"};
const char* const kExcludedValues[] = {"true", "TRUE", " true ", "false", "True", ""};
// A configuration's ConfigurationType; empty: no attribute.
const char* const kConfigurationTypes[] = {"", "1", "2", "4", "10", "0", " 2 ", "7", "Exe"};
const char* const kToolNames[] = {"VCLinkerTool", "VCLibrarianTool", "vclinkertool",
                                  "VCCLCompilerTool"};
const char* const kLibraryLists[] = {"ws2_32.lib",
                                     "WS2_32.LIB  comctl32.lib",
                                     "$(NoInherit) kernel32.lib",
                                     "\"C:\\My Libs\\x.lib\" y.obj",
                                     "a.lib a.lib A.LIB",
                                     "\"\" \"open.lib",
                                     "$(noinherit)",
                                     ""};
const std::string kSolutionDir = "C:\\Work\\";
// A References section's RelativePathToProject; empty: no attribute.
const char* const kProjectPaths[] = {
    "Lib\\Lib.vcproj",   "..\\Shared\\Shared.vcproj", "Tool\\Tool.vcproj",  "lib\\.\\LIB.vcproj",
    "Nowhere\\N.vcproj", "C:\\Other\\O.vcproj",       "sub/Lib/Lib.vcproj", ""};
// Where those are: Lib in the project's folder and the solution's, Shared
// and Tool in the solution's.
const char* const kProjectsThere[] = {"C:\\Work\\App\\Lib\\Lib.vcproj", "C:\\Work\\Lib\\Lib.vcproj",
                                      "C:\\Work\\App\\sub\\Lib\\Lib.vcproj",
                                      "C:\\Shared\\Shared.vcproj", "C:\\Work\\Tool\\Tool.vcproj"};

struct FileConfiguration {
  std::string name;
  std::string excluded;  // empty: no attribute
};

// An element of the Files section. A filter uses only children; a file has an entry and may have
// children too, so code that walks the tree must descend into both.
struct Node {
  bool filter = false;
  std::string entry;  // a File's RelativePath
  std::vector<FileConfiguration> configurations;
  std::vector<Node> children;
};

struct Tool {
  std::string name;
  std::string libraries;  // empty: no attribute
};

struct Configuration {
  std::string name;
  std::string type;  // empty: no attribute
  std::vector<Tool> tools;
};

struct Description {
  XmlEncoding encoding{};
  std::vector<Configuration> configurations;
  std::vector<Node> files;
  std::vector<std::string> references;  // RelativePathToProject; a References section if any
  bool references_in_files = false;     // written inside Files, where they count for nothing
  std::string chosen;
  bool in_solution = false;
};

// Fills one level with up to three nodes and calls itself for their children, down to depth 4. The
// budget is shared by all levels and keeps the tree small. A node is charged after its children,
// so the budget can fall below zero: with 1 left, a node with one child ends at -1. That is why
// the loop tests for more than zero.
void PickNodes(Picker& picker, std::vector<Node>& nodes, int depth, int& budget) {
  const std::size_t count = picker.Pick(4);
  for (std::size_t i = 0; i < count && budget > 0; ++i, --budget) {
    Node node;
    node.filter = depth < 4 && picker.Chance(3);
    if (!node.filter) {
      node.entry = picker.From(kEntries);
      // The same configuration may be drawn twice for one file, with different values.
      for (std::size_t k = picker.Pick(3); k > 0; --k) {
        node.configurations.push_back({picker.From(kConfigurations), picker.From(kExcludedValues)});
      }
    }
    // A filter holds files and filters; a file may hold generated files.
    if (depth < 4 && (node.filter || picker.Chance(4)))
      PickNodes(picker, node.children, depth + 1, budget);
    // The node goes in last, once its children are complete, as it is moved from here.
    nodes.push_back(std::move(node));
  }
}

Description PickDescription(Picker& picker) {
  Description description;
  description.encoding = PickEncoding(picker);
  for (std::size_t k = picker.Pick(4); k > 0; --k) {
    Configuration configuration{picker.From(kConfigurations), picker.From(kConfigurationTypes), {}};
    for (std::size_t t = picker.Pick(3); t > 0; --t) {
      configuration.tools.push_back({picker.From(kToolNames), picker.From(kLibraryLists)});
    }
    description.configurations.push_back(std::move(configuration));
  }
  int budget = 40;
  PickNodes(picker, description.files, 0, budget);
  for (std::size_t k = picker.Pick(4); k > 0; --k) {
    description.references.push_back(picker.From(kProjectPaths));
  }
  description.references_in_files = picker.Chance(8);
  description.in_solution = picker.Chance(2);
  const std::size_t chosen = picker.Pick(std::size(kConfigurations) + 2);
  if (chosen < std::size(kConfigurations)) description.chosen = kConfigurations[chosen];
  return description;
}

// Writes the nodes depth first, each parent before its children. Expect walks in the same order,
// which lets the lists be compared without sorting.
void WriteNodes(const std::vector<Node>& nodes, std::string& out) {
  for (const Node& node : nodes) {
    if (node.filter) {
      out += "<Filter Name=\"Files\" Filter=\"c;cpp\">\r\n";
      WriteNodes(node.children, out);
      out += "</Filter>\r\n";
      continue;
    }
    // Entries need escaping because one of them holds an ampersand and quotes, which would break
    // the attribute. The configuration names have no such characters.
    out += "<File RelativePath=\"" + XmlEscaped(node.entry) + "\">\r\n";
    for (const FileConfiguration& configuration : node.configurations) {
      out += "<FileConfiguration Name=\"" + configuration.name + "\"";
      if (!configuration.excluded.empty()) {
        out += " ExcludedFromBuild=\"" + configuration.excluded + "\"";
      }
      out += "><Tool Name=\"VCCLCompilerTool\"/></FileConfiguration>\r\n";
    }
    WriteNodes(node.children, out);
    out += "</File>\r\n";
  }
}

std::string Render(const Description& description) {
  std::string out = "<VisualStudioProject ProjectType=\"Visual C++\" Version=\"8.00\">\r\n";
  out += "<Configurations>\r\n";
  for (const Configuration& configuration : description.configurations) {
    out += "<Configuration Name=\"" + configuration.name +
           "\" OutputDirectory=\"$(SolutionDir)$(ConfigurationName)\"";
    if (!configuration.type.empty()) out += " ConfigurationType=\"" + configuration.type + "\"";
    out += ">\r\n";
    for (const Tool& tool : configuration.tools) {
      out += "<Tool Name=\"" + tool.name + "\"";
      if (!tool.libraries.empty()) {
        out += " AdditionalDependencies=\"" + XmlEscaped(tool.libraries) + "\"";
      }
      out += "/>\r\n";
    }
    out += "</Configuration>\r\n";
  }
  out += "</Configurations>\r\n";
  std::string references = "<References>\r\n";
  for (const std::string& path : description.references) {
    references +=
        "<ProjectReference ReferencedProjectIdentifier=\"{00000000-0000-0000-0000-"
        "000000000001}\"";
    if (!path.empty()) references += " RelativePathToProject=\"" + XmlEscaped(path) + "\"";
    references += "/>\r\n";
  }
  references += "</References>\r\n";
  if (!description.references_in_files) out += references;
  out += "<Files>\r\n";
  if (description.references_in_files) out += references;
  WriteNodes(description.files, out);
  out += "</Files>\r\n<Globals/>\r\n</VisualStudioProject>\r\n";
  return Encoded(description.encoding, out);
}

// Each file once, where it is first listed; each unresolved entry once.
struct Expected {
  std::vector<std::string> sources, unresolved, missing;
  std::set<std::string> seen;
  std::string type;
  std::vector<std::string> libraries, depends_on;
};

// The type of the first configuration counted that names one, a number as
// its name; the libraries of the linker of every configuration counted,
// lower case, each once, $(NoInherit) left out; each project referenced
// once, from the project's folder, else from the solution's when it is
// there.
void ExpectFacts(const Description& description, testing::RecordingReader& reader,
                 Expected& expected) {
  bool typed = false;
  for (const Configuration& configuration : description.configurations) {
    if (!description.chosen.empty() && !SameNoCase(configuration.name, description.chosen)) {
      continue;
    }
    if (!typed && !configuration.type.empty()) {
      typed = true;
      const std::string number = Trim(configuration.type);
      const std::pair<const char*, const char*> names[] = {
          {"1", "Application"}, {"2", "DynamicLibrary"}, {"4", "StaticLibrary"},
          {"10", "Utility"},    {"0", "Makefile"},
      };
      expected.type = number;
      for (const auto& [code, name] : names) {
        if (number == code) expected.type = name;
      }
    }
    for (const Tool& tool : configuration.tools) {
      if (tool.name != "VCLinkerTool") continue;
      for (const std::string& word : LinkWords(tool.libraries)) {
        const std::string lower = LowerText(word);
        if (lower.empty() || lower == "$(noinherit)") continue;
        if (std::find(expected.libraries.begin(), expected.libraries.end(), lower) ==
            expected.libraries.end()) {
          expected.libraries.push_back(lower);
        }
      }
    }
  }
  if (description.references_in_files) return;
  for (const std::string& path : description.references) {
    if (path.empty()) continue;
    std::string project = ReferenceFullPath(kFolder, path);
    if (description.in_solution && !reader.files.FileExists(project)) {
      const std::string from_solution = ReferenceFullPath(kSolutionDir, path);
      if (reader.files.FileExists(from_solution)) project = from_solution;
    }
    const bool known =
        std::any_of(expected.depends_on.begin(), expected.depends_on.end(),
                    [&](const std::string& known) { return SameNoCase(known, project); });
    if (!known) expected.depends_on.push_back(project);
  }
}

// One matching "true" is enough, and a later "false" for the same name does not undo it. With
// "RELEASE|win32" chosen, a file marked " true " for "Release|Win32" is excluded.
bool Excluded(const Node& node, const std::string& chosen) {
  if (chosen.empty()) return false;
  for (const FileConfiguration& configuration : node.configurations) {
    if (SameNoCase(configuration.name, chosen) &&
        SameNoCase(Trim(configuration.excluded), "true")) {
      return true;
    }
  }
  return false;
}

void Expect(const std::vector<Node>& nodes, const Description& description,
            testing::RecordingReader& reader, Expected& expected) {
  for (const Node& node : nodes) {
    if (!node.filter) {
      const std::string entry = Windows1252ToUtf8(node.entry);
      const ReferenceKind kind = ReferenceClassify(entry);
      const std::string path = ReferenceFullPath(kFolder, entry);
      if (kind == ReferenceKind::kUnresolved && expected.seen.insert("?" + path).second) {
        expected.unresolved.push_back(path);
      }
      if (kind == ReferenceKind::kSource && !Excluded(node, description.chosen) &&
          expected.seen.insert("=" + LowerText(path)).second) {
        (reader.files.Content(path) ? expected.sources : expected.missing).push_back(path);
      }
    }
    Expect(node.children, description, reader, expected);
  }
}

void ReadOne(const std::string& data) {
  CheckRawBytes(kProject, data, [](testing::RecordingReader& reader, const std::string& file) {
    const ProjectListing listing = ReadVcprojSources(reader.reading, file, {});
    Check(listing.sources.empty(), "a raw input listed a file that is not there");
  });

  Picker picker(data);
  const Description description = PickDescription(picker);
  testing::RecordingReader reader;
  reader.conversion = &HostCodePages();
  reader.files.chunk = 1 + picker.Pick(200);
  for (const char* path : kExisting) reader.files.AddFile(path, "");
  for (const char* path : kProjectsThere) reader.files.AddFile(path, "");
  reader.files.AddFile(kProject, Render(description));
  Expected expected;
  Expect(description.files, description, reader, expected);
  ExpectFacts(description, reader, expected);

  ProjectListing listing;
  try {
    listing = ReadVcprojSources(reader.reading, kProject,
                                {description.in_solution ? kSolutionDir : "", description.chosen});
  } catch (const FileError& error) {
    Fail("a well-formed project failed: " + error.description());
  }
  CheckNames(listing.sources, expected.sources, "sources");
  std::vector<std::string> configurations;
  for (const Configuration& configuration : description.configurations) {
    configurations.push_back(configuration.name);
  }
  CheckNames(listing.configurations, configurations, "configurations");
  CheckNames(reader.Unresolved(), expected.unresolved, "unresolved entries");
  std::vector<std::string> missing = reader.Missing();
  std::sort(missing.begin(), missing.end());
  std::sort(expected.missing.begin(), expected.missing.end());
  CheckNames(missing, expected.missing, "files told missing");
  Check(listing.facts.type == expected.type,
        "the type is \"" + listing.facts.type + "\", the rules give \"" + expected.type + "\"");
  CheckNames(listing.facts.libraries, expected.libraries, "libraries");
  CheckNames(listing.facts.depends_on, expected.depends_on, "project references");
}

}  // namespace
}  // namespace quorvik::fuzz

// The bytes are copied with their length, so zero bytes inside the input are kept.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
