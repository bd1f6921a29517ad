#include "projects/vcxproj_reader.h"

#include <set>

#include "projects/format_error.h"
#include "projects/made_files.h"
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
// that has it, and the .idl files of every one.
class Merged {
 public:
  void Add(const EvaluationResult& result) {
    for (const MsBuildEntry& entry : result.entries) {
      const std::string key = (entry.unresolved ? "?" : "=") +
                              (entry.unresolved ? entry.text : ToLowerAscii(entry.text));
      if (seen_.insert(key).second) entries_.push_back(entry);
    }
    for (const MsBuildIdl& idl : result.idls) idls_.Add(idl.path, idl.outputs);
  }
  const std::vector<MsBuildEntry>& entries() const { return entries_; }
  const MidlOutputs& idls() const { return idls_; }

 private:
  std::vector<MsBuildEntry> entries_;
  std::set<std::string> seen_;
  MidlOutputs idls_;
};

// A source the build makes: counted when it is there, made and not
// missing when it is not. One that --exclude passes over is neither.
void TakeMade(Reading& reading, const MsBuildEntry& entry, const std::string& path,
              const std::string* idl, ProjectListing& listing) {
  if (reading.Excluded(path)) return;
  MadeFile made{path, idl ? *idl : entry.made_in, idl != nullptr, false};
  made.exists = !entry.unresolved && reading.Exists(path);
  if (made.exists) listing.sources.push_back(path);
  listing.made.push_back(std::move(made));
}

// One configuration chosen with its platform is evaluated as the build
// would; any other choice (a name alone, several) is first evaluated
// without one, for the configurations the project declares.
bool OneBuild(const std::vector<std::string>& chosen) {
  return chosen.size() == 1 && chosen.front().find('|') != std::string::npos;
}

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
  const std::vector<std::string> chosen = ChosenConfigurations(context);
  if (OneBuild(chosen)) {
    Choose(chosen.front(), settings);
    settings.apply_exclusion = true;
  }
  ProjectListing listing;
  EvaluationResult first = EvaluateProject(files, settings);
  if (first.stopped) return listing;
  listing.configurations = Distinct(first.configurations);
  // Without a choice, every configuration the project has; with one, those
  // it names that the project has, each with its exclusions.
  std::vector<std::string> builds = listing.configurations;
  if (!chosen.empty() && !OneBuild(chosen)) {
    builds = MatchingConfigurations(chosen, listing.configurations);
    settings.apply_exclusion = true;
  }
  Merged merged;
  if (OneBuild(chosen) || listing.configurations.empty()) {
    merged.Add(first);
    AddFacts(first, true, listing.facts);
  } else {
    for (const std::string& configuration : builds) {
      Choose(configuration, settings);
      EvaluationResult each = EvaluateProject(files, settings);
      if (each.stopped) return listing;
      merged.Add(each);
      AddFacts(each, &configuration == &builds.front(), listing.facts);
    }
  }
  // Each entry is told or looked for once, in order.
  const std::string folder = SplitAtLast(project_file, '\\', true);
  for (const MsBuildEntry& entry : merged.entries()) {
    if (reading.StopCheck()) break;
    module = entry.text;
    const std::string* idl = entry.unresolved ? nullptr : merged.idls().IdlOf(entry.text);
    if (idl != nullptr || !entry.made_in.empty()) {
      TakeMade(reading, entry, entry.unresolved ? FullPath(folder, entry.text) : entry.text, idl,
               listing);
    } else if (entry.unresolved) {
      // Named where the project would have found it, macro and all.
      reading.Unresolved(FullPath(folder, entry.text));
    } else if (reading.FileFound(entry.text)) {
      listing.sources.push_back(entry.text);
    }
  }
  return listing;
}

}  // namespace quorvik
