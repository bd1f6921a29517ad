#include "estate/plan.h"

#include <exception>

#include "estate/walk.h"
#include "projects/c_project_reader.h"
#include "projects/group_reader.h"
#include "projects/make_kind.h"
#include "projects/vb_project_reader.h"
#include "projects/workspace_reader.h"
#include "run/engine.h"
#include "run/selection.h"
#include "support/line_reader.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

std::string ExtractExtensionLower(const std::string& path) {
  return ToLowerAscii(ExtractExtension(path));
}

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

// The mode a file implies; nothing for a file of no known kind.
std::optional<bool> ImpliedMode(FileSystem& files, const std::string& path, FileKind kind,
                                bool unreadable_make) {
  switch (kind) {
    case FileKind::kGroup:
    case FileKind::kVbModule:
      return true;
    case FileKind::kWorkspace:
    case FileKind::kCSource:
      return false;
    case FileKind::kProject:
      return ExtractExtensionLower(path) == "vbp";
    case FileKind::kMake:
      return IsVisualBasicMake(files, path, unreadable_make);
    case FileKind::kNone:
      break;
  }
  return std::nullopt;
}

UnitKind UnitKindOf(FileKind kind) {
  switch (kind) {
    case FileKind::kGroup:
      return UnitKind::kGroup;
    case FileKind::kWorkspace:
      return UnitKind::kWorkspace;
    case FileKind::kProject:
    case FileKind::kMake:
      return UnitKind::kProject;
    default:
      return UnitKind::kModule;
  }
}

class Planner {
 public:
  Planner(const EstateOptions& options, Folders& folders, FileSystem& files, Window& window)
      : options_(options), folders_(folders), files_(files), window_(window), reader_(files) {}

  // A file named on the command line, taken as given; false when the
  // window would refuse it.
  bool AddNamed(const EstateInput& input);
  void AddWalked(const std::string& path, bool relative);
  void AddModuleFile(const std::string& path, bool relative);
  // Reads the groups and workspaces, drops the projects they list from
  // the walked ones, reads every project and finds the orphans.
  Plan Finish(bool walked, bool walk_failed);

 private:
  struct Candidate {
    Unit unit;
    bool named = false;
    std::vector<std::string> members;  // a group's or workspace's projects
  };

  std::vector<std::string> ReadMembers(const Unit& unit);
  std::vector<std::string> ReadModules(const std::string& project, bool visual_basic,
                                       bool make_file);
  // Every file the run reads matters only when the output is a file; the
  // modules listed, only when orphans are looked for.
  void AddInput(const std::string& path) {
    if (options_.output == OutputTarget::kFile) plan_.inputs.insert(folders_.Identity(path));
  }
  void AddListed(const std::string& path) {
    if (options_.orphans) listed_.insert(folders_.Identity(path));
  }
  void ReadProject(const std::string& project, bool visual_basic, bool make_file);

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
  const FileKind kind = KindOfFile(input.path);
  const bool visual_basic =
      options_.visual_basic.value_or(ImpliedMode(files_, input.path, kind, true).value_or(true));
  Unit unit{input.path, UnitKindOf(kind), visual_basic, input.relative};
  // A workspace is the runner's own: the window knows none.
  if (!(kind == FileKind::kWorkspace && !visual_basic)) {
    RunState state;
    state.vb_mode = visual_basic;
    if (ValidateSelection(state, window_, input.path).empty()) return false;
  }
  candidates_.push_back({unit, true, {}});
  return true;
}

void Planner::AddWalked(const std::string& path, bool relative) {
  const FileKind kind = KindOfFile(path);
  const bool visual_basic = ImpliedMode(files_, path, kind, false).value_or(true);
  if (options_.visual_basic && *options_.visual_basic != visual_basic) return;
  candidates_.push_back({Unit{path, UnitKindOf(kind), visual_basic, relative}, false, {}});
}

void Planner::AddModuleFile(const std::string& path, bool relative) {
  const bool visual_basic = KindOfFile(path) == FileKind::kVbModule;
  if (options_.visual_basic && *options_.visual_basic != visual_basic) return;
  module_files_.push_back({path, visual_basic, relative});
}

std::vector<std::string> Planner::ReadMembers(const Unit& unit) {
  std::vector<std::string> members;
  std::string entry;
  try {
    if (unit.kind == UnitKind::kGroup) {
      ReadProjectGroup(reader_, unit.path, members, entry);
    } else {
      ReadWorkspaceProjects(reader_, unit.path, members, entry);
    }
  } catch (const std::exception&) {
    // The run itself tells of a list file it cannot read.
  }
  return members;
}

std::vector<std::string> Planner::ReadModules(const std::string& project, bool visual_basic,
                                              bool make_file) {
  std::string module;
  try {
    if (!visual_basic) return ReadCProjectSources(reader_, project, module);
    if (make_file) return ReadMakeFileModules(reader_, project, module);
    return ReadVBProjectModules(reader_, project, module);
  } catch (const std::exception&) {
    return {};
  }
}

void Planner::ReadProject(const std::string& project, bool visual_basic, bool make_file) {
  AddInput(project);
  const std::vector<std::string> modules = ReadModules(project, visual_basic, make_file);
  for (const std::string& module : modules) {
    AddInput(module);
    AddListed(module);
  }
  ++plan_.projects;
  plan_.modules += static_cast<std::int64_t>(modules.size());
}

Plan Planner::Finish(bool walked, bool walk_failed) {
  plan_.walked = walked;
  plan_.walk_failed = walk_failed;
  // Groups and workspaces first: the projects they list are reported
  // inside them and not again on their own.
  std::set<std::string> members;
  for (Candidate& candidate : candidates_) {
    const UnitKind kind = candidate.unit.kind;
    if (kind != UnitKind::kGroup && kind != UnitKind::kWorkspace) continue;
    candidate.members = ReadMembers(candidate.unit);
    for (const std::string& member : candidate.members) members.insert(folders_.Identity(member));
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
    const bool make_file = ExtractExtensionLower(unit.path) == "mak";
    switch (unit.kind) {
      case UnitKind::kGroup:
      case UnitKind::kWorkspace:
        for (const std::string& member : candidate.members) {
          ReadProject(member, unit.visual_basic, false);
        }
        break;
      case UnitKind::kProject:
        ReadProject(unit.path, unit.visual_basic, make_file);
        break;
      case UnitKind::kModule:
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

std::optional<Plan> MakePlan(const EstateOptions& options, Folders& folders, FileSystem& files,
                             Window& window, std::ostream& errors) {
  Planner planner(options, folders, files, window);
  bool refused = false;
  bool walked = false;
  bool walk_failed = false;
  auto folder_failed = [&](const std::string& folder, const FileError& error) {
    walk_failed = true;
    window.ShowMessage(
        {.title = "File I/O errors",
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
    } else if (type == EntryType::kMissing && KindOfFile(input.path) == FileKind::kNone) {
      errors << "quorvik-report: no such file or folder: " << input.path << '\n';
      refused = true;
    } else if (!planner.AddNamed(input)) {
      refused = true;
    }
  }
  if (refused) return std::nullopt;
  return planner.Finish(walked, walk_failed);
}

}  // namespace quorvik
