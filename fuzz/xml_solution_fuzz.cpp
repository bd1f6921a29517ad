// Reads an XML solution (.slnx). The fuzz input is fed as it is (the
// reader answers or throws FileError), then read as the choices of a
// solution description: build types and platforms, folders nested at
// random holding projects of every kind, each project's BuildType,
// Platform and Build rules, and the configuration chosen. The reader's
// projects, configurations and missing projects must be what the rules
// the reader documents give.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/vs_support.h"
#include "projects/solution_reader.h"

namespace quorvik::fuzz {
namespace {

// Each fuzz input is used twice: first as the raw bytes of a solution file, then as a stream of
// choices. From those choices ReadOne writes XML text and, alongside it, a list of Project records
// with their Rule entries, so that the expected answer never has to be parsed back out of the
// text. The text goes into an in-memory file set for the real reader, while a second, simpler
// evaluation of the records gives the wanted projects, configurations, missing paths and
// dependency pairs. The order of the picks fixes what an input means, so moving one changes what
// saved inputs generate.
const std::string kFolder = "C:\\Work";
const std::string kSolution = kFolder + "\\Suite.slnx";

const char* const kPaths[] = {"App\\App.vcxproj", "lib/Lib.vcxproj", "Gone/Gone.vcxproj",
                              "Tool/Tool.csproj", "old\\Old.VCPROJ", "a b & c/x.vcxproj"};
const char* const kExisting[] = {"C:\\Work\\App\\App.vcxproj", "C:\\Work\\lib\\Lib.vcxproj",
                                 "C:\\Work\\old\\Old.VCPROJ", "C:\\Work\\a b & c\\x.vcxproj"};
const char* const kBuildTypes[] = {"Debug", "Release", "Profile"};
const char* const kPlatforms[] = {"x64", "x86", "Any CPU", "ARM64"};
// The empty entry yields a rule with no Solution attribute; "release" has no platform part and
// differs in case from the declared name; "Debug | x86" needs trimming around its bar.
const char* const kRuleSolutions[] = {"",          "*|*",     "Release|*",  "*|x86",
                                      "Debug|x64", "release", "Debug | x86"};
const char* const kRuleKinds[] = {"BuildType", "Platform", "Build"};
// Values are drawn without regard to the rule's kind, so a BuildType rule may say "Win32" and a
// Build rule "Release", which leaves the project built.
const char* const kRuleValues[] = {"Debug", "Release", "Win32", "false", "true", "FALSE"};
// "Debug" names no platform, and "Other|x64" is never declared, since kBuildTypes has no such
// type.
const char* const kChosen[] = {"Debug|x64",     "release|X86", "Profile|Any CPU",
                               "Release|ARM64", "Debug",       "Other|x64"};

struct Rule {
  std::string kind, solution, value;
};

struct Project {
  std::string path;
  std::vector<Rule> rules;
  // An element without a usable project is kept here as an empty string.
  std::vector<std::string> needs;  // its BuildDependency elements' projects
};

// An empty value drops the whole attribute instead of writing an empty one.
std::string Attribute(const char* name, const std::string& value) {
  return value.empty() ? std::string() : " " + std::string(name) + "=\"" + XmlEscaped(value) + "\"";
}

// Tells whether a rule's Solution pattern takes in a type and platform, ignoring case. Without a
// bar, substr(0, npos) takes the whole text as the type and the platform counts as "*": "release"
// covers Release|x64 and Release|x86 alike.
bool Covers(const std::string& solution, const std::string& type, const std::string& platform) {
  if (solution.empty()) return true;
  const std::size_t bar = solution.find('|');
  const std::string rule_type = Trim(solution.substr(0, bar));
  const std::string rule_platform = bar == std::string::npos ? "*" : Trim(solution.substr(bar + 1));
  return (rule_type == "*" || SameNoCase(rule_type, type)) &&
         (rule_platform == "*" || SameNoCase(rule_platform, platform));
}

void ReadOne(const std::string& data) {
  CheckRawBytes(kSolution, data, [](testing::RecordingReader& reader, const std::string& file) {
    // The loop runs over a member of the returned temporary, which the range-for keeps alive until
    // the loop ends.
    for (const SolutionProject& project : ReadXmlSolution(reader.reading, file, "").projects) {
      Check(!project.counted, "a raw input counted a project that is not there");
    }
  });

  Picker picker(data);
  std::vector<std::string> types, platforms;
  // Picks are independent, so a type or platform may be declared twice.
  for (std::size_t n = picker.Pick(3); n > 0; --n) types.push_back(picker.From(kBuildTypes));
  for (std::size_t n = picker.Pick(3); n > 0; --n) platforms.push_back(picker.From(kPlatforms));
  std::vector<Project> projects;
  std::string body;
  int depth = 0;
  for (std::size_t n = picker.Pick(12); n > 0; --n) {
    const std::size_t what = picker.Pick(4);
    // A folder opened at depth four, or closed at depth zero, becomes a project instead, which
    // keeps the tags balanced.
    if (what == 0 && depth < 4) {
      body += "<Folder Name=\"/f" + std::to_string(depth) + "/\">";
      ++depth;
    } else if (what == 1 && depth > 0) {
      body += "</Folder>";
      --depth;
    } else {
      Project project{picker.From(kPaths), {}, {}};
      body += "<Project" + Attribute("Path", project.path) + ">";
      for (std::size_t d = picker.Pick(3); d > 0; --d) {
        // No attribute, an empty one, or a path.
        const std::size_t form = picker.Pick(6);
        // Forms 0 and 1 differ only in the XML; both are recorded as empty.
        project.needs.push_back(form < 2 ? "" : picker.From(kPaths));
        body += form == 0 ? std::string("<BuildDependency/>")
                : form == 1
                    ? std::string("<BuildDependency Project=\"\"/>")
                    : "<BuildDependency" + Attribute("Project", project.needs.back()) + "/>";
      }
      for (std::size_t r = picker.Pick(4); r > 0; --r) {
        // Braced initialisation evaluates left to right, so the three picks come in a fixed order.
        Rule rule{picker.From(kRuleKinds), picker.From(kRuleSolutions), picker.From(kRuleValues)};
        body += "<" + rule.kind + Attribute("Solution", rule.solution) +
                Attribute("Project", rule.value) + "/>";
        project.rules.push_back(rule);
      }
      body += "</Project>";
      projects.push_back(project);
    }
  }
  // Folders still open are closed here, or the document would not be well formed.
  for (; depth > 0; --depth) body += "</Folder>";
  std::string configurations;
  for (const std::string& type : types) configurations += "<BuildType Name=\"" + type + "\"/>";
  for (const std::string& platform : platforms) {
    configurations += "<Platform Name=\"" + platform + "\"/>";
  }
  // The one extra index stands for no chosen configuration.
  const std::size_t chosen_at = picker.Pick(std::size(kChosen) + 1);
  const std::string chosen = chosen_at < std::size(kChosen) ? kChosen[chosen_at] : "";
  const std::string text =
      "<Solution>" +
      (configurations.empty() ? std::string()
                              : "<Configurations>" + configurations + "</Configurations>") +
      body + "</Solution>";

  testing::RecordingReader reader;
  reader.conversion = &HostCodePages();
  reader.files.chunk = 1 + picker.Pick(100);
  // The files are empty: only their presence matters to the reference.
  for (const char* path : kExisting) reader.files.AddFile(path, "");
  reader.files.AddFile(kSolution, Encoded(PickEncoding(picker), text));

  // The reference, as the reader's rules say.
  if (types.empty()) types = {"Debug", "Release"};
  // The defaults are filled in after the text is built, so the file itself stays without them.
  // Each list defaults separately: Debug alone gives Debug|Any CPU.
  if (platforms.empty()) platforms = {"Any CPU"};
  std::vector<std::string> want_configurations;
  for (const std::string& type : types) {
    for (const std::string& platform : platforms)
      want_configurations.push_back(type + "|" + platform);
  }
  const std::size_t bar = chosen.find('|');
  const std::string chosen_type = chosen.substr(0, bar);
  const std::string chosen_platform = bar == std::string::npos ? "" : chosen.substr(bar + 1);
  bool type_declared = false, platform_declared = false;
  for (const std::string& t : types) type_declared = type_declared || SameNoCase(t, chosen_type);
  for (const std::string& p : platforms) {
    platform_declared = platform_declared || SameNoCase(p, chosen_platform);
  }
  // A build type chosen alone is each of the solution's platforms with it.
  const bool declared = type_declared && (platform_declared || bar == std::string::npos);
  // This must follow the defaults above, since a type chosen alone runs over the final platform
  // list.
  const std::vector<std::string> chosen_platforms =
      bar == std::string::npos ? platforms : std::vector<std::string>{chosen_platform};
  std::vector<SolutionProject> want;
  std::vector<std::string> missing;
  for (const Project& p : projects) {
    SolutionProject project;
    project.path = ReferenceFullPath(kFolder, p.path);
    const std::string extension = LowerText(ReferenceExtension(p.path));
    const bool visual_cpp = extension == "vcxproj" || extension == "vcproj";
    // A missing Visual C++ project goes into its own list and is left out of the wanted projects.
    if (visual_cpp && !reader.files.Content(project.path)) {
      missing.push_back(project.path);
      continue;
    }
    project.counted = visual_cpp;
    // An undeclared choice is passed on as written, with no rules applied.
    if (!chosen.empty() && !declared) {
      project.configuration = chosen;
    } else if (!chosen.empty()) {
      // Each platform gives its project configuration; those built count,
      // each once, the first in the solution's order first.
      std::vector<std::string> built;
      std::string first;
      // With "Debug" chosen, platforms x64 and x86 and no rules, a vcxproj gets Debug|x64 as its
      // configuration and Debug|Win32 as a further one. A false Build rule for "Debug | x86"
      // leaves only the first.
      for (const std::string& solution_platform : chosen_platforms) {
        std::string type = chosen_type;
        std::string platform =
            visual_cpp && SameNoCase(solution_platform, "x86") ? "Win32" : solution_platform;
        bool builds = true;
        for (const Rule& rule : p.rules) {
          // Rules are matched against the solution's own type and platform, not the mapped ones,
          // so "*|x86" still applies once platform is Win32. Among covering rules of one kind the
          // last wins.
          if (!Covers(rule.solution, chosen_type, solution_platform)) continue;
          if (rule.kind == "BuildType") type = rule.value;
          if (rule.kind == "Platform") platform = rule.value;
          if (rule.kind == "Build") builds = !SameNoCase(rule.value, "false");
        }
        const std::string configuration = type + (platform.empty() ? "" : "|" + platform);
        if (first.empty()) first = configuration;
        bool again = false;
        // Rules can map two platforms to one configuration; a Platform rule of Win32 for both x64
        // and x86 leaves a single entry.
        for (const std::string& each : built) again = again || SameNoCase(each, configuration);
        if (builds && !again) built.push_back(configuration);
      }
      project.built = !built.empty();
      // A project that builds nowhere still reports the configuration of the first platform.
      project.configuration = built.empty() ? first : built.front();
      if (built.size() > 1) project.more_configurations.assign(built.begin() + 1, built.end());
    }
    want.push_back(project);
  }

  CheckSolution([&] { return ReadXmlSolution(reader.reading, kSolution, chosen); }, reader, want,
                want_configurations, missing);

  // Each BuildDependency a dependency of the project it stands in, found or
  // not, by its path from the solution's folder; each pair once.
  std::vector<std::string> expected;
  for (const Project& p : projects) {
    for (const std::string& need : p.needs) {
      if (need.empty()) continue;
      // Lower-casing both sides here and in the reader's answer keeps differences of case from
      // counting.
      const std::string pair = LowerText(ReferenceFullPath(kFolder, p.path)) + " -> " +
                               LowerText(ReferenceFullPath(kFolder, need));
      if (std::find(expected.begin(), expected.end(), pair) == expected.end()) {
        expected.push_back(pair);
      }
    }
  }
  std::vector<std::string> read;
  for (const ListedDependency& d :
       ReadXmlSolution(reader.reading, kSolution, chosen).dependencies) {
    read.push_back(LowerText(d.project) + " -> " + LowerText(d.depends_on));
  }
  CheckNames(read, expected, "dependencies");
}

}  // namespace
}  // namespace quorvik::fuzz

// The size is passed along, so zero bytes inside the input do not cut it short.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
