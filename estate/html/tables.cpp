#include "estate/html/tables.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

#include "estate/html/assets.h"
#include "estate/html/labels.h"
#include "estate/html/markup.h"
#include "estate/html/root_folder.h"
#include "estate/html/styles.h"
#include "support/enum_names.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

using JsonValue = nlohmann::ordered_json;

// The kinds as the page's script names them, in the order of CellKind.
constexpr EnumNames<CellKind, 6> kCellKindNames{
    {"text", "path", "status", "label", "number", "delta"}};

// Which count columns the estate's tables show: each category that is not
// zero in some module or orphan, and whether any module is missing.
struct EstateColumns {
  std::vector<bool> categories;
  bool missing = false;
};

EstateColumns ColumnsOf(const Inventory& inventory) {
  EstateColumns shown{std::vector<bool>(Categories().size(), false)};
  auto note = [&](const InventoryModule& module) {
    shown.missing = shown.missing || module.status == EntryStatus::kMissing;
    if (!module.HasCounts()) return;
    for (std::size_t c = 0; c < Categories().size(); ++c) {
      shown.categories[c] = shown.categories[c] || CategoryCount(Categories()[c], module.counts);
    }
  };
  for (const InventoryProject& project : inventory.projects) {
    for (const InventoryModule& module : project.modules) note(module);
  }
  for (const InventoryOrphan& orphan : inventory.orphans) note(orphan.module);
  return shown;
}

// The count columns every table ends with: the total, then the categories
// shown, each headed by the text report's word for it.
void AddCountColumns(std::vector<PageColumn>& columns, const EstateColumns& shown) {
  columns.push_back({"Total", CellKind::kNumber, "Total number of lines of code"});
  for (std::size_t c = 0; c < Categories().size(); ++c) {
    const Category& category = Categories()[c];
    if (shown.categories[c])
      columns.push_back({category.heading, CellKind::kNumber, category.title});
  }
}

void AddCounts(PageRow& row, Mode mode, const CountTotals* counts, const EstateColumns& shown) {
  auto cell = [](std::optional<std::int64_t> number) {
    return PageCell{number ? Thousands(*number) : std::string(), number, {}};
  };
  row.cells.push_back(counts ? cell(counts->total()) : cell({}));
  for (std::size_t c = 0; c < Categories().size(); ++c) {
    if (!shown.categories[c]) continue;
    const Category& category = Categories()[c];
    // A C module has no Visual Basic categories: empty, as in the CSV.
    if (!counts || (category.visual_basic_only && mode != Mode::kVisualBasic)) {
      row.cells.push_back(cell({}));
    } else {
      row.cells.push_back(cell(CategoryCount(category, *counts)));
    }
  }
}

// The labels of the files of a list of groups or projects, each telling its
// file from the others of the list.
template <typename Entry>
std::vector<std::string> LabelsOf(const std::vector<Entry>& entries) {
  std::vector<std::string_view> paths;
  paths.reserve(entries.size());
  for (const Entry& entry : entries) paths.push_back(entry.file);
  return UniqueLabels(paths);
}

// A path of the estate as its tables show it: below the page's root.
PageCell PathCell(std::string_view path, std::string_view root, std::string link = {}) {
  return TextCell(BelowRoot(path, root), std::move(link));
}

// A path's text with a chance to break after each slash, so that a
// column of long paths wraps between folders, not inside a name; and after
// each underscore, which joins the words of a long name
// (a_folder_of_many_words), so that even such a name need not widen its
// column past the window.
void PathText(Markup& html, std::string_view path) {
  constexpr std::string_view kBreaks = "/\\_";
  std::size_t from = 0;
  for (std::size_t slash = path.find_first_of(kBreaks); slash != std::string_view::npos;
       slash = path.find_first_of(kBreaks, from)) {
    html.Text(path.substr(from, slash + 1 - from)).Trusted("<wbr>");
    from = slash + 1;
  }
  html.Text(path.substr(from));
}

PageCell StatusCell(EntryStatus status) { return {std::string(StatusName(status)), {}, {}}; }

}  // namespace

PageCell TextCell(std::string_view text, std::string link) {
  return {AsUtf8(text), {}, std::move(link)};
}

PageCell LabelCell(std::string_view label, std::string_view path, std::string link) {
  return {AsUtf8(label), {}, std::move(link), AsUtf8(path)};
}

PageCell CountCell(std::int64_t count) { return {Thousands(count), count, {}}; }

bool IsNumeric(CellKind kind) { return kind == CellKind::kNumber || kind == CellKind::kDelta; }

std::string ProjectAnchor(std::size_t project) { return "p" + std::to_string(project); }
std::string GroupAnchor(std::size_t group) { return "g" + std::to_string(group); }
std::string ModuleAnchor(std::size_t module) { return "m" + std::to_string(module); }
std::string OrphanAnchor(std::size_t orphan) { return "o" + std::to_string(orphan); }

std::string_view ModeLabel(Mode mode) { return mode == Mode::kVisualBasic ? "VB" : "C/C++"; }

std::string_view KindLabel(const InventoryProject& project) {
  return project.HasKind() ? ModeLabel(project.mode) : std::string_view(project.language);
}

PageTable::PageTable(std::string id, std::string caption, std::vector<PageColumn> columns,
                     RowStates states)
    : id_(std::move(id)),
      caption_(std::move(caption)),
      columns_(std::move(columns)),
      states_(states) {}

void PageTable::Add(const PageRow& row) {
  Markup html;
  const std::string state_class = std::string(states_.prefix) + std::string(row.state);
  if (row.state == states_.plain) {
    html.Open("tr", {{"id", row.anchor}});
  } else {
    html.Open("tr", {{"id", row.anchor}, {"class", state_class}});
  }
  JsonValue json = JsonValue::array({row.anchor, row.state});
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const PageCell& cell = row.cells[i];
    // Cells are left open: the next <td> or <tr> closes them, which keeps a
    // page of 200,000 rows a fifth smaller.
    if (cell.title.empty()) {
      html.Trusted("<td>");
    } else {
      html.Open("td", {{"title", cell.title}});
    }
    if (IsNumeric(columns_[i].kind)) {
      json.push_back(cell.number ? JsonValue(*cell.number) : JsonValue(nullptr));
      html.Text(cell.text);
    } else if (columns_[i].kind == CellKind::kLabel) {
      json.push_back(cell.text);
      html.Element("span", {{"class", "chip " + state_class}}, cell.text);
    } else {
      const bool path = columns_[i].kind == CellKind::kPath;
      if (!cell.title.empty()) {
        json.push_back(JsonValue::array({cell.text, cell.link, cell.title}));
      } else {
        json.push_back(cell.link.empty() ? JsonValue(cell.text)
                                         : JsonValue::array({cell.text, cell.link}));
      }
      if (!cell.link.empty()) html.Open("a", {{"href", "#" + cell.link}});
      if (path) {
        PathText(html, cell.text);
      } else {
        html.Text(cell.text);
      }
      if (!cell.link.empty()) html.Close("a");
    }
  }
  html_rows_ += html.Take();
  html_rows_ += '\n';
  if (rows_++ > 0) json_rows_ += ',';
  json_rows_ += json.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

std::size_t PageTable::first_number() const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (IsNumeric(columns_[i].kind)) return i;
  }
  return columns_.size();
}

std::string PageTable::Html() const {
  Markup html;
  html.Open("table", {{"class", "data t-" + id_}});
  html.Element("caption", {}, caption_);
  html.Open("thead").Open("tr");
  for (const PageColumn& column : columns_) {
    if (column.title.empty()) {
      html.Element("th", {{"scope", "col"}}, column.heading);
    } else {
      html.Element("th", {{"scope", "col"}, {"title", column.title}}, column.heading);
    }
  }
  html.Close("tr").Close("thead").Open("tbody").Trusted("\n");
  html.Trusted(html_rows_);
  return html.Close("tbody").Close("table").Take();
}

std::string PageTable::Json() const {
  JsonValue head = JsonValue::object();
  head["id"] = id_;
  head["caption"] = caption_;
  head["prefix"] = states_.prefix;
  head["plain"] = states_.plain;
  JsonValue columns = JsonValue::array();
  for (const PageColumn& column : columns_) {
    JsonValue shape{{"heading", column.heading}, {"kind", kCellKindNames(column.kind)}};
    if (!column.title.empty()) shape["title"] = column.title;
    columns.push_back(std::move(shape));
  }
  head["columns"] = std::move(columns);
  std::string text = head.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
  text.pop_back();  // the closing brace: the rows follow
  return text + ",\"rows\":[" + json_rows_ + "]}";
}

PageTable ProjectsTable(const Inventory& inventory) {
  const EstateColumns shown = ColumnsOf(inventory);
  const std::string root = RootFolder(inventory);
  std::vector<PageColumn> columns{{"Project", CellKind::kPath},
                                  {"Kind", CellKind::kText},
                                  {"Group", CellKind::kPath},
                                  {"Status", CellKind::kStatus},
                                  {"Modules", CellKind::kNumber, "Modules it lists"}};
  if (shown.missing)
    columns.push_back({"Missing", CellKind::kNumber, "Modules it lists that are missing"});
  AddCountColumns(columns, shown);
  PageTable table("projects", "Projects, with the lines of their counted modules", columns);
  // A project's group is named by its label: the project's own path is the
  // row's, and a short name of its group leaves it the room.
  const std::vector<std::string> group_labels = LabelsOf(inventory.groups);
  auto group_cell = [&](int group) {
    return group < 0 ? TextCell("") : LabelCell(group_labels[group], inventory.groups[group].file);
  };
  std::vector<bool> group_has_rows(inventory.groups.size(), false);
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    const InventoryProject& project = inventory.projects[p];
    if (project.file.empty()) continue;  // a module named alone is in the modules table only
    if (project.group >= 0) group_has_rows[project.group] = true;
    std::int64_t not_counted = 0;
    std::int64_t missing = 0;
    for (const InventoryModule& module : project.modules) {
      not_counted += !module.HasCounts();
      missing += module.status == EntryStatus::kMissing;
    }
    PageRow row{
        ProjectAnchor(p),
        StatusName(project.status),
        {PathCell(project.file, root), TextCell(KindLabel(project)), group_cell(project.group),
         StatusCell(project.status), CountCell(static_cast<std::int64_t>(project.modules.size()))}};
    if (shown.missing) row.cells.push_back(CountCell(missing));
    // A project that was not read has no counts, as in the CSV: not zeros.
    const bool counts = project.status == EntryStatus::kCounted ||
                        static_cast<std::int64_t>(project.modules.size()) > not_counted;
    const CountTotals totals = ProjectTotals(project);
    AddCounts(row, project.mode, counts ? &totals : nullptr, shown);
    table.Add(row);
  }
  // A group that gave no project, such as one missing, has a row of its own.
  for (std::size_t g = 0; g < inventory.groups.size(); ++g) {
    const InventoryGroup& group = inventory.groups[g];
    if (group_has_rows[g]) continue;
    PageRow row{GroupAnchor(g),
                StatusName(group.status),
                {TextCell(""), TextCell(ModeLabel(group.mode)), group_cell(static_cast<int>(g)),
                 StatusCell(group.status), CountCell(0)}};
    if (shown.missing) row.cells.push_back(CountCell(0));
    AddCounts(row, group.mode, nullptr, shown);
    table.Add(row);
  }
  return table;
}

PageTable ModulesTable(const Inventory& inventory) {
  const EstateColumns shown = ColumnsOf(inventory);
  const std::string root = RootFolder(inventory);
  std::vector<PageColumn> columns{{"Module", CellKind::kPath},
                                  {"Kind", CellKind::kText},
                                  {"Project", CellKind::kPath},
                                  {"Status", CellKind::kStatus},
                                  {"Listed by", CellKind::kNumber, "Projects that list the file"}};
  AddCountColumns(columns, shown);
  PageTable table("modules", "Modules, once for each project that lists them", columns);
  std::unordered_map<std::string_view, std::int64_t> listings;
  for (const InventoryProject& project : inventory.projects) {
    for (const InventoryModule& module : project.modules) ++listings[module.file];
  }
  // A module's project is named by its label, and links to its row.
  const std::vector<std::string> project_labels = LabelsOf(inventory.projects);
  std::size_t number = 0;
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    const InventoryProject& project = inventory.projects[p];
    for (const InventoryModule& module : project.modules) {
      const std::int64_t listed = listings[module.file];
      PageRow row{
          ModuleAnchor(number++),
          StatusName(module.status),
          {PathCell(module.file, root), TextCell(ModeLabel(project.mode)),
           project.file.empty() ? TextCell("")
                                : LabelCell(project_labels[p], project.file, ProjectAnchor(p)),
           StatusCell(module.status), CountCell(listed)}};
      AddCounts(row, project.mode, module.HasCounts() ? &module.counts : nullptr, shown);
      table.Add(row);
    }
  }
  return table;
}

PageTable OrphansTable(const Inventory& inventory) {
  const EstateColumns shown = ColumnsOf(inventory);
  const std::string root = RootFolder(inventory);
  std::vector<PageColumn> columns{
      {"File", CellKind::kPath}, {"Kind", CellKind::kText}, {"Status", CellKind::kStatus}};
  AddCountColumns(columns, shown);
  PageTable table("orphans", "Orphans: files below the folders that no project lists", columns);
  for (std::size_t o = 0; o < inventory.orphans.size(); ++o) {
    const InventoryOrphan& orphan = inventory.orphans[o];
    PageRow row{OrphanAnchor(o),
                StatusName(orphan.module.status),
                {PathCell(orphan.module.file, root), TextCell(ModeLabel(orphan.mode)),
                 StatusCell(orphan.module.status)}};
    AddCounts(row, orphan.mode, orphan.module.HasCounts() ? &orphan.module.counts : nullptr, shown);
    table.Add(row);
  }
  return table;
}

std::string CountColumnsCss(const std::vector<PageTable>& tables, std::string_view declarations) {
  std::string css;
  for (const PageTable& table : tables) {
    css += CssRule(
        ".t-" + table.id() + " td:nth-child(n+" + std::to_string(table.first_number() + 1) + ")",
        declarations);
  }
  return css;
}

void WriteTable(Markup& page, const PageTable& table, std::string_view heading,
                std::string_view help) {
  const std::string id = table.id();
  OpenSection(page, id, heading);
  page.Element("p", {{"class", "help"}}, help);
  // Without script the noscript table is the table, every row of it.
  page.Open("div", {{"class", "table-view"}, {"data-table", id}});
  page.Open("noscript").Trusted(table.Html()).Close("noscript");
  page.Close("div").Close("section").Trusted("\n");
}

void WriteEnd(Markup& page, const std::vector<PageTable>& tables) {
  page.Close("main").Trusted("\n");
  std::string data = "{\"tables\":[";
  for (std::size_t t = 0; t < tables.size(); ++t) data += (t ? "," : "") + tables[t].Json();
  data += "]}";
  page.Open("script", {{"type", "application/json"}, {"id", "page-data"}});
  page.Trusted(ScriptSafe(data)).Close("script").Trusted("\n");
  page.Open("script").Trusted(PageScript()).Close("script");
  page.Close("body").Close("html").Trusted("\n");
}

}  // namespace quorvik
