#include "estate/plan.h"

#include <exception>

#include "estate/walk.h"
#include "projects/make_kind.h"
#include "run/engine.h"
#include "run/selection.h"
#include "support/line_reader.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// Reads project files without a word to the user: the real run tells of
// what is missing or unreadable. Every module listed is taken, found or
// not, without a look: the plan needs the names only, and a listed module
// that is missing is as much the run's input as one that is there.
class QuietReader final : public ReaderControl {
 public:
  explicit QuietReader(FileSystem& files) : files_(files) {}
  bool StopCheck() override { return false; }
  bool FileFound(const std::string& /*path*/) override { return true; }
  bool FolderFound(const std::string& path) override { return files_.FolderExists(path); }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    return files_.OpenForReading(path);
  }
  bool Exists(const std::string& path) override {
    return files_.FileExists(path) || files_.FolderExists(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return files_.ListFolder(folder);
  }
  void Unresolved(const std::string& /*entry*/) override {}

 private:
  FileSystem& files_;
};

// A .mak is Visual Basic when its content says so; one that cannot be read
// is taken in the window's first mode.
bool IsVisualBasicMake(FileSystem& files, const std::string& path, bool unreadable) {
  try {
    LineReader reader(files.OpenForReading(path));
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

bool HasConfiguration(const std::set<std::string>& configurations, const std::string& name) {
  for (const std::string& known : configurations) {
    if (ToLowerAscii(known) == ToLowerAscii(name)) return true;
  }
  return false;
}

class Planner {
 public:
  Planner(const EstateOptions& options, Folders& folders, FileSystem& files, Window& window)
      : options_(options), folders_(folders), files_(files), window_(window), reader_(files) {}

  // A file named on the command line, taken as given; false when the
  // runner's selection refuses it.
  bool AddNamed(const EstateInput& input);
  void AddWalked(const std::string& path, bool relative);
  void AddModuleFile(const std::string& path, bool relative);
  // Reads the lists, drops the projects they name from the walked ones,
  // reads every project and finds the orphans.
  Plan Finish(bool walked, bool walk_failed);

 private:
  struct Candidate {
    Unit unit;
    bool named = false;
    std::vector<ListedProject> members;  // a list's projects
  };

  std::vector<ListedProject> ReadMembers(const Unit& unit);
  // Every file the run reads matters only when the output is a file; the
  // modules listed, only when orphans are looked for.
  void AddInput(const std::string& path) {
    if (options_.output == OutputTarget::kFile) plan_.inputs.insert(folders_.Identity(path));
  }
  void AddListed(const std::string& path) {
    if (options_.orphans) listed_.insert(folders_.Identity(path));
  }
  void AddConfigurations(const std::vector<std::string>& names) {
    plan_.configurations.insert(names.begin(), names.end());
  }
  // Every file a project lists, in any configuration: a file any project
  // lists is never an orphan.
  void ReadProject(const std::string& project, FileKind kind);

  const EstateOptions& options_;
  Folders& folders_;
  FileSystem& files_;
  Window& window_;
  QuietReader reader_;
  std::vector<Candidate> candidates_;
  std::vector<OrphanFile> module_files_;
  std::set<std::string> listed_;  // identities of the modules the run's projects list
  Plan plan_;
};

bool Planner::AddNamed(const EstateInput& input) {
  RunState state;
  state.mode =
      options_.mode.value_or(ImpliedMode(files_, input.path, true).value_or(Mode::kVisualBasic));
  if (ValidateSelection(state, window_, input.path, SelectionScope::kRunner).empty()) return false;
  const bool missing = folders_.TypeOf(input.path) == EntryType::kMissing;
  candidates_.push_back({{input.path, state.kind, state.mode, input.relative, missing}, true, {}});
  return true;
}

void Planner::AddWalked(const std::string& path, bool relative) {
  const Mode mode = ImpliedMode(files_, path, false).value_or(Mode::kVisualBasic);
  if (options_.mode && *options_.mode != mode) return;
  const FileKindRow* row = FindFileKind(LowerExtension(path), mode);
  if (row == nullptr) return;
  candidates_.push_back({Unit{path, row->kind, mode, relative, false}, false, {}});
}

void Planner::AddModuleFile(const std::string& path, bool relative) {
  const std::vector<const FileKindRow*> rows = RowsOfExtension(LowerExtension(path));
  if (rows.empty()) return;
  const Mode mode = rows.front()->mode;
  if (options_.mode && *options_.mode != mode) return;
  module_files_.push_back({path, mode, relative});
}

std::vector<ListedProject> Planner::ReadMembers(const Unit& unit) {
  std::string entry;
  try {
    ProjectList list =
        RowOfKind(unit.kind)->read_projects(reader_, unit.path, options_.configuration, entry);
    AddConfigurations(list.configurations);
    return std::move(list.projects);
  } catch (const std::exception&) {
    return {};  // the run itself tells of a list file it cannot read
  }
}

void Planner::ReadProject(const std::string& project, FileKind kind) {
  AddInput(project);
  std::string module;
  ProjectListing listing;
  try {
    listing = RowOfKind(kind)->read_modules(reader_, project, {}, module);
  } catch (const std::exception&) {
    // The run itself tells of a project it cannot read.
  }
  AddConfigurations(listing.configurations);
  for (const std::string& source : listing.sources) {
    AddInput(source);
    AddListed(source);
  }
  ++plan_.projects;
  plan_.modules += static_cast<std::int64_t>(listing.sources.size());
}

Plan Planner::Finish(bool walked, bool walk_failed) {
  plan_.walked = walked;
  plan_.walk_failed = walk_failed;
  // Lists first: the projects they name are reported inside them and not
  // again on their own.
  std::set<std::string> members;
  for (Candidate& candidate : candidates_) {
    if (candidate.unit.Role() != FileRole::kList) continue;
    candidate.members = ReadMembers(candidate.unit);
    for (const ListedProject& member : candidate.members) {
      members.insert(folders_.Identity(member.path));
    }
  }
  std::set<std::string> taken;
  for (const Candidate& candidate : candidates_) {
    if (candidate.named) taken.insert(folders_.Identity(candidate.unit.path));
  }
  for (const Candidate& candidate : candidates_) {
    const Unit& unit = candidate.unit;
    const std::string identity = folders_.Identity(unit.path);
    if (!candidate.named && (members.count(identity) || !taken.insert(identity).second)) continue;
    AddInput(unit.path);
    plan_.units.push_back(unit);
    switch (unit.Role()) {
      case FileRole::kList:
        for (const ListedProject& member : candidate.members) {
          if (!member.skipped) ReadProject(member.path, member.kind);
        }
        break;
      case FileRole::kProject:
        ReadProject(unit.path, unit.kind);
        break;
      case FileRole::kModule:
        AddListed(unit.path);
        ++plan_.modules;
        break;
    }
  }
  if (options_.orphans) {
    for (const OrphanFile& file : module_files_) {
      if (listed_.count(folders_.Identity(file.path))) continue;
      AddInput(file.path);
      plan_.orphans.push_back(file);
    }
  }
  return std::move(plan_);
}

}  // namespace

FileRole Unit::Role() const {
  const FileKindRow* row = RowOfKind(kind);
  return row ? row->role : FileRole::kModule;
}

std::optional<Plan> MakePlan(const EstateOptions& options, Folders& folders, FileSystem& files,
                             Window& window, std::ostream& errors) {
  Planner planner(options, folders, files, window);
  bool refused = false;
  bool walked = false;
  bool walk_failed = false;
  auto folder_failed = [&](const std::string& folder, const FileError& error) {
    walk_failed = true;
    window.ShowMessage(
        {.title = std::string(kFileErrorsTitle),
         .text = RunErrorText(error.number(), error.description(), {{"Folder: ", folder}}),
         .icon = MessageIcon::kCritical,
         .buttons = MessageButtons::kOk});
  };
  for (const EstateInput& input : options.inputs) {
    const EntryType type = folders.TypeOf(input.path);
    if (type == EntryType::kFolder) {
      walked = true;
      WalkResult found;
      WalkFolder(folders, input.path, found, folder_failed);
      for (const std::string& path : found.project_files) planner.AddWalked(path, input.relative);
      for (const std::string& path : found.module_files) {
        planner.AddModuleFile(path, input.relative);
      }
    } else if (type == EntryType::kMissing && WalkRoleOf(input.path) == WalkRole::kNone) {
      errors << "quorvik-report: no such file or folder: " << input.path << '\n';
      refused = true;
    } else if (!planner.AddNamed(input)) {
      refused = true;
    }
  }
  if (refused) return std::nullopt;
  Plan plan = planner.Finish(walked, walk_failed);
  if (!options.configuration.empty() &&
      !HasConfiguration(plan.configurations, options.configuration)) {
    errors << "quorvik-report: no project or solution of this run has the configuration "
           << options.configuration << "; configurations found: ";
    if (plan.configurations.empty()) errors << "none";
    const char* separator = "";
    for (const std::string& name : plan.configurations) {
      errors << separator << name;
      separator = ", ";
    }
    errors << '\n';
    return std::nullopt;
  }
  return plan;
}

}  // namespace quorvik
