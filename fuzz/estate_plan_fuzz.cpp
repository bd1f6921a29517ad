// Walks and plans a fake tree that the fuzz input describes: folders and
// files whose names may end in a dot or a space or hold a backslash, groups
// and workspaces that list projects, each other and themselves, projects
// that list modules. The plan must end, take every path once, report every
// list on its own and every project inside the lists that name it only,
// pass over (as problems) exactly the names no Windows path can hold, tell
// of each list named by a list once and of each cycle once, and find the
// orphans the plain reading of the tree gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "estate/plan/plan.h"
#include "estate/plan/walk.h"
#include "fuzz/fuzz_support.h"

namespace quorvik::fuzz {
namespace {

// The bytes of the input, taken one at a time; zeros once they run out.
class Bytes {
 public:
  explicit Bytes(const std::string& data) : data_(data) {}
  unsigned Next() { return at_ < data_.size() ? static_cast<unsigned char>(data_[at_++]) : 0; }
  unsigned Below(unsigned n) { return n == 0 ? 0 : Next() % n; }

 private:
  const std::string& data_;
  std::size_t at_ = 0;
};

const char* const kFolderNames[] = {"a",    "B",   "dir", "dir.", "sp ",
                                    "x\\y", "...", "C",   "CPP",  "c7"};
const char* const kListNames[] = {"g.vbg", "H.VBG", "w.dsw", "v.dsw", "z.vbg.", "y.dsw "};
const char* const kProjectNames[] = {"p.vbp", "Q.vbp", "d.dsp", "e.DSP", "r.vbp ", "k\\l.vbp"};
const char* const kModuleNames[] = {"m.bas", "N.bas", "s.c", "t.cpp", "u.bas.", "o\\p.c"};

std::string Lower(const std::string& text) { return LowerText(text); }

// A Windows path with "." and ".." taken out, as the system resolves it.
std::string Resolved(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '\\')) {
    if (part == ".") continue;
    if (part == "..") {
      if (parts.size() > 1) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (const std::string& name : parts) out += (out.empty() ? "" : "\\") + name;
  return out;
}

struct Tree {
  std::vector<std::string> folders{"C:\\E"};
  // The folders a walk reaches: every name on the way a Windows name.
  std::set<std::string> walkable{"c:\\e"};
  // For each folder its entries, as they were made (names may hold "\").
  std::map<std::string, std::vector<FolderEntry>> entries;
  struct File {
    std::string folder;
    std::string name;
    std::vector<int> lists;  // what it lists: indices into files
    std::string path() const { return folder + "\\" + name; }
  };
  std::vector<File> files;
};

// Folders of the tree, fake; a path names what the tree made by its whole
// text, case-blind; "." and ".." are resolved as the system resolves them.
class TreeFolders final : public Folders {
 public:
  explicit TreeFolders(const Tree& tree) : tree_(tree) {}
  EntryType TypeOf(const std::string& path) override {
    const std::string key = Lower(Resolved(path));
    for (const std::string& folder : tree_.folders) {
      if (Lower(folder) == key) return EntryType::kFolder;
    }
    for (const Tree::File& file : tree_.files) {
      if (Lower(file.path()) == key) return EntryType::kFile;
    }
    return EntryType::kMissing;
  }
  EntryType TargetTypeOf(const std::string& path) override { return TypeOf(path); }
  std::vector<FolderEntry> List(const std::string& folder) override {
    ++lists;
    Check(lists < 10000, "the walk lists folders without end");
    auto found = tree_.entries.find(Lower(Resolved(folder)));
    if (found == tree_.entries.end()) throw FileError(3, "The system cannot find the path");
    return found->second;
  }
  std::string Canonical(const std::string& path) override { return Resolved(path); }
  std::string Identity(const std::string& path) override { return Lower(Resolved(path)); }
  std::string PathKey(const std::string& path) override { return Lower(Resolved(path)); }
  std::string NativeForm(const std::string& path) override { return Resolved(path); }
  std::string NativeWorkingFolder() override { return {}; }
  int lists = 0;

 private:
  const Tree& tree_;
};

// What a list or project file says, in its own format, of the files it
// lists: each by a path relative to its own folder.
// The folder is the one the reader sees: a name holding a backslash puts
// the file, for it, in a folder below its own.
std::string Relative(const Tree::File& from, const Tree::File& to) {
  std::string up;
  const std::string path = from.path();
  const std::string folder = path.substr(0, path.rfind('\\'));
  std::size_t depth = static_cast<std::size_t>(std::count(folder.begin(), folder.end(), '\\'));
  for (std::size_t i = 1; i < depth; ++i) up += "..\\";
  return up + to.path().substr(5);  // below "C:\E\"
}

std::string Content(const Tree& tree, const Tree::File& file) {
  const std::string extension = Lower(file.name.substr(file.name.find('.') + 1));
  std::string text;
  if (extension.starts_with("vbg")) text = "VBGROUP 5.0\r\n";
  if (extension.starts_with("vbp")) text = "Type=Exe\r\n";
  for (int listed : file.lists) {
    const std::string entry = Relative(file, tree.files[static_cast<std::size_t>(listed)]);
    if (extension.starts_with("vbg")) text += "Project=" + entry + "\r\n";
    if (extension.starts_with("dsw"))
      text += "Project: \"x\"=\"" + entry + "\" - Package Owner=<4>\r\n";
    if (extension.starts_with("vbp")) text += "Module=m; " + entry + "\r\n";
    if (extension.starts_with("dsp")) text += "SOURCE=" + entry + "\r\n";
  }
  return text;
}

Tree MakeTree(Bytes& bytes) {
  Tree tree;
  const unsigned folders = bytes.Below(6);
  for (unsigned f = 0; f < folders; ++f) {
    const std::string parent =
        tree.folders[bytes.Below(static_cast<unsigned>(tree.folders.size()))];
    const std::string name = kFolderNames[bytes.Below(std::size(kFolderNames))];
    const std::string path = parent + "\\" + name;
    if (std::find(tree.folders.begin(), tree.folders.end(), path) != tree.folders.end()) continue;
    tree.folders.push_back(path);
    tree.entries[Lower(parent)].push_back({name, EntryType::kFolder});
    tree.entries[Lower(path)];
    if (tree.walkable.count(Lower(parent)) && IsWindowsName(name))
      tree.walkable.insert(Lower(path));
  }
  tree.entries[Lower(tree.folders[0])];
  const unsigned files = 1 + bytes.Below(12);
  for (unsigned i = 0; i < files; ++i) {
    const unsigned kind = bytes.Below(3);
    const char* const* names = kind == 0 ? kListNames : kind == 1 ? kProjectNames : kModuleNames;
    Tree::File file{tree.folders[bytes.Below(static_cast<unsigned>(tree.folders.size()))],
                    names[bytes.Below(6)],
                    {}};
    bool taken = false;
    for (const Tree::File& other : tree.files)
      taken = taken || Lower(other.path()) == Lower(file.path());
    if (taken) continue;
    tree.files.push_back(file);
  }
  for (Tree::File& file : tree.files) {
    const std::string extension = Lower(file.name.substr(file.name.find('.') + 1));
    if (extension.starts_with("bas") || extension.starts_with("c")) continue;
    const unsigned count = bytes.Below(4);
    for (unsigned i = 0; i < count; ++i) {
      file.lists.push_back(static_cast<int>(bytes.Below(static_cast<unsigned>(tree.files.size()))));
    }
  }
  for (const Tree::File& file : tree.files) {
    tree.entries[Lower(file.folder)].push_back({file.name, EntryType::kFile});
  }
  return tree;
}

// The tree in a few lines, for a failure's report.
std::string Describe(const Tree& tree) {
  std::string text;
  for (std::size_t i = 0; i < tree.files.size(); ++i) {
    text += "\n  " + std::to_string(i) + " " + Shown(tree.files[i].path()) + " lists";
    for (int listed : tree.files[i].lists) text += " " + std::to_string(listed);
  }
  return text;
}

enum class Role { kList, kProject, kModule };

Role RoleOf(const Tree::File& file) {
  const std::string extension = Lower(file.name.substr(file.name.find('.') + 1));
  if (extension.starts_with("vbg") || extension.starts_with("dsw")) return Role::kList;
  if (extension.starts_with("vbp") || extension.starts_with("dsp")) return Role::kProject;
  return Role::kModule;
}

// Whether a walk reaches the file: every name on its way and its own can
// be held by a Windows path.
bool Walked(const Tree& tree, const Tree::File& file) {
  return tree.walkable.count(Lower(file.folder)) && IsWindowsName(file.name);
}

// The fake files, found by their paths with "." and ".." resolved, as the
// system finds them.
class ResolvingFiles final : public FileSystem {
 public:
  explicit ResolvingFiles(FileSystem& inner) : inner_(inner) {}
  bool FileExists(const std::string& path) override { return inner_.FileExists(Resolved(path)); }
  bool FolderExists(const std::string& path) override {
    return inner_.FolderExists(Resolved(path));
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    return inner_.OpenForReading(Resolved(path));
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return inner_.ListFolder(Resolved(folder));
  }
  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
    inner_.WriteText(Resolved(path), text, mode);
  }

 private:
  FileSystem& inner_;
};

void PlanOne(const std::string& data) {
  Bytes bytes(data);
  const Tree tree = MakeTree(bytes);
  testing::FakeFileSystem stored;
  for (const Tree::File& file : tree.files) stored.AddFile(file.path(), Content(tree, file));
  ResolvingFiles files(stored);
  TreeFolders folders(tree);
  std::ostringstream errors;
  EstateScope scope;
  scope.inputs.push_back({"C:\\E", false, "E"});
  scope.orphans = true;
  PlanWorkers serial(files, folders);
  const std::optional<Plan> plan =
      MakePlan(scope, InputsKept::kNone, serial, folders, files, errors);
  Check(plan.has_value(), "a walked tree was refused: " + errors.str());

  // Every unit once, each a file the walk could reach or a list a list names.
  std::set<std::string> units;
  for (const Unit& unit : plan->units) {
    Check(units.insert(Lower(Resolved(unit.path))).second, "a unit twice: " + Shown(unit.path));
  }
  // The plain reading: which walked projects some walked list names (and
  // the lists they name, which are planned too), which modules a project
  // of the plan lists.
  std::set<std::string> listed_projects;
  // How each project is read: a group's as a Visual Basic project, a
  // workspace's as a Developer Studio one, a project alone as its kind.
  std::map<std::string, std::set<bool>> read_as_vb;
  std::set<std::string> planned_lists;
  std::vector<int> pending;
  for (std::size_t i = 0; i < tree.files.size(); ++i) {
    if (Walked(tree, tree.files[i]) && RoleOf(tree.files[i]) == Role::kList)
      pending.push_back(static_cast<int>(i));
  }
  std::map<std::string, std::set<std::string>> list_edges;
  while (!pending.empty()) {
    const Tree::File& list = tree.files[static_cast<std::size_t>(pending.back())];
    pending.pop_back();
    if (!planned_lists.insert(Lower(list.path())).second) continue;
    for (int listed : list.lists) {
      const Tree::File& member = tree.files[static_cast<std::size_t>(listed)];
      if (RoleOf(member) == Role::kList) {
        list_edges[Lower(list.path())].insert(Lower(member.path()));
        pending.push_back(listed);
      } else {
        listed_projects.insert(Lower(member.path()));
        read_as_vb[Lower(member.path())].insert(Lower(list.name).find(".vbg") != std::string::npos);
      }
    }
  }
  for (const std::string& list : planned_lists) {
    Check(units.count(list) == 1, "a list not reported on its own: " + Shown(list));
  }
  std::set<std::string> listed_modules;
  for (const Tree::File& file : tree.files) {
    const std::string key = Lower(file.path());
    if (RoleOf(file) != Role::kProject) continue;
    const bool planned = units.count(key) || listed_projects.count(key);
    Check(planned == (Walked(tree, file) || listed_projects.count(key)),
          "a project neither reported nor listed: " + Shown(file.path()));
    if (Walked(tree, file) && listed_projects.count(key)) {
      Check(!units.count(key),
            "a listed project reported on its own too: " + Shown(file.path()) + Describe(tree));
    }
    if (!planned) continue;
    const bool own_vb = Lower(file.name).find(".vbp") != std::string::npos;
    std::set<bool> readings = read_as_vb[key];
    if (!listed_projects.count(key)) readings.insert(own_vb);
    if (!readings.count(own_vb)) continue;  // read as the other kind, it lists nothing
    for (int listed : file.lists) {
      const Tree::File& module = tree.files[static_cast<std::size_t>(listed)];
      const std::string extension = Lower(module.name.substr(module.name.rfind('.') + 1));
      const bool source =
          extension == "c" || extension == "cpp" || extension == "h" || extension == "hpp";
      if (own_vb || source) listed_modules.insert(Lower(module.path()));
    }
  }
  // Orphans: the walked modules that no project of the plan lists.
  std::set<std::string> orphans;
  for (const OrphanFile& orphan : plan->orphans) orphans.insert(Lower(orphan.path));
  for (const Tree::File& file : tree.files) {
    if (RoleOf(file) != Role::kModule || !Walked(tree, file)) continue;
    const bool orphan = !listed_modules.count(Lower(file.path()));
    Check(orphans.count(Lower(file.path())) == (orphan ? 1u : 0u),
          (orphan ? "an orphan not found: " : "a listed module called an orphan: ") +
              Shown(file.path()) + Describe(tree));
  }
  // Problems: exactly the names no Windows path can hold, below folders
  // the walk reached.
  std::size_t expected_problems = 0;
  for (const auto& [folder, entries] : tree.entries) {
    if (!tree.walkable.count(folder)) continue;
    for (const FolderEntry& entry : entries) {
      const bool bad = entry.name.find('\\') != std::string::npos || entry.name.back() == '.' ||
                       entry.name.back() == ' ';
      expected_problems += bad;
    }
  }
  std::string problems;
  for (const PlanProblem& problem : plan->problems) {
    problems += " " + Shown(problem.problem.folder + "|" + problem.problem.name);
  }
  Check(plan->problems.size() == expected_problems,
        std::to_string(plan->problems.size()) + " problems," + problems + ", the tree holds " +
            std::to_string(expected_problems));
  for (const PlanProblem& problem : plan->problems) {
    Check(problem.problem.error.number() == 123, "a problem that is no bad name");
  }
  // Messages: one for each list named outside a cycle, one for each cycle.
  std::function<bool(const std::string&, const std::string&, std::set<std::string>&)> reaches =
      [&](const std::string& from, const std::string& to, std::set<std::string>& seen) {
        if (from == to) return true;
        if (!seen.insert(from).second) return false;
        for (const std::string& next : list_edges[from]) {
          if (reaches(next, to, seen)) return true;
        }
        return false;
      };
  std::size_t outside = 0;
  std::set<std::set<std::string>> cycles;
  for (const auto& [from, targets] : list_edges) {
    for (const std::string& to : targets) {
      std::set<std::string> seen;
      if (!reaches(to, from, seen)) {
        ++outside;
        continue;
      }
      std::set<std::string> cycle;
      for (const std::string& node : planned_lists) {
        std::set<std::string> a;
        std::set<std::string> b;
        if (reaches(to, node, a) && reaches(node, from, b)) cycle.insert(node);
      }
      cycles.insert(cycle);
    }
  }
  std::size_t told_outside = 0;
  std::size_t told_cycles = 0;
  for (const ListsNotice& notice : plan->lists_notices) {
    ++(notice.cycle ? told_cycles : told_outside);
  }
  Check(told_outside == outside,
        std::to_string(told_outside) + " lists told of, expected " + std::to_string(outside));
  Check(told_cycles == cycles.size(),
        std::to_string(told_cycles) + " cycles told of, expected " + std::to_string(cycles.size()));
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::PlanOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
