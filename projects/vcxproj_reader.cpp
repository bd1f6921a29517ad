#include "projects/vcxproj_reader.h"

#include <set>

#include "projects/format_error.h"
#include "projects/msbuild_evaluation.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// More configurations than this is no project Visual Studio wrote, and
// would make each item evaluated that many times.
constexpr std::size_t kMaxConfigurations = 1000;

// The declared configurations, each once whatever its case.
std::vector<std::string> Distinct(const std::vector<std::string>& configurations) {
  std::vector<std::string> distinct;
  std::set<std::string> seen;
  for (const std::string& configuration : configurations) {
    if (seen.insert(ToLowerAscii(configuration)).second) distinct.push_back(configuration);
  }
  if (distinct.size() > kMaxConfigurations) {
    throw FormatError("the project declares more than " + std::to_string(kMaxConfigurations) +
                      " configurations");
  }
  return distinct;
}

// "Debug|Win32" gives Configuration "Debug" and Platform "Win32"; a name
// without a platform leaves Platform undefined.
void Choose(const std::string& configuration, EvaluationSettings& settings) {
  const std::size_t bar = configuration.find('|');
  settings.configuration = configuration.substr(0, bar);
  if (bar == std::string::npos) {
    settings.platform.reset();
  } else {
    settings.platform = configuration.substr(bar + 1);
  }
}

// The entries of every evaluation, each once, in the order of the first
// that has it.
class Merged {
 public:
  void Add(const std::vector<MsBuildEntry>& entries) {
    for (const MsBuildEntry& entry : entries) {
      const std::string key = (entry.unresolved ? "?" : "=") +
                              (entry.unresolved ? entry.text : ToLowerAscii(entry.text));
      if (seen_.insert(key).second) entries_.push_back(entry);
    }
  }
  const std::vector<MsBuildEntry>& entries() const { return entries_; }

 private:
  std::vector<MsBuildEntry> entries_;
  std::set<std::string> seen_;
};

// What an evaluation says of the project: the libraries and project
// references of every one; the type is the first's.
void AddFacts(const EvaluationResult& evaluation, bool first, ProjectFacts& facts) {
  if (first) facts.type = evaluation.configuration_type;
  for (const std::string& library : evaluation.libraries) AddLibrary(facts, library);
  for (const std::string& project : evaluation.project_references) AddDependency(facts, project);
}

}  // namespace

ProjectListing ReadVcxprojSources(Reading& reading, const std::string& project_file,
                                  const ProjectContext& context) {
  std::string& module = reading.entry();
  MsBuildFiles files(reading, module);
  EvaluationSettings settings{project_file, context.solution_dir, {}, {}, false};
  if (!context.configuration.empty()) {
    Choose(context.configuration, settings);
    settings.apply_exclusion = true;
  }
  ProjectListing listing;
  EvaluationResult first = EvaluateProject(files, settings);
  if (first.stopped) return listing;
  listing.configurations = Distinct(first.configurations);
  Merged merged;
  if (!context.configuration.empty() || listing.configurations.empty()) {
    merged.Add(first.entries);
    AddFacts(first, true, listing.facts);
  } else {
    for (const std::string& configuration : listing.configurations) {
      Choose(configuration, settings);
      EvaluationResult each = EvaluateProject(files, settings);
      if (each.stopped) return listing;
      merged.Add(each.entries);
      AddFacts(each, configuration == listing.configurations.front(), listing.facts);
    }
  }
  // Each entry is told or looked for once, in order.
  for (const MsBuildEntry& entry : merged.entries()) {
    if (reading.StopCheck()) break;
    module = entry.text;
    if (entry.unresolved) {
      // Named where the project would have found it, macro and all.
      reading.Unresolved(FullPath(SplitAtLast(project_file, '\\', true), entry.text));
    } else if (reading.FileFound(entry.text)) {
      listing.sources.push_back(entry.text);
    }
  }
  return listing;
}

}  // namespace quorvik
