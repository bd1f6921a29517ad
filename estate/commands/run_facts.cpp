/*
 * Fills the inventory's project and module entries from what the readers and counters left in the
 * run records. The constructor gathers the path keys of the projects that were read, and Describe
 * holds each dependency against that set to tell whether it leads outside. Dependencies found by
 * the project, its modules and its list go through one Edges collector, which merges them by path
 * key. DescribeModule needs none of this state.
 */
#include "estate/commands/run_facts.h"

#include <algorithm>
#include <map>

#include "support/path_helpers.h"
#include "support/text.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// A list's dependencies were found by the kind of list it is.
DependencyVia ViaOf(FileKind list) {
  return list == FileKind::kDswWorkspace ? DependencyVia::kWorkspace : DependencyVia::kSolution;
}

// The dependencies of one project as they are found, each target once with
// every place it was found.
class Edges {
 public:
  Edges(Folders& folders, const std::set<std::string>& read) : folders_(folders), read_(read) {}

  void Add(const std::string& target, DependencyVia via) {
    const std::string key = folders_.PathKey(target);
    // The size is taken before the new edge is pushed, so it is the index that edge will have. A
    // target met again keeps its first spelling and only gains a new place.
    auto [at, added] = index_.try_emplace(key, edges_.size());
    if (added) edges_.push_back({target, {}, read_.count(key) == 0});
    std::vector<DependencyVia>& where = edges_[at->second].via;
    if (std::find(where.begin(), where.end(), via) == where.end()) where.push_back(via);
  }

  // Moves the places out of the edges, so the collector is spent afterwards. Edges stay in the
  // order they were first found; only the places within each are sorted, which makes them
  // independent of the order of the Add calls.
  std::vector<InventoryDependency> Take(const ShowPath& show) {
    std::vector<InventoryDependency> shown;
    for (Edge& edge : edges_) {
      std::sort(edge.via.begin(), edge.via.end());
      shown.push_back({show(edge.target), std::move(edge.via), edge.outside});
    }
    return shown;
  }

 private:
  struct Edge {
    std::string target;
    std::vector<DependencyVia> via;
    bool outside = false;
  };
  Folders& folders_;
  const std::set<std::string>& read_;
  std::map<std::string, std::size_t> index_;
  std::vector<Edge> edges_;
};

// A form's "*\A" path is found as the project's module paths are.
std::string InProjectFolder(const std::string& project_file, const std::string& path) {
  if (IsRootedPath(path)) return path;
  const std::string folder = SplitAtLast(project_file, '\\', true);
  return folder.empty() ? path : AppendBackslash(folder) + path;
}

// Class ids are compared without regard to case, so two spellings of one id give one component.
bool Named(const std::vector<InventoryComponent>& components, std::string_view guid) {
  return std::any_of(components.begin(), components.end(),
                     [&](const InventoryComponent& c) { return EqualsNoCase(c.guid, guid); });
}

}  // namespace

RunFacts::RunFacts(const std::vector<UnitRun>& runs, Folders& folders) : folders_(folders) {
  for (const UnitRun& run : runs) {
    for (const ProjectRun& project : run.projects) {
      // Left out of the set, so a dependency on such a project is shown as leading outside the
      // run.
      if (project.status == EntryStatus::kMissing || project.status == EntryStatus::kSkipped) {
        continue;
      }
      read_.insert(folders_.PathKey(project.path));
    }
  }
}

// Appends to the project's references, components and libraries, so a second call on the same
// project would list references and libraries twice.
void RunFacts::Describe(InventoryProject& project, const ProjectRun& run, const UnitRun& unit,
                        const ShowPath& show) {
  const ProjectFacts& facts = run.facts;
  project.type = AsUtf8(facts.type);
  for (const TypeLibraryReference& reference : facts.references) {
    project.references.push_back({AsUtf8(reference.guid), AsUtf8(reference.version),
                                  AsUtf8(reference.file), AsUtf8(reference.description)});
  }
  // The project's own components go in before its modules' ones, so an id named by both keeps the
  // project's version and file and the flag true.
  for (const ObjectReference& component : facts.components) {
    if (Named(project.components, component.guid)) continue;
    project.components.push_back(
        {AsUtf8(component.guid), AsUtf8(component.version), AsUtf8(component.file), true});
  }
  Edges edges(folders_, read_);
  for (const std::string& target : facts.depends_on) edges.Add(target, DependencyVia::kProject);
  for (const ModuleRun& module : run.modules) {
    for (const ObjectReference& object : module.tally.uses.objects) {
      // An object without a class id is taken as a path to another project, so it becomes a
      // dependency and not a component.
      if (object.guid.empty()) {
        edges.Add(InProjectFolder(run.path, object.file), DependencyVia::kProject);
      } else if (!Named(project.components, object.guid)) {
        project.components.push_back(
            {AsUtf8(object.guid), AsUtf8(object.version), AsUtf8(object.file), false});
      }
    }
  }
  for (const ListedDependency& listed : unit.list_dependencies) {
    if (SamePath(listed.project, run.path)) edges.Add(listed.depends_on, ViaOf(unit.unit.kind));
  }
  project.depends_on = edges.Take(show);
  for (const std::string& library : facts.libraries) project.libraries.push_back(AsUtf8(library));
}

void DescribeModule(InventoryModule& module, const ModuleUses& uses) {
  for (const ControlCount& control : uses.controls) {
    module.controls.push_back({AsUtf8(control.control_class), control.count});
  }
  // A declare without an alias stays nullopt, distinct from one whose alias is empty text.
  for (const DeclaredFunction& declared : uses.declares) {
    module.declares.push_back(
        {AsUtf8(declared.lib), AsUtf8(declared.name),
         declared.alias ? std::optional<std::string>(AsUtf8(*declared.alias)) : std::nullopt});
  }
}

}  // namespace quorvik
