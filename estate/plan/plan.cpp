#include "estate/plan/plan.h"

#include <algorithm>
#include <exception>
#include <map>
#include <unordered_set>

#include "projects/listing_lines.h"
#include "projects/make_kind.h"
#include "run/engine.h"
#include "run/selection.h"
#include "support/line_reader.h"
#include "support/path_helpers.h"
#include "support/sort.h"
#include "support/text.h"
#include "support/utf16_source.h"
#include "support/wildcard.h"

namespace quorvik {
namespace {

// A .mak is Visual Basic when its content says so; one that cannot be read
// is taken in the window's first mode.
bool IsVisualBasicMake(FileSystem& files, const std::string& path, bool unreadable) {
  try {
    LineReader reader(DecodeUtf16(files.OpenForReading(path)));
    reader.KeepLinesUpTo(kLongestEntry);
    return ClassifyMakeFile(reader) == MakeKind::kVisualBasic;
  } catch (const std::exception&) {
    return unreadable;
  }
}

// The mode a file implies: its extension's, or for an extension both modes
// know (.mak) its content's; nothing for a file of no known kind.
std::optional<Mode> ImpliedMode(FileSystem& files, const std::string& path, bool unreadable_make) {
  const std::vector<const FileKindRow*> rows = RowsOfExtension(LowerExtension(path));
  if (rows.empty()) return std::nullopt;
  if (rows.size() == 1) return rows.front()->mode;
  return IsVisualBasicMake(files, path, unreadable_make) ? Mode::kVisualBasic : Mode::kC;
}

// The row of a file that lists projects, by its own extension; nothing for
// any other file.
const FileKindRow* ListRowOf(const std::string& path) {
  for (const FileKindRow* row : RowsOfExtension(LowerExtension(path))) {
    if (row->role == FileRole::kList) return row;
  }
  return nullptr;
}

// A name alone is that configuration on any platform.
bool HasConfiguration(const std::set<std::string>& configurations, const std::string& name) {
  for (const std::string& known : configurations) {
    if (ConfigurationMatches(name, known)) return true;
  }
  return false;
}

// The configurations found, each once whatever its case, the closest to
// the name wanted first, then in their order.
std::vector<std::string> ClosestFirst(const std::set<std::string>& configurations,
                                      const std::string& wanted) {
  std::vector<std::string> distinct;
  std::set<std::string> seen;
  for (const std::string& name : configurations) {
    if (seen.insert(ToLowerAscii(name)).second) distinct.push_back(name);
  }
  std::stable_sort(distinct.begin(), distinct.end(),
                   [&](const std::string& a, const std::string& b) {
                     return EditDistance(wanted, a, LetterCase::kIgnored) <
                            EditDistance(wanted, b, LetterCase::kIgnored);
                   });
  return distinct;
}

// No more of the configurations found than this are named.
constexpr std::size_t kConfigurationsNamed = 20;

// A window that shows nothing: what the command refuses it tells itself.
class SilentWindow final : public Window {
 public:
  MessageAnswer ShowMessage(const Message&) override { return MessageAnswer::kOk; }
  void Yield(YieldPoint) override {}
  bool HandlesEvents() const override { return false; }
  void ShowProgress(const std::string&) override {}
  void SetDefaultPointer() override {}
  void EnableReviewButton() override {}
};

// Why the runner does not take a file named in its mode.
std::string RefusalOf(const std::string& path, Mode mode) {
  const FileKindRow* row = FindFileKind(ToLowerAscii(ExtractExtension(path)), mode);
  if (row != nullptr && row->selectable == Selectable::kListed) {
    return "is counted only when a project lists it";
  }
  return mode == Mode::kVisualBasic ? "not a Visual Basic file (--mode c counts C and C++)"
                                    : "not a C or C++ file (--mode vb counts Visual Basic)";
}

class Planner {
 public:
  Planner(const EstateScope& options, InputsKept inputs, PlanWorkers& workers, Folders& folders,
          FileSystem& files, const CodePages* code_pages,
          const ExcludedFiles& excluded)
      : options_(options),
        inputs_(inputs),
        workers_(workers),
        folders_(folders),
        files_(files),
        aids_{&walked_files_, &workers.looked_up(), code_pages, &excluded},
        input_(files, aids_) {}

  // A file named on the command line, taken as given; false when the
  // runner's selection refuses it.
  // Nothing when the runner takes the file; else why it does not.
  std::optional<std::string> AddNamed(const EstateInput& input);
  void AddWalked(const std::string& path, const EstateInput& input);
  void AddModuleFile(const std::string& path, const EstateInput& input);
  // Reads the lists, drops the projects they name from the walked ones,
  // reads every project and finds the orphans.
  Plan Finish(bool walked, std::vector<PlanProblem> problems);

 private:
  struct Candidate {
    Unit unit;
    bool named = false;
    std::vector<ListedProject> members;  // a list's projects
    std::vector<std::string> lists;      // the keys of the lists it names
  };

  std::vector<ListedProject> ReadMembers(const Unit& unit);
  void ReadLists();
  void TellOfListedLists();
  // The files the run reads matter only when the output is a file, and
  // then only those that could be it; the modules listed, only when orphans
  // are looked for.
  void AddInput(const std::string& path, bool exists = true) {
    if (inputs_ == (exists ? InputsKept::kExisting : InputsKept::kMissing)) {
      plan_.inputs.insert(folders_.Identity(path));
    }
  }
  void AddListed(const std::string& path) {
    if (options_.orphans) listed_.insert(folders_.PathKey(path));
  }
  void AddConfigurations(const std::vector<std::string>& names) {
    plan_.configurations.insert(names.begin(), names.end());
  }
  // A project as the run reads it, in its context: what it lists is planned
  // to be counted, in the run's order. Every file it lists in any
  // configuration is listed: a file any project lists is never an orphan.
  void ReadProject(const std::string& project, FileKind kind, const ProjectContext& context);
  // A project the run does not count: only what it lists, for the orphans.
  void ReadSkipped(const std::string& project, FileKind kind, const ProjectContext& context);
  void AddListings(const ProjectReading& reading);
  // Reads every project the units list, or are, in the contexts the run and
  // the orphans need, on the workers at once.
  void ReadProjectsOf(const std::vector<const Candidate*>& units);
  // The modules that the projects of these units list, by their keys:
  // only when a module is named among them.
  std::set<std::string> ModulesListedBy(const std::vector<const Candidate*>& units);

  const EstateScope& options_;
  InputsKept inputs_;
  PlanWorkers& workers_;
  Folders& folders_;
  FileSystem& files_;
  // What a reading meets is kept in its log, which the run tells when it
  // reaches the file.
  // The files the walks found, spelt as they found them: they exist, and
  // the readers need not look for them.
  std::unordered_set<std::string> walked_files_;
  InputAids aids_;
  FileSystemInput input_;
  std::vector<Candidate> candidates_;
  std::vector<OrphanFile> module_files_;
  std::set<std::string> listed_;  // path keys of the modules the run's projects list
  Plan plan_;
};

std::optional<std::string> Planner::AddNamed(const EstateInput& input) {
  RunState state;
  state.mode =
      options_.mode.value_or(ImpliedMode(files_, input.path, true).value_or(Mode::kVisualBasic));
  // The window's message is the window's: the command says why in its own words.
  SilentWindow silent;
  if (ValidateSelection(state, silent, input.path, SelectionScope::kRunner).empty()) {
    return RefusalOf(input.path, state.mode);
  }
  std::string root = SplitAtLast(input.path, '\\', true);
  if (root.size() == 2 && root[1] == ':') root += '\\';  // a file in a drive's root folder
  candidates_.push_back({{input.path, state.kind, state.mode, input.relative, root}, true, {}, {}});
  return std::nullopt;
}

void Planner::AddWalked(const std::string& path, const EstateInput& input) {
  walked_files_.insert(path);
  const Mode mode = ImpliedMode(files_, path, false).value_or(Mode::kVisualBasic);
  if (options_.mode && *options_.mode != mode) return;
  const FileKindRow* row = FindFileKind(LowerExtension(path), mode);
  if (row == nullptr) return;
  candidates_.push_back({Unit{path, row->kind, mode, input.relative, input.path}, false, {}, {}});
}

void Planner::AddModuleFile(const std::string& path, const EstateInput& input) {
  walked_files_.insert(path);
  const std::vector<const FileKindRow*> rows = RowsOfExtension(LowerExtension(path));
  if (rows.empty()) return;
  const Mode mode = rows.front()->mode;
  if (options_.mode && *options_.mode != mode) return;
  module_files_.push_back({path, mode, input.relative, input.path});
}

// A list that cannot be read gives no project: the run tells why.
std::vector<ListedProject> Planner::ReadMembers(const Unit& unit) {
  const ListReading& reading =
      plan_.readings.ReadList(input_, unit.path, unit.kind, options_.configuration);
  if (reading.log.failure) return {};
  AddConfigurations(reading.list.configurations);
  return reading.list.projects;
}

// A list that names another list: the one named is reported on its own,
// once, never inside the other, and is planned even when no walk finds it.
void Planner::ReadLists() {
  std::set<std::string> known;
  std::vector<PlannedReadings::ListRequest> lists;
  for (const Candidate& candidate : candidates_) {
    known.insert(folders_.PathKey(candidate.unit.path));
    if (candidate.unit.Role() == FileRole::kList) {
      lists.push_back({candidate.unit.path, candidate.unit.kind, options_.configuration});
    }
  }
  // Read at once; a list that a list names is read when it is reached.
  plan_.readings.ReadAll(workers_, lists, aids_);
  for (std::size_t at = 0; at < candidates_.size(); ++at) {
    if (candidates_[at].unit.Role() != FileRole::kList) continue;
    const Unit unit = candidates_[at].unit;
    std::vector<ListedProject> projects;
    std::vector<std::string> lists;
    for (ListedProject& member : ReadMembers(unit)) {
      const FileKindRow* list = ListRowOf(member.path);
      if (list == nullptr) {
        projects.push_back(std::move(member));
        continue;
      }
      const std::string key = folders_.PathKey(member.path);
      if (std::find(lists.begin(), lists.end(), key) == lists.end()) lists.push_back(key);
      if (!known.insert(key).second) continue;
      if (options_.mode && *options_.mode != list->mode) continue;
      candidates_.push_back(
          {Unit{member.path, list->kind, list->mode, unit.relative, unit.root}, false, {}, {}});
    }
    candidates_[at].members = std::move(projects);
    candidates_[at].lists = std::move(lists);
  }
}

// One notice for each list named by another outside a cycle, and one for
// each cycle of lists that name each other (a list naming itself among
// them).
void Planner::TellOfListedLists() {
  std::map<std::string, const Candidate*> by_key;
  for (const Candidate& candidate : candidates_) {
    by_key.try_emplace(folders_.PathKey(candidate.unit.path), &candidate);
  }
  auto reaches = [&](const std::string& from, const std::string& to) {
    std::set<std::string> seen;
    std::vector<std::string> pending{from};
    while (!pending.empty()) {
      const std::string key = pending.back();
      pending.pop_back();
      if (key == to) return true;
      if (!seen.insert(key).second || !by_key.count(key)) continue;
      for (const std::string& next : by_key[key]->lists) pending.push_back(next);
    }
    return false;
  };
  std::set<std::string> in_cycle_told;
  for (const Candidate& candidate : candidates_) {
    const std::string key = folders_.PathKey(candidate.unit.path);
    for (const std::string& inner : candidate.lists) {
      const std::string inner_path = by_key.count(inner) ? by_key[inner]->unit.path : inner;
      if (!reaches(inner, key)) {
        plan_.lists_notices.push_back(
            {{candidate.unit.path, inner_path}, false, candidate.unit.relative});
        continue;
      }
      if (in_cycle_told.count(key)) continue;
      // The lists of this cycle: every one that the inner one reaches and
      // that reaches back, in the order of the run.
      ListsNotice cycle{{}, true, candidate.unit.relative};
      for (const Candidate& other : candidates_) {
        const std::string other_key = folders_.PathKey(other.unit.path);
        if (!reaches(inner, other_key) || !reaches(other_key, key)) continue;
        if (!in_cycle_told.insert(other_key).second) continue;
        cycle.lists.push_back(other.unit.path);
      }
      plan_.lists_notices.push_back(std::move(cycle));
    }
  }
}

// What a project lists, found or not, is what the run reads or looks for,
// and is never an orphan.
void Planner::AddListings(const ProjectReading& reading) {
  AddConfigurations(reading.listing.configurations);
  for (const std::string& source : reading.listing.sources) {
    AddInput(source);
    AddListed(source);
  }
  for (const ReadEvent& event : reading.log.events) {
    if (event.kind == ReadEvent::Kind::kFileMissing) AddInput(event.path, false);
    // Passed over where it is listed, and so no orphan either.
    if (event.kind == ReadEvent::Kind::kExcluded) AddListed(event.path);
  }
}

void Planner::ReadProject(const std::string& project, FileKind kind,
                          const ProjectContext& context) {
  AddInput(project);
  const ProjectReading& reading = plan_.readings.ReadProject(input_, project, kind, context);
  AddListings(reading);
  // Without a configuration a project lists the files of every one.
  if (!context.configuration.empty() && options_.orphans) {
    AddListings(plan_.readings.ReadProject(input_, project, kind, {context.solution_dir, {}}));
  }
  ++plan_.projects;
  // A project that cannot be read, or that lacks the configuration, counts
  // nothing.
  if (reading.log.failure || !DeclaresConfiguration(reading.listing, context)) {
    return;
  }
  std::vector<std::string> sources = reading.listing.sources;
  plan_.modules += static_cast<std::int64_t>(sources.size());
  if (sources.size() >= 2)
    QuickSortStrings(sources, 0, static_cast<std::int64_t>(sources.size()) - 1);
  const bool visual_basic = RowOfKind(kind)->mode == Mode::kVisualBasic;
  for (std::string& source : sources) plan_.counts.push_back({std::move(source), visual_basic});
}

void Planner::ReadProjectsOf(const std::vector<const Candidate*>& units) {
  std::vector<PlannedReadings::ProjectRequest> requests;
  auto add = [&](const std::string& path, FileKind kind, const ProjectContext& context,
                 bool counted) {
    if (counted) requests.push_back({path, kind, context});
    // The orphans take what a project lists in every configuration.
    if (!counted || (!context.configuration.empty() && options_.orphans)) {
      requests.push_back({path, kind, {context.solution_dir, {}}});
    }
  };
  for (const Candidate* candidate : units) {
    const Unit& unit = candidate->unit;
    if (unit.Role() == FileRole::kProject) {
      add(unit.path, unit.kind, {{}, options_.configuration}, true);
      continue;
    }
    if (unit.Role() != FileRole::kList) continue;
    for (const ListedProject& member : candidate->members) {
      if (member.kind != FileKind::kNone) {
        add(member.path, member.kind, member.context, !member.skipped);
      }
    }
  }
  plan_.readings.ReadAll(workers_, requests, aids_);
}

std::set<std::string> Planner::ModulesListedBy(const std::vector<const Candidate*>& units) {
  std::set<std::string> listed;
  const bool any_module = std::any_of(units.begin(), units.end(), [](const Candidate* candidate) {
    return candidate->named && candidate->unit.Role() == FileRole::kModule;
  });
  if (!any_module) return listed;
  auto add = [&](const std::string& project, FileKind kind, const ProjectContext& context) {
    const ProjectReading& reading = plan_.readings.ReadProject(input_, project, kind, context);
    if (reading.log.failure || !DeclaresConfiguration(reading.listing, context)) return;
    for (const std::string& source : reading.listing.sources) {
      listed.insert(folders_.PathKey(source));
    }
  };
  for (const Candidate* candidate : units) {
    const Unit& unit = candidate->unit;
    if (unit.Role() == FileRole::kProject) add(unit.path, unit.kind, {{}, options_.configuration});
    if (unit.Role() != FileRole::kList) continue;
    for (const ListedProject& member : candidate->members) {
      if (!member.skipped) add(member.path, member.kind, member.context);
    }
  }
  return listed;
}

void Planner::ReadSkipped(const std::string& project, FileKind kind,
                          const ProjectContext& context) {
  AddInput(project);
  AddListings(plan_.readings.ReadProject(input_, project, kind, {context.solution_dir, {}}));
}

Plan Planner::Finish(bool walked, std::vector<PlanProblem> problems) {
  plan_.walked = walked;
  plan_.problems = std::move(problems);
  // Lists first: the projects they name are reported inside them and not
  // again on their own.
  ReadLists();
  TellOfListedLists();
  std::set<std::string> members;
  for (const Candidate& candidate : candidates_) {
    for (const ListedProject& member : candidate.members) {
      members.insert(folders_.PathKey(member.path));
    }
  }
  // Each path is one unit, however often it was named or found.
  std::set<std::string> taken;
  for (const Candidate& candidate : candidates_) {
    if (candidate.named) taken.insert(folders_.PathKey(candidate.unit.path));
  }
  // A project a list of the run names is reported inside it, named or not.
  std::set<std::string> named_taken;
  std::vector<const Candidate*> units;
  for (const Candidate& candidate : candidates_) {
    const std::string key = folders_.PathKey(candidate.unit.path);
    if (members.count(key) ||
        (candidate.named ? !named_taken.insert(key).second : !taken.insert(key).second)) {
      continue;
    }
    units.push_back(&candidate);
  }
  ReadProjectsOf(units);
  // A module named that a project of the run lists is reported inside it.
  const std::set<std::string> listed = ModulesListedBy(units);
  for (const Candidate* each : units) {
    const Candidate& candidate = *each;
    const Unit& unit = candidate.unit;
    if (unit.Role() == FileRole::kModule && listed.count(folders_.PathKey(unit.path))) continue;
    AddInput(unit.path);
    plan_.units.push_back(unit);
    switch (unit.Role()) {
      case FileRole::kList: {
        // In the order the run reports them: sorted.
        std::vector<std::string> paths;
        std::map<std::string, const ListedProject*> members;
        for (const ListedProject& member : candidate.members) {
          // A project the configuration does not build still lists its
          // files: none of them is an orphan.
          if (member.skipped) {
            if (member.kind != FileKind::kNone)
              ReadSkipped(member.path, member.kind, member.context);
            continue;
          }
          paths.push_back(member.path);
          members.try_emplace(member.path, &member);
        }
        if (paths.size() >= 2)
          QuickSortStrings(paths, 0, static_cast<std::int64_t>(paths.size()) - 1);
        for (const std::string& path : paths) {
          ReadProject(path, members[path]->kind, members[path]->context);
        }
        break;
      }
      case FileRole::kProject:
        ReadProject(unit.path, unit.kind, {{}, options_.configuration});
        break;
      case FileRole::kModule:
        AddListed(unit.path);
        ++plan_.modules;
        plan_.counts.push_back({unit.path, unit.mode == Mode::kVisualBasic});
        break;
    }
  }
  if (options_.orphans) {
    for (const OrphanFile& file : module_files_) {
      if (listed_.count(folders_.PathKey(file.path))) continue;
      AddInput(file.path);
      plan_.orphans.push_back(file);
      plan_.counts.push_back({file.path, file.mode == Mode::kVisualBasic});
    }
  }
  return std::move(plan_);
}

void TellOfConfigurations(const Plan& plan, const std::string& wanted, std::ostream& errors) {
  errors << "quorvik-report: no project or solution of this run has the configuration " << wanted
         << "; configurations found: ";
  const std::vector<std::string> found = ClosestFirst(plan.configurations, wanted);
  if (found.empty()) errors << "none";
  for (std::size_t i = 0; i < found.size() && i < kConfigurationsNamed; ++i) {
    errors << (i == 0 ? "" : ", ") << found[i];
  }
  if (found.size() > kConfigurationsNamed) {
    errors << " and " << found.size() - kConfigurationsNamed << " more";
  }
  errors << '\n';
}

}  // namespace

FileRole Unit::Role() const {
  const FileKindRow* row = RowOfKind(kind);
  return row ? row->role : FileRole::kModule;
}

// The roots the patterns of --exclude are matched below: each folder
// named, and the folder of each file named.
std::vector<std::string> ExclusionRoots(const EstateScope& options, Folders& folders) {
  std::vector<std::string> roots;
  if (options.excludes.empty()) return roots;
  for (const EstateInput& input : options.inputs) {
    const EntryType type = folders.TargetTypeOf(input.path);
    if (type == EntryType::kMissing) continue;
    roots.push_back(type == EntryType::kFolder ? input.path : SplitAtLast(input.path, '\\', true));
  }
  return roots;
}

std::optional<Plan> MakePlan(const EstateScope& options, InputsKept inputs, PlanWorkers& workers,
                             Folders& folders, FileSystem& files, std::ostream& errors,
                             const CodePages* code_pages) {
  ExcludedFiles excluded_files(options.excludes, ExclusionRoots(options, folders));
  Planner planner(options, inputs, workers, folders, files, code_pages, excluded_files);
  bool refused = false;
  bool walked = false;
  std::vector<PlanProblem> problems;
  const WalkFilter excluded = [&excluded_files](std::string_view relative, std::string_view name) {
    return excluded_files.PatternFor(relative, name).has_value();
  };
  for (const EstateInput& input : options.inputs) {
    // A link named on the command line is taken for what it leads to.
    const EntryType type = folders.TargetTypeOf(input.path);
    if (type == EntryType::kFolder) {
      walked = true;
      WalkResult found;
      WalkFolder(workers, input.path, found, options.excludes.empty() ? WalkFilter() : excluded);
      for (const std::string& path : found.project_files) planner.AddWalked(path, input);
      for (const std::string& path : found.module_files) {
        planner.AddModuleFile(path, input);
      }
      for (WalkProblem& problem : found.problems) {
        problems.push_back({std::move(problem), input.relative});
      }
    } else if (type == EntryType::kMissing) {
      errors << "quorvik-report: no such file or folder: "
             << (input.given.empty() ? input.path : input.given) << '\n';
      refused = true;
    } else if (const std::optional<std::string> refusal = planner.AddNamed(input)) {
      errors << "quorvik-report: " << (input.given.empty() ? input.path : input.given) << ": "
             << *refusal << '\n';
      refused = true;
    }
  }
  if (refused) return std::nullopt;
  Plan plan = planner.Finish(walked, std::move(problems));
  plan.excluded = std::move(excluded_files);
  if (!options.configuration.empty() &&
      !HasConfiguration(plan.configurations, options.configuration)) {
    TellOfConfigurations(plan, options.configuration, errors);
    return std::nullopt;
  }
  return plan;
}

}  // namespace quorvik
