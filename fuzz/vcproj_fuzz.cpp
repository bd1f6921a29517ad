// Reads a Visual C++ 2002 to 2008 project (.vcproj). The fuzz input is fed
// as it is (the reader answers or throws FileError), then read as the
// choices of a project description: configurations, a Files section of
// filters and files nested at random, exclusions per configuration, an
// encoding and the configuration chosen. The description is written as the
// project and the reader's list, its unresolved entries and the files it
// looked for must be what the rules give.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/vs_support.h"
#include "projects/vcproj_reader.h"

namespace quorvik::fuzz {
namespace {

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

struct FileConfiguration {
  std::string name;
  std::string excluded;  // empty: no attribute
};

struct Node {
  bool filter = false;
  std::string entry;  // a File's RelativePath
  std::vector<FileConfiguration> configurations;
  std::vector<Node> children;
};

struct Description {
  XmlEncoding encoding{};
  std::vector<std::string> configurations;
  std::vector<Node> files;
  std::string chosen;
};

void PickNodes(Picker& picker, std::vector<Node>& nodes, int depth, int& budget) {
  const std::size_t count = picker.Pick(4);
  for (std::size_t i = 0; i < count && budget > 0; ++i, --budget) {
    Node node;
    node.filter = depth < 4 && picker.Chance(3);
    if (!node.filter) {
      node.entry = picker.From(kEntries);
      for (std::size_t k = picker.Pick(3); k > 0; --k) {
        node.configurations.push_back({picker.From(kConfigurations), picker.From(kExcludedValues)});
      }
    }
    // A filter holds files and filters; a file may hold generated files.
    if (depth < 4 && (node.filter || picker.Chance(4)))
      PickNodes(picker, node.children, depth + 1, budget);
    nodes.push_back(std::move(node));
  }
}

Description PickDescription(Picker& picker) {
  Description description;
  description.encoding = PickEncoding(picker);
  for (std::size_t k = picker.Pick(4); k > 0; --k) {
    description.configurations.push_back(picker.From(kConfigurations));
  }
  int budget = 40;
  PickNodes(picker, description.files, 0, budget);
  const std::size_t chosen = picker.Pick(std::size(kConfigurations) + 2);
  if (chosen < std::size(kConfigurations)) description.chosen = kConfigurations[chosen];
  return description;
}

void WriteNodes(const std::vector<Node>& nodes, std::string& out) {
  for (const Node& node : nodes) {
    if (node.filter) {
      out += "<Filter Name=\"Files\" Filter=\"c;cpp\">\r\n";
      WriteNodes(node.children, out);
      out += "</Filter>\r\n";
      continue;
    }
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
  for (const std::string& name : description.configurations) {
    out += "<Configuration Name=\"" + name +
           "\" OutputDirectory=\"$(SolutionDir)$(ConfigurationName)\"/>\r\n";
  }
  out += "</Configurations>\r\n<Files>\r\n";
  WriteNodes(description.files, out);
  out += "</Files>\r\n<Globals/>\r\n</VisualStudioProject>\r\n";
  return Encoded(description.encoding, out);
}

// Each file once, where it is first listed; each unresolved entry once.
struct Expected {
  std::vector<std::string> sources, unresolved, missing;
  std::set<std::string> seen;
};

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
  reader.files.AddFile(kProject, Render(description));
  Expected expected;
  Expect(description.files, description, reader, expected);

  ProjectListing listing;
  try {
    listing = ReadVcprojSources(reader.reading, kProject, {"", description.chosen});
  } catch (const FileError& error) {
    Fail("a well-formed project failed: " + error.description());
  }
  CheckNames(listing.sources, expected.sources, "sources");
  CheckNames(listing.configurations, description.configurations, "configurations");
  CheckNames(reader.Unresolved(), expected.unresolved, "unresolved entries");
  std::vector<std::string> missing = reader.Missing();
  std::sort(missing.begin(), missing.end());
  std::sort(expected.missing.begin(), expected.missing.end());
  CheckNames(missing, expected.missing, "files told missing");
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
