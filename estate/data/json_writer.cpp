// The JSON inventory written piece by piece: each project and orphan is
// written straight as text, each group made as a small document of its own
// and dumped, at its depth, so that the text is what one dump of the whole
// would be without the whole ever being held.
#include <nlohmann/json.hpp>

#include "estate/data/dependencies.h"
#include "estate/data/inventory_json.h"
#include "estate/data/json_dependencies.h"
#include "estate/data/json_text.h"
#include "support/content_hash.h"
#include "support/line_sketch.h"

namespace quorvik {
namespace {

using Json = nlohmann::ordered_json;

Json Totals(const CountTotals& totals) {
  Json json = Json::object();
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    json[kCountColumns[i].name] = totals.counts[i];
  }
  return json;
}

// A module's counts: a C module has no Visual Basic categories.
void WriteCounts(JsonWriter& out, const InventoryModule& module, Mode mode) {
  // The caller has already written the key, so a module without counts still needs a value: null,
  // not an object of zeros.
  if (!module.HasCounts()) {
    out.Null();
    return;
  }
  out.OpenObject();
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    if (mode == Mode::kVisualBasic || !kCountColumns[i].visual_basic_only) {
      out.Key(kCountColumns[i].name).Number(module.counts.counts[i]);
    }
  }
  out.Close();
}

// Writes each column whatever the project's mode, where WriteCounts leaves the Visual Basic ones
// out for other modes.
void WriteTotals(JsonWriter& out, const CountTotals& totals) {
  out.OpenObject();
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    out.Key(kCountColumns[i].name).Number(totals.counts[i]);
  }
  out.Close();
}

// What a module uses: its controls by class, its declares in order.
void WriteUses(JsonWriter& out, const InventoryModule& module) {
  out.Key("controls").OpenObject();
  for (const ControlCount& control : module.controls) {
    out.Key(control.control_class).Number(control.count);
  }
  out.Close().Key("declares").OpenArray();
  for (const DeclaredFunction& declared : module.declares) {
    out.OpenObject().Key("lib").String(declared.lib).Key("name").String(declared.name);
    out.Key("alias");
    // Just one of the two calls runs and gives the key its value: a declare without an alias has
    // null, one whose alias is the empty string has "".
    declared.alias ? out.String(*declared.alias) : out.Null();
    out.Close();
  }
  out.Close();
}

void WriteSketch(JsonWriter& out, const InventoryModule& module) {
  if (!module.sketch.empty()) out.Key("sketch").String(FormatSketch(module.sketch));
}

// The members stand in the order of the calls, as nothing sorts them later. Those written under an
// if are left out when unset, so a reader must take an absent "generated" as false, while an empty
// hash is there as null.
void WriteModule(JsonWriter& out, const InventoryModule& module, Mode mode) {
  out.OpenObject().Key("file").String(module.file);
  out.Key("status").String(StatusName(module.status));
  out.Key("hash").StringOrNull(module.hash);
  WriteSketch(out, module);
  out.Key("counts");
  WriteCounts(out, module, mode);
  if (module.out_of_date) out.Key("out_of_date").Boolean(true);
  if (!module.reason.empty()) out.Key("reason").String(module.reason);
  if (!module.from.empty()) out.Key("from").String(module.from);
  if (module.generated) out.Key("generated").Boolean(true);
  if (module.listed_before) out.Key("listed_before").Boolean(true);
  WriteUses(out, module);
  out.Close();
}

// An orphan, which stands in no project, names its mode and root itself.
void WriteOrphan(JsonWriter& out, const InventoryOrphan& orphan) {
  out.OpenObject().Key("file").String(orphan.module.file);
  out.Key("kind").String(ModeName(orphan.mode));
  out.Key("status").String(StatusName(orphan.module.status));
  out.Key("root").StringOrNull(orphan.root).Key("hash").StringOrNull(orphan.module.hash);
  WriteSketch(out, orphan.module);
  out.Key("counts");
  WriteCounts(out, orphan.module, orphan.mode);
  if (orphan.module.out_of_date) out.Key("out_of_date").Boolean(true);
  if (!orphan.module.reason.empty()) out.Key("reason").String(orphan.module.reason);
  WriteUses(out, orphan.module);
  out.Close();
}

// What the project's file says beside its modules.
void WriteFacts(JsonWriter& out, const InventoryProject& project) {
  out.Key("type").StringOrNull(project.type).Key("references").OpenArray();
  for (const TypeLibraryReference& reference : project.references) {
    out.OpenObject().Key("guid").String(reference.guid).Key("version").String(reference.version);
    out.Key("file").String(reference.file).Key("description").String(reference.description);
    out.Close();
  }
  out.Close().Key("components").OpenArray();
  for (const InventoryComponent& component : project.components) {
    out.OpenObject().Key("guid").String(component.guid).Key("version").String(component.version);
    out.Key("file").String(component.file).Key("in_project").Boolean(component.in_project);
    out.Close();
  }
  out.Close().Key("depends_on").OpenArray();
  for (const InventoryDependency& dependency : project.depends_on) {
    out.OpenObject().Key("project").String(dependency.project).Key("via").OpenArray();
    for (DependencyVia where : dependency.via) out.String(kViaNames(where));
    out.Close().Key("outside").Boolean(dependency.outside).Close();
  }
  out.Close().Key("libraries").OpenArray();
  for (const std::string& library : project.libraries) out.String(library);
  out.Close();
}

void WriteProject(JsonWriter& out, const Inventory& inventory, const InventoryProject& project) {
  out.OpenObject().Key("file").StringOrNull(project.file);
  out.Key("kind");
  // The kind is null here, yet project.mode still decides below which count columns the modules
  // get.
  project.HasKind() ? out.String(ModeName(project.mode)) : out.Null();
  out.Key("group").StringOrNull(GroupFileOf(inventory, project));
  out.Key("status").String(StatusName(project.status));
  out.Key("root").StringOrNull(project.root).Key("modules").OpenArray();
  for (const InventoryModule& module : project.modules) WriteModule(out, module, project.mode);
  out.Close().Key("totals");
  WriteTotals(out, ProjectTotals(project));
  if (!project.reason.empty()) out.Key("reason").String(project.reason);
  if (!project.language.empty()) out.Key("language").String(project.language);
  WriteFacts(out, project);
  out.Close();
}

// Finds the group's projects by going through all of them, as it is the project that holds the
// index of its group; each group therefore costs one pass over the projects. Its totals add up the
// ProjectTotals of those found.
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
  if (!group.reason.empty()) json["reason"] = group.reason;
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
  const std::string_view rest(dumped);
  // Line by line: a module's lines are many, a character at a time slow.
  std::size_t from = 0;
  // The dump escapes line breaks inside strings, so each '\n' found here ends a line of the
  // layout. At depth 4 an object's member, two spaces in, comes out with six, and its closing
  // brace with four. A value of one line, such as a number, has no '\n' and is appended whole
  // after the loop.
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
       end = rest.find('\n', from)) {
    text.append(rest.substr(from, end + 1 - from));
    text.append(depth, ' ');
    from = end + 1;
  }
  text.append(rest.substr(from));
}

// "key": [ items ], each item written at its depth by write_item(text,
// item), as the whole document's dump would lay it out.
template <class Items, class WriteItem>
void AddItems(Pieces& pieces, std::string_view key, const Items& items, WriteItem write_item) {
  // The reference stays good across Maybe: a flush hands the text on and clears this same string,
  // it does not replace it.
  std::string& text = pieces.text();
  text += "  \"";
  // The key goes in as it is, with no escaping, so it must hold no quote, backslash or control
  // character.
  text += key;
  text += "\": [";
  bool first = true;
  for (const auto& item : items) {
    text += first ? "\n    " : ",\n    ";
    first = false;
    write_item(text, item);
    // The size is looked at only between items, so an item is never split, and a large one can
    // make a piece bigger than the limit.
    pieces.Maybe();
  }
  // With no items the brackets close on one line, as []. The comma after them is unconditional, so
  // another member must follow.
  text += first ? "]" : "\n  ]";
  text += ",\n";
}

// The items made one at a time as documents of the library.
template <class Items, class MakeItem>
void AddArray(Pieces& pieces, std::string_view key, const Items& items, MakeItem make_item) {
  AddItems(pieces, key, items,
           [&](std::string& text, const auto& item) { AddDumped(text, make_item(item), 4); });
}

// The items written straight as text.
template <class Items, class WriteItem>
void AddWrittenArray(Pieces& pieces, std::string_view key, const Items& items,
                     WriteItem write_item) {
  AddItems(pieces, key, items, [&](std::string& text, const auto& item) {
    // A new writer has no open level, so the item's first OpenObject puts its brace right after
    // the indent AddItems wrote. The members then stand at 4 + 2 = 6 spaces, and the last Close
    // comes back to 4.
    JsonWriter out(text, 4);
    write_item(out, item);
  });
}

// Appends one member of the outermost object, two spaces in, with the further lines of its value
// indented by 2 as well. Pass last for the final member alone: it drops the comma, which JSON does
// not allow before the closing brace.
void AddMember(std::string& text, std::string_view key, const Json& value, bool last = false) {
  text += "  ";
  text += Json(key).dump();
  text += ": ";
  AddDumped(text, value, 2);
  text += last ? "\n" : ",\n";
}

Json OptionsJson(const InventoryOptions& options) {
  // The library makes an object, not an array, of a braced list of pairs that each start with a
  // string. These three are written in any case, the ones below only when set.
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

// The order of the calls is the order of the members in the output. What out receives are
// fragments cut between array items, which make valid JSON only when joined in the order they
// came.
void WriteJson(const Inventory& inventory, const TextOut& out) {
  Pieces pieces(out);
  std::string& text = pieces.text();
  text += "{\n";
  AddMember(text, "schema_version", kJsonSchemaVersion);
  AddMember(text, "version", inventory.version);
  AddMember(text, "hash", kContentHashName);
  AddMember(text, "options", OptionsJson(inventory.options));
  CountTotals totals;
  AddWrittenArray(pieces, "projects", inventory.projects,
                  [&](JsonWriter& out, const InventoryProject& project) {
                    // The estate's totals are added up as the projects are written, so the
                    // "totals" member must come after this array.
                    totals.Add(ProjectTotals(project));
                    WriteProject(out, inventory, project);
                  });
  // GroupJson needs a group's position to match it with project.group, while AddItems hands over
  // only the elements. So the positions themselves are the items: 0, 1, 2 for three groups.
  std::vector<std::size_t> groups(inventory.groups.size());
  for (std::size_t index = 0; index < groups.size(); ++index) groups[index] = index;
  AddArray(pieces, "groups", groups,
           [&](std::size_t index) { return GroupJson(inventory, index); });
  AddWrittenArray(pieces, "orphans", inventory.orphans, WriteOrphan);
  // Groups and orphans are written even when there are none, as []; failures only when there are
  // some.
  if (!inventory.failures.empty()) AddArray(pieces, "failures", inventory.failures, FailureJson);
  AddMember(text, "totals", Totals(totals));
  AddMember(text, "unique_totals", Totals(inventory.unique_totals));
  AddMember(text, "dependencies", DependenciesJson(SummarizeDependencies(inventory)), true);
  text += "}\n";
  // Pieces does not flush when it is destroyed, so without this call the text gathered since the
  // last piece would be lost.
  pieces.Flush();
}

}  // namespace quorvik
