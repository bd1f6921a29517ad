// The diff as one JSON document; its schema is
// docs/quorvik-report-diff.schema.json.
#include <nlohmann/json.hpp>

#include "estate/diff/file_text.h"
#include "estate/diff/report.h"

namespace quorvik {
namespace {

using Json = nlohmann::ordered_json;

// Lets a reader tell "not given" from a text: an empty string is written as null.
Json TextOrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

// Every category: totals and deltas carry all of them.
Json Categories(const CountTotals& totals) {
  // Starts as an object, since a default Json is null. Names and counts are matched by index, so
  // counts must be in the order of kCountColumns.
  Json json = Json::object();
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    json[kCountColumns[i].name] = totals.counts[i];
  }
  return json;
}

// A module's or file's counts as the inventory gives them: its kind's
// categories.
Json CountsOf(Mode mode, const CountTotals& counts) {
  Json json = Json::object();
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    // Categories that exist only for Visual Basic are left out for other kinds, so an absent key
    // means "does not apply" where 0 means "none counted".
    if (mode == Mode::kVisualBasic || !kCountColumns[i].visual_basic_only) {
      json[kCountColumns[i].name] = counts.counts[i];
    }
  }
  return json;
}

Json Counts(const ModuleSide& side) {
  // Null when the module was not counted, so that it is not taken for one with zero lines.
  if (!side.has_counts) return nullptr;
  return CountsOf(side.mode, side.counts);
}

Json SideJson(const std::optional<ModuleSide>& side) {
  // An added module has null as its old side and a removed one null as its new side; the key
  // itself is still written by ModuleJson.
  if (!side) return nullptr;
  Json json = Json::object();
  json["project"] = TextOrNull(side->project);
  json["group"] = TextOrNull(side->group);
  json["orphan"] = side->orphan;
  json["file"] = side->file;
  json["kind"] = ModeName(side->mode);
  json["status"] = StatusName(side->status);
  json["hash"] = TextOrNull(side->hash);
  json["counts"] = Counts(*side);
  return json;
}

Json DeclaresJson(const std::vector<DeclaredFunction>& declares) {
  // Made an array from the start, so that no declares gives [] and not null; the list builders
  // below do the same.
  Json json = Json::array();
  for (const DeclaredFunction& declared : declares) {
    // A braced list of pairs that each begin with a string becomes an object, here one for each
    // declare.
    json.push_back({{"lib", declared.lib},
                    {"name", declared.name},
                    {"alias", declared.alias ? Json(*declared.alias) : Json(nullptr)}});
  }
  return json;
}

// Controls carry their old and new counts, while declares are split into added and removed lists,
// since a declare is either there or not.
Json UsesJson(const UsesChange& uses) {
  Json controls = Json::array();
  for (const ControlChange& control : uses.controls) {
    controls.push_back(
        {{"class", control.control_class}, {"old", control.old_count}, {"new", control.new_count}});
  }
  return {{"declares_added", DeclaresJson(uses.declares_added)},
          {"declares_removed", DeclaresJson(uses.declares_removed)},
          {"controls", std::move(controls)}};
}

Json ReferencesJson(const std::vector<TypeLibraryReference>& references) {
  Json json = Json::array();
  for (const TypeLibraryReference& reference : references) {
    json.push_back({{"guid", reference.guid},
                    {"version", reference.version},
                    {"file", reference.file},
                    {"description", reference.description}});
  }
  return json;
}

Json ComponentsJson(const std::vector<InventoryComponent>& components) {
  Json json = Json::array();
  for (const InventoryComponent& component : components) {
    json.push_back({{"guid", component.guid},
                    {"version", component.version},
                    {"file", component.file},
                    {"in_project", component.in_project}});
  }
  return json;
}

Json DependsOnJson(const std::vector<InventoryDependency>& dependencies) {
  Json json = Json::array();
  for (const InventoryDependency& dependency : dependencies) {
    Json via = Json::array();
    // Written as names rather than enum numbers, so the output does not depend on the order of the
    // enumerators.
    for (DependencyVia where : dependency.via) via.push_back(kViaNames(where));
    json.push_back({{"project", dependency.project},
                    {"via", std::move(via)},
                    {"outside", dependency.outside}});
  }
  return json;
}

// The library lists convert by themselves, as their elements need no function of their own here;
// the structs go through the functions above.
Json FactsJson(const FactsChange& facts) {
  return {{"references_added", ReferencesJson(facts.references_added)},
          {"references_removed", ReferencesJson(facts.references_removed)},
          {"components_added", ComponentsJson(facts.components_added)},
          {"components_removed", ComponentsJson(facts.components_removed)},
          {"libraries_added", facts.libraries_added},
          {"libraries_removed", facts.libraries_removed},
          {"depends_on_added", DependsOnJson(facts.dependencies_added)},
          {"depends_on_removed", DependsOnJson(facts.dependencies_removed)}};
}

Json ModuleJson(const ModuleDiff& module) {
  Json json = Json::object();
  json["status"] = ChangeName(module.change);
  Json membership = Json::array();
  // The names are collected into an array, as a module can have more than one membership change;
  // none gives [].
  for (std::string_view name : MembershipNames(module.membership)) membership.push_back(name);
  json["membership"] = std::move(membership);
  json["old"] = SideJson(module.old_side);
  json["new"] = SideJson(module.new_side);
  json["delta"] = Categories(module.delta);
  json["uses"] = UsesJson(module.uses);
  return json;
}

Json FileSideJson(const std::optional<FileSide>& side) {
  if (!side) return nullptr;
  Json json = Json::object();
  json["file"] = side->file;
  json["key"] = side->key;
  json["kind"] = ModeName(side->mode);
  json["status"] = StatusName(side->status);
  json["hash"] = TextOrNull(side->hash);
  json["listings"] = side->listings;
  // Both arms have to be Json for the conditional to compile, hence the explicit null.
  json["counts"] = side->has_counts ? CountsOf(side->mode, side->counts) : Json(nullptr);
  return json;
}

Json FileJson(const FileDiff& file) {
  Json json = Json::object();
  json["status"] = FileChangeName(file.change);
  // Null for all but renamed files, whose likeness is the only one set; without the check, an
  // unchanged file would be given as 0 percent alike.
  json["similarity"] =
      file.change == FileChange::kRenamed ? Json(SimilarityPercent(file)) : Json(nullptr);
  json["same_bytes"] = file.same_bytes;
  json["old"] = FileSideJson(file.old_side);
  json["new"] = FileSideJson(file.new_side);
  json["delta"] = Categories(file.delta);
  return json;
}

Json ChangeCountsJson(const ChangeCounts& counts) {
  return {{"same", counts.same},
          {"modified", counts.modified},
          {"added", counts.added},
          {"removed", counts.removed},
          {"renamed", counts.renamed}};
}

// A project's or group's side: its file, its status and (a project) its
// group; null on the side it is not on.
Json ContainerSide(const std::string& file, const std::optional<EntryStatus>& status,
                   const std::string* group) {
  Json json = Json::object();
  json["file"] = TextOrNull(file);
  json["status"] = status ? Json(StatusName(*status)) : Json(nullptr);
  // Three outcomes: a null pointer (a group's side) writes no "group" key, an empty name writes
  // null, and any other name is written as it is.
  if (group) json["group"] = TextOrNull(*group);
  return json;
}

// Adds to an object the caller has already begun, so containers and the orphans share the same
// keys for their counts.
void AddCounts(Json& json, const ContainerDiff& container) {
  json["modules"] = ChangeCountsJson(container.modules);
  json["old_totals"] = Categories(container.old_totals);
  json["new_totals"] = Categories(container.new_totals);
  json["delta"] = Categories(container.delta);
}

// Serves projects and groups alike; with project false, the sides have no "group" and the result
// no "dependencies".
Json ContainerJson(const ContainerDiff& container, bool project) {
  Json json = Json::object();
  json["status"] = ContainerChangeName(container.change);
  // Whether a side is null follows from the change alone, not from an empty file name: an added
  // container has no old side, a removed one no new side.
  json["old"] = container.change == ContainerChange::kAdded
                    ? Json(nullptr)
                    : ContainerSide(container.old_file, container.old_status,
                                    project ? &container.old_group : nullptr);
  json["new"] = container.change == ContainerChange::kRemoved
                    ? Json(nullptr)
                    : ContainerSide(container.new_file, container.new_status,
                                    project ? &container.new_group : nullptr);
  AddCounts(json, container);
  if (project) json["dependencies"] = FactsJson(container.facts);
  return json;
}

Json InputJson(const InventoryDiff& diff, bool is_new) {
  // The double braces matter: the inner pair makes an object with one member, where single braces
  // would make an array of two strings.
  return {{"source", is_new ? diff.new_source : diff.old_source}};
}

Json OptionsJson(const InventoryOptions& options) {
  return {{"auto", options.inclusion.auto_generated},
          {"blank", options.inclusion.blank},
          {"comments", options.inclusion.comments},
          {"mode", options.mode ? Json(ModeName(*options.mode)) : Json(nullptr)},
          {"configuration", TextOrNull(options.configuration)},
          {"orphans", options.orphans}};
}

// Counts are looked up by the enum's value and written under its name: kAdded is the third
// FileChange, so files[2] goes under "added". Every change is written, also at 0, so readers can
// count on the keys.
Json SummaryJson(const InventoryDiff& diff) {
  const DiffSummary summary = Summarize(diff);
  Json modules = Json::object();
  for (ModuleChange change : kModuleChanges) {
    modules[std::string(ChangeName(change))] = summary.modules[static_cast<std::size_t>(change)];
  }
  Json membership = Json::object();
  // Membership counts are matched by position, so summary.membership must keep the order of
  // kMembershipNames.
  for (std::size_t i = 0; i < kMembershipNames.size(); ++i) {
    membership[std::string(kMembershipNames[i])] = summary.membership[i];
  }
  // Generic, so that the project and group counts both go through it whatever array type holds
  // them.
  auto containers = [](const auto& counts) {
    Json json = Json::object();
    for (ContainerChange change : kContainerChanges) {
      json[std::string(ContainerChangeName(change))] = counts[static_cast<std::size_t>(change)];
    }
    return json;
  };
  Json files = Json::object();
  for (FileChange change : kFileChanges) {
    files[std::string(FileChangeName(change))] = summary.files[static_cast<std::size_t>(change)];
  }
  return {{"files", files},
          {"modules", modules},
          {"membership", membership},
          {"projects", containers(summary.projects)},
          {"groups", containers(summary.groups)}};
}

Json TotalsJson(const CountTotals& before, const CountTotals& after, const CountTotals& delta) {
  return {{"old", Categories(before)}, {"new", Categories(after)}, {"delta", Categories(delta)}};
}

}  // namespace

// Builds the whole document in memory, then prints it. The Json type keeps insertion order, so the
// order of the assignments here is the order of the keys in the output; moving one changes the
// text of every report.
std::string DiffJson(const InventoryDiff& diff) {
  Json json = Json::object();
  json["schema_version"] = kDiffJsonSchemaVersion;
  json["old"] = InputJson(diff, false);
  json["new"] = InputJson(diff, true);
  json["options"] = OptionsJson(diff.options);
  json["changed"] = AnythingChanged(diff);
  json["compares_dependencies"] = diff.compares_dependencies;
  json["summary"] = SummaryJson(diff);
  Json files = Json::array();
  // Written in the order of the diff's own list, with unchanged files included; FileJson marks
  // those as "same".
  for (const FileDiff& file : diff.files) files.push_back(FileJson(file));
  // Moved, since a copy would duplicate the whole tree; the local array is not used again.
  json["files"] = std::move(files);
  Json modules = Json::array();
  for (const ModuleDiff& module : diff.modules) modules.push_back(ModuleJson(module));
  json["modules"] = std::move(modules);
  Json projects = Json::array();
  for (const ContainerDiff& project : diff.projects)
    projects.push_back(ContainerJson(project, true));
  json["projects"] = std::move(projects);
  Json groups = Json::array();
  for (const ContainerDiff& group : diff.groups) groups.push_back(ContainerJson(group, false));
  json["groups"] = std::move(groups);
  // The orphans have no file, status or group of their own, so they get just the change and the
  // counts. The double braces make this an object that AddCounts can add keys to.
  Json orphans = {{"status", ContainerChangeName(diff.orphans.change)}};
  AddCounts(orphans, diff.orphans);
  json["orphans"] = std::move(orphans);
  json["totals"] = TotalsJson(diff.old_totals, diff.new_totals, diff.totals_delta);
  json["unique_totals"] =
      TotalsJson(diff.old_unique_totals, diff.new_unique_totals, diff.unique_totals_delta);
  // Indents by two and leaves non-ASCII text as UTF-8. With replace, a byte that is not valid
  // UTF-8, such as a lone 0xE9 in a path, is written as the replacement character; the default
  // handler would throw and lose the report.
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace quorvik
