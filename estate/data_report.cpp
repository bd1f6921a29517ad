/*
 * Turns a DataReport into CSV, TSV or JSON text, built whole in memory. CSV and TSV share one
 * path: ForEachRow flattens projects, groups and orphans into Rows, and DelimitedReport writes
 * each Row, passing its text fields through the escaping function it was given. JSON keeps the
 * nesting instead, with the modules inside their projects. All three take their count columns from
 * kCountColumns, so names and order agree. The totals are added up from the modules' tallies,
 * while unique_totals is taken from the report as it stands.
 */
#include "estate/data_report.h"

#include <nlohmann/json.hpp>

#include "support/content_hash.h"

namespace quorvik {
namespace {

using Json = nlohmann::ordered_json;

bool IsVisualBasic(Mode mode) { return mode == Mode::kVisualBasic; }

// The rows of the data formats before their fields are escaped.
struct Row {
  Mode mode = Mode::kVisualBasic;
  // The views and the counts pointer refer into the report, so a Row must not outlive it.
  std::string_view group;
  std::string_view project;
  std::string_view module;
  DataStatus status = DataStatus::kCounted;
  const ModuleTally* counts = nullptr;  // none: the count columns are empty
};

// Calls add_row for the projects in their order, then for groups that no project names, then for
// the orphans. A project with three modules gives three rows and none for itself. One without
// modules gives a single row with an empty module, and only when its status is not kCounted, so
// that a missing project still shows; groups follow the same rule.
template <class AddRow>
void ForEachRow(const DataReport& report, AddRow add_row) {
  std::vector<bool> group_has_rows(report.groups.size(), false);
  for (const DataProject& project : report.projects) {
    const std::string_view group =
        project.group >= 0 ? std::string_view(report.groups[project.group].file) : "";
    // Any project of the group marks it, even one that gives no row, and the group then gets no
    // row of its own.
    if (project.group >= 0) group_has_rows[project.group] = true;
    for (const DataModule& module : project.modules) {
      add_row(Row{project.mode, group, project.file, module.file, module.status,
                  module.HasCounts() ? &module.tally : nullptr});
    }
    if (project.modules.empty() && project.status != DataStatus::kCounted) {
      add_row(Row{project.mode, group, project.file, "", project.status, nullptr});
    }
  }
  for (std::size_t index = 0; index < report.groups.size(); ++index) {
    const DataGroup& group = report.groups[index];
    if (!group_has_rows[index] && group.status != DataStatus::kCounted) {
      add_row(Row{group.mode, group.file, "", "", group.status, nullptr});
    }
  }
  for (const DataOrphan& orphan : report.orphans) {
    add_row(Row{orphan.mode, "", "", orphan.module.file, orphan.module.status,
                orphan.module.HasCounts() ? &orphan.module.tally : nullptr});
  }
}

template <class Field>
std::string DelimitedReport(const DataReport& report, char delimiter, Field field) {
  std::string text = "kind";
  for (std::string_view name : {"group", "project", "module", "status"}) {
    text += delimiter;
    text += name;
  }
  for (const CountColumn& column : kCountColumns) {
    text += delimiter;
    text += column.name;
  }
  text += '\n';
  ForEachRow(report, [&](const Row& row) {
    text += ModeName(row.mode);
    for (std::string_view part : {row.group, row.project, row.module, StatusName(row.status)}) {
      text += delimiter;
      text += field(part);
    }
    for (const CountColumn& column : kCountColumns) {
      text += delimiter;
      // The delimiter is already written, so a count that does not apply leaves an empty field,
      // not a 0, and each row keeps as many fields as the heading.
      if (row.counts && (IsVisualBasic(row.mode) || !column.visual_basic_only)) {
        text += std::to_string(row.counts->*column.count);
      }
    }
    text += '\n';
  });
  return text;
}

Json Counts(const ModuleTally& tally, Mode mode) {
  Json counts = Json::object();
  for (const CountColumn& column : kCountColumns) {
    if (IsVisualBasic(mode) || !column.visual_basic_only) counts[column.name] = tally.*column.count;
  }
  return counts;
}

Json Totals(const CountTotals& totals) {
  Json json = Json::object();
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    json[kCountColumns[i].name] = totals.counts[i];
  }
  return json;
}

Json TextOrNull(const std::string& file) { return file.empty() ? Json(nullptr) : Json(file); }

Json ModuleJson(const DataModule& module, Mode mode) {
  Json json = Json::object();
  json["file"] = module.file;
  json["status"] = StatusName(module.status);
  json["hash"] = TextOrNull(module.hash);
  json["counts"] = module.HasCounts() ? Counts(module.tally, mode) : Json(nullptr);
  return json;
}

// An orphan, which stands in no project, names its kind and root itself.
Json OrphanJson(const DataOrphan& orphan) {
  Json json = Json::object();
  json["file"] = orphan.module.file;
  json["kind"] = ModeName(orphan.mode);
  json["status"] = StatusName(orphan.module.status);
  json["root"] = TextOrNull(orphan.root);
  json["hash"] = TextOrNull(orphan.module.hash);
  json["counts"] =
      orphan.module.HasCounts() ? Counts(orphan.module.tally, orphan.mode) : Json(nullptr);
  return json;
}

Json ProjectJson(const DataReport& report, const DataProject& project) {
  Json json = Json::object();
  json["file"] = TextOrNull(project.file);
  json["kind"] = ModeName(project.mode);
  // A negative index stands for no group, so it must be tested before it is used on report.groups.
  json["group"] = project.group >= 0 ? Json(report.groups[project.group].file) : Json(nullptr);
  json["status"] = StatusName(project.status);
  json["root"] = TextOrNull(project.root);
  Json modules = Json::array();
  for (const DataModule& module : project.modules) {
    modules.push_back(ModuleJson(module, project.mode));
  }
  json["modules"] = std::move(modules);
  json["totals"] = Totals(ProjectTotals(project));
  return json;
}

Json GroupJson(const DataReport& report, std::size_t index) {
  const DataGroup& group = report.groups[index];
  Json projects = Json::array();
  CountTotals totals;
  for (const DataProject& project : report.projects) {
    if (project.group != static_cast<int>(index)) continue;
    // A group names its projects by file only; their modules stand under "projects".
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

}  // namespace

std::string_view StatusName(DataStatus status) {
  switch (status) {
    case DataStatus::kCounted:
      return "counted";
    case DataStatus::kMissing:
      return "missing";
    case DataStatus::kFailed:
      return "failed";
    case DataStatus::kOrphan:
      return "orphan";
    case DataStatus::kSkipped:
      return "skipped";
    case DataStatus::kUnresolved:
      return "unresolved";
  }
  // Reached only with a value outside the enumerators above, for which the function must still
  // return something.
  return "counted";
}

void CountTotals::Add(const ModuleTally& tally) {
  // Each entry of kCountColumns holds a pointer to a member of ModuleTally, so counts[i] is the
  // sum for column i. Totals relies on the same match when it pairs names with sums.
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) counts[i] += tally.*kCountColumns[i].count;
}

void CountTotals::Add(const CountTotals& other) {
  for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += other.counts[i];
}

CountTotals ProjectTotals(const DataProject& project) {
  CountTotals totals;
  for (const DataModule& module : project.modules) {
    if (module.HasCounts()) totals.Add(module.tally);
  }
  return totals;
}

std::string CsvField(std::string_view text) {
  // Text with no comma, quote or line break goes out as it is. Otherwise it is put in quotes and
  // each quote in it doubled: a"b,c becomes "a""b,c".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

// Uses no quotes: a tab, CR or LF becomes a backslash and a letter, so a row stays on one line and
// can be split at each tab.
std::string TsvField(std::string_view text) {
  std::string field;
  for (char c : text) {
    if (c == '\t') {
      field += "\\t";
    } else if (c == '\r') {
      field += "\\r";
    } else if (c == '\n') {
      field += "\\n";
    } else {
      field += c;
    }
  }
  return field;
}

std::string CsvReport(const DataReport& report) { return DelimitedReport(report, ',', CsvField); }

std::string TsvReport(const DataReport& report) { return DelimitedReport(report, '\t', TsvField); }

std::string JsonReport(const DataReport& report) {
  Json json = Json::object();
  json["schema_version"] = kJsonSchemaVersion;
  json["version"] = report.version;
  json["hash"] = kContentHashName;
  // The mode and configuration are written even when not set, as null, so the options have the
  // same five keys in each output.
  json["options"] = {{"auto", report.options.auto_generated},
                     {"blank", report.options.blank},
                     {"comments", report.options.comments},
                     {"mode", report.mode ? Json(ModeName(*report.mode)) : Json(nullptr)},
                     {"configuration", TextOrNull(report.configuration)}};
  Json projects = Json::array();
  CountTotals totals;
  for (const DataProject& project : report.projects) {
    projects.push_back(ProjectJson(report, project));
    // Added up project by project, so a module that stands in two projects counts twice here.
    totals.Add(ProjectTotals(project));
  }
  json["projects"] = std::move(projects);
  Json groups = Json::array();
  for (std::size_t index = 0; index < report.groups.size(); ++index) {
    groups.push_back(GroupJson(report, index));
  }
  json["groups"] = std::move(groups);
  Json orphans = Json::array();
  for (const DataOrphan& orphan : report.orphans) {
    orphans.push_back(OrphanJson(orphan));
  }
  json["orphans"] = std::move(orphans);
  json["totals"] = Totals(totals);
  json["unique_totals"] = Totals(report.unique_totals);
  // ordered_json writes the keys in the order they were first assigned, so moving an assignment
  // above changes the output.
  return json.dump(2) + "\n";
}

}  // namespace quorvik
