// The JSON inventory written piece by piece: each project, group and orphan
// is made as a small document of its own and dumped at its depth, so that
// the text is what one dump of the whole would be without the whole ever
// being held.
#include <nlohmann/json.hpp>

#include "estate/data/dependencies.h"
#include "estate/data/inventory_json.h"
#include "estate/data/json_dependencies.h"
#include "support/content_hash.h"

namespace quorvik {
namespace {

using Json = nlohmann::ordered_json;

// A module's counts: a C module has no Visual Basic categories.
Json Counts(const CountTotals& counts, Mode mode) {
  Json json = Json::object();
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    if (mode == Mode::kVisualBasic || !kCountColumns[i].visual_basic_only) {
      json[kCountColumns[i].name] = counts.counts[i];
    }
  }
  return json;
}

Json Totals(const CountTotals& totals) {
  Json json = Json::object();
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    json[kCountColumns[i].name] = totals.counts[i];
  }
  return json;
}

Json TextOrNull(const std::string& file) { return file.empty() ? Json(nullptr) : Json(file); }

// What a module uses: its controls by class, its declares in order.
void AddUses(Json& json, const InventoryModule& module) {
  Json controls = Json::object();
  for (const ControlCount& control : module.controls)
    controls[control.control_class] = control.count;
  json["controls"] = std::move(controls);
  Json declares = Json::array();
  for (const DeclaredFunction& declared : module.declares) {
    declares.push_back({{"lib", declared.lib},
                        {"name", declared.name},
                        {"alias", declared.alias ? Json(*declared.alias) : Json(nullptr)}});
  }
  json["declares"] = std::move(declares);
}

Json ModuleJson(const InventoryModule& module, Mode mode) {
  Json json = Json::object();
  json["file"] = module.file;
  json["status"] = StatusName(module.status);
  json["hash"] = TextOrNull(module.hash);
  json["counts"] = module.HasCounts() ? Counts(module.counts, mode) : Json(nullptr);
  if (module.out_of_date) json["out_of_date"] = true;
  AddUses(json, module);
  return json;
}

// An orphan, which stands in no project, names its mode and root itself.
Json OrphanJson(const InventoryOrphan& orphan) {
  Json json = Json::object();
  json["file"] = orphan.module.file;
  json["kind"] = ModeName(orphan.mode);
  json["status"] = StatusName(orphan.module.status);
  json["root"] = TextOrNull(orphan.root);
  json["hash"] = TextOrNull(orphan.module.hash);
  json["counts"] =
      orphan.module.HasCounts() ? Counts(orphan.module.counts, orphan.mode) : Json(nullptr);
  if (orphan.module.out_of_date) json["out_of_date"] = true;
  AddUses(json, orphan.module);
  return json;
}

// What the project's file says beside its modules.
void AddFacts(Json& json, const InventoryProject& project) {
  json["type"] = TextOrNull(project.type);
  Json references = Json::array();
  for (const TypeLibraryReference& reference : project.references) {
    references.push_back({{"guid", reference.guid},
                          {"version", reference.version},
                          {"file", reference.file},
                          {"description", reference.description}});
  }
  json["references"] = std::move(references);
  Json components = Json::array();
  for (const InventoryComponent& component : project.components) {
    components.push_back({{"guid", component.guid},
                          {"version", component.version},
                          {"file", component.file},
                          {"in_project", component.in_project}});
  }
  json["components"] = std::move(components);
  Json depends_on = Json::array();
  for (const InventoryDependency& dependency : project.depends_on) {
    Json via = Json::array();
    for (DependencyVia where : dependency.via) via.push_back(kViaNames(where));
    depends_on.push_back({{"project", dependency.project},
                          {"via", std::move(via)},
                          {"outside", dependency.outside}});
  }
  json["depends_on"] = std::move(depends_on);
  json["libraries"] = project.libraries;
}

Json ProjectJson(const Inventory& inventory, const InventoryProject& project) {
  Json json = Json::object();
  json["file"] = TextOrNull(project.file);
  json["kind"] = ModeName(project.mode);
  json["group"] = TextOrNull(GroupFileOf(inventory, project));
  json["status"] = StatusName(project.status);
  json["root"] = TextOrNull(project.root);
  Json modules = Json::array();
  for (const InventoryModule& module : project.modules) {
    modules.push_back(ModuleJson(module, project.mode));
  }
  json["modules"] = std::move(modules);
  json["totals"] = Totals(ProjectTotals(project));
  AddFacts(json, project);
  return json;
}

Json GroupJson(const Inventory& inventory, std::size_t index) {
  const InventoryGroup& group = inventory.groups[index];
  Json projects = Json::array();
  CountTotals totals;
  for (const InventoryProject& project : inventory.projects) {
    if (project.group != static_cast<int>(index)) continue;
    projects.push_back(project.file);
    totals.Add(ProjectTotals(project));
  }
  Json json = Json::object();
  json["file"] = group.file;
  json["kind"] = ModeName(group.mode);
  json["status"] = StatusName(group.status);
  json["projects"] = std::move(projects);
  json["totals"] = Totals(totals);
  return json;
}

Json FailureJson(const InventoryFailure& failure) {
  Json json = Json::object();
  json["file"] = failure.file;
  json["status"] = StatusName(EntryStatus::kFailed);
  json["reason"] = failure.reason;
  return json;
}

// A value as the whole document's dump would write it at that depth: the
// lines after the first indented by the depth.
void AddDumped(std::string& text, const Json& value, std::size_t depth) {
  // Every name is UTF-8 already; a byte that is not (an option as given) is
  // written as U+FFFD rather than stopping the run.
  const std::string dumped = value.dump(2, ' ', false, Json::error_handler_t::replace);
  const std::string indent(depth, ' ');
  for (char c : dumped) {
    text += c;
    if (c == '\n') text += indent;
  }
}

// "key": [ items ], the items made one at a time, as the whole document's
// dump would write them.
template <class Items, class MakeItem>
void AddArray(Pieces& pieces, std::string_view key, const Items& items, MakeItem make_item,
              bool last = false) {
  std::string& text = pieces.text();
  text += "  \"";
  text += key;
  text += "\": [";
  bool first = true;
  for (const auto& item : items) {
    text += first ? "\n    " : ",\n    ";
    first = false;
    AddDumped(text, make_item(item), 4);
    pieces.Maybe();
  }
  text += first ? "]" : "\n  ]";
  text += last ? "\n" : ",\n";
}

void AddMember(std::string& text, std::string_view key, const Json& value, bool last = false) {
  text += "  ";
  text += Json(key).dump();
  text += ": ";
  AddDumped(text, value, 2);
  text += last ? "\n" : ",\n";
}

Json OptionsJson(const InventoryOptions& options) {
  Json json = {{"auto", options.inclusion.auto_generated},
               {"blank", options.inclusion.blank},
               {"comments", options.inclusion.comments}};
  if (options.mode) json["mode"] = ModeName(*options.mode);
  if (!options.configuration.empty()) json["configuration"] = options.configuration;
  if (options.orphans) json["orphans"] = true;
  return json;
}

}  // namespace

nlohmann::ordered_json DependenciesJson(const EstateDependencies& summary) {
  Json components = Json::array();
  for (const ComponentUse& use : summary.components) {
    components.push_back({{"guid", use.guid},
                          {"files", use.files},
                          {"versions", use.versions},
                          {"projects", use.projects}});
  }
  Json libraries = Json::array();
  for (const LibraryUse& use : summary.libraries) {
    libraries.push_back({{"lib", use.lib}, {"projects", use.projects}, {"declares", use.declares}});
  }
  Json controls = Json::array();
  for (const ControlUse& use : summary.controls) {
    controls.push_back(
        {{"class", use.control_class}, {"uses", use.uses}, {"modules", use.modules}});
  }
  Json json = Json::object();
  json["components"] = std::move(components);
  json["libraries"] = std::move(libraries);
  json["controls"] = std::move(controls);
  json["cycles"] = summary.cycles;
  return json;
}

void WriteJson(const Inventory& inventory, const TextOut& out) {
  Pieces pieces(out);
  std::string& text = pieces.text();
  text += "{\n";
  AddMember(text, "schema_version", kJsonSchemaVersion);
  AddMember(text, "version", inventory.version);
  AddMember(text, "hash", kContentHashName);
  AddMember(text, "options", OptionsJson(inventory.options));
  CountTotals totals;
  AddArray(pieces, "projects", inventory.projects, [&](const InventoryProject& project) {
    totals.Add(ProjectTotals(project));
    return ProjectJson(inventory, project);
  });
  std::vector<std::size_t> groups(inventory.groups.size());
  for (std::size_t index = 0; index < groups.size(); ++index) groups[index] = index;
  AddArray(pieces, "groups", groups,
           [&](std::size_t index) { return GroupJson(inventory, index); });
  AddArray(pieces, "orphans", inventory.orphans, OrphanJson);
  if (!inventory.failures.empty()) AddArray(pieces, "failures", inventory.failures, FailureJson);
  AddMember(text, "totals", Totals(totals));
  AddMember(text, "unique_totals", Totals(inventory.unique_totals));
  AddMember(text, "dependencies", DependenciesJson(SummarizeDependencies(inventory)), true);
  text += "}\n";
  pieces.Flush();
}

}  // namespace quorvik
