#include "estate/html/tables.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

#include "estate/html/assets.h"
#include "estate/html/markup.h"
#include "estate/html/styles.h"
#include "support/enum_names.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

using JsonValue = nlohmann::ordered_json;

// The kinds as the page's script names them, in the order of CellKind.
constexpr EnumNames<CellKind, 6> kCellKindNames{
    {"text", "path", "status", "label", "number", "delta"}};

// The count columns every table ends with: the total, then the categories.
void AddCountColumns(std::vector<PageColumn>& columns) {
  columns.push_back({"Total", CellKind::kNumber});
  for (const Category& category : Categories()) {
    columns.push_back({category.heading, CellKind::kNumber});
  }
}

void AddCounts(PageRow& row, Mode mode, const CountTotals* counts) {
  auto cell = [](std::optional<std::int64_t> number) {
    return PageCell{number ? Thousands(*number) : std::string(), number, {}};
  };
  if (!counts) {
    for (std::size_t i = 0; i <= Categories().size(); ++i) row.cells.push_back(cell({}));
    return;
  }
  row.cells.push_back(cell(counts->total()));
  for (const Category& category : Categories()) {
    // A C module has no Visual Basic categories: empty, as in the CSV.
    if (category.visual_basic_only && mode != Mode::kVisualBasic) {
      row.cells.push_back(cell({}));
    } else {
      row.cells.push_back(cell(CategoryCount(category, *counts)));
    }
  }
}

// A path's text with a chance to break after each slash, so that a
// column of long paths wraps between folders, not inside a name.
void PathText(Markup& html, std::string_view path) {
  std::size_t from = 0;
  for (std::size_t slash = path.find_first_of("/\\"); slash != std::string_view::npos;
       slash = path.find_first_of("/\\", from)) {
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
    html.Trusted("<td>");
    if (IsNumeric(columns_[i].kind)) {
      json.push_back(cell.number ? JsonValue(*cell.number) : JsonValue(nullptr));
      html.Text(cell.text);
    } else if (columns_[i].kind == CellKind::kLabel) {
      json.push_back(cell.text);
      html.Element("span", {{"class", "chip " + state_class}}, cell.text);
    } else {
      const bool path = columns_[i].kind == CellKind::kPath;
      json.push_back(cell.link.empty() ? JsonValue(cell.text)
                                       : JsonValue::array({cell.text, cell.link}));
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
    html.Element("th", {{"scope", "col"}}, column.heading);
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
    columns.push_back({{"heading", column.heading}, {"kind", kCellKindNames(column.kind)}});
  }
  head["columns"] = std::move(columns);
  std::string text = head.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
  text.pop_back();  // the closing brace: the rows follow
  return text + ",\"rows\":[" + json_rows_ + "]}";
}

PageTable ProjectsTable(const Inventory& inventory) {
  std::vector<PageColumn> columns{
      {"Project", CellKind::kText},   {"Kind", CellKind::kText},
      {"Group", CellKind::kText},     {"Status", CellKind::kStatus},
      {"Modules", CellKind::kNumber}, {"Not counted", CellKind::kNumber}};
  AddCountColumns(columns);
  PageTable table("projects", "Projects, with the lines of their counted modules", columns);
  std::vector<bool> group_has_rows(inventory.groups.size(), false);
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    const InventoryProject& project = inventory.projects[p];
    if (project.file.empty()) continue;  // a module named alone is in the modules table only
    if (project.group >= 0) group_has_rows[project.group] = true;
    std::int64_t not_counted = 0;
    for (const InventoryModule& module : project.modules) not_counted += !module.HasCounts();
    const std::string_view group = GroupFileOf(inventory, project);
    PageRow row{
        ProjectAnchor(p),
        StatusName(project.status),
        {TextCell(project.file), TextCell(KindLabel(project)), TextCell(group),
         StatusCell(project.status), CountCell(static_cast<std::int64_t>(project.modules.size())),
         CountCell(not_counted)}};
    // A project that was not read has no counts, as in the CSV: not zeros.
    const bool counts = project.status == EntryStatus::kCounted ||
                        static_cast<std::int64_t>(project.modules.size()) > not_counted;
    const CountTotals totals = ProjectTotals(project);
    AddCounts(row, project.mode, counts ? &totals : nullptr);
    table.Add(row);
  }
  // A group that gave no project, such as one missing, has a row of its own.
  for (std::size_t g = 0; g < inventory.groups.size(); ++g) {
    const InventoryGroup& group = inventory.groups[g];
    if (group_has_rows[g]) continue;
    PageRow row{GroupAnchor(g),
                StatusName(group.status),
                {TextCell(""), TextCell(ModeLabel(group.mode)), TextCell(group.file),
                 StatusCell(group.status), CountCell(0), CountCell(0)}};
    AddCounts(row, group.mode, nullptr);
    table.Add(row);
  }
  return table;
}

PageTable ModulesTable(const Inventory& inventory) {
  std::vector<PageColumn> columns{{"Module", CellKind::kText},
                                  {"Kind", CellKind::kText},
                                  {"Project", CellKind::kText},
                                  {"Status", CellKind::kStatus},
                                  {"Listed by", CellKind::kNumber}};
  AddCountColumns(columns);
  PageTable table("modules", "Modules, once for each project that lists them", columns);
  std::unordered_map<std::string_view, std::int64_t> listings;
  for (const InventoryProject& project : inventory.projects) {
    for (const InventoryModule& module : project.modules) ++listings[module.file];
  }
  std::size_t number = 0;
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    const InventoryProject& project = inventory.projects[p];
    for (const InventoryModule& module : project.modules) {
      const std::int64_t listed = listings[module.file];
      PageRow row{ModuleAnchor(number++),
                  StatusName(module.status),
                  {TextCell(module.file), TextCell(ModeLabel(project.mode)),
                   project.file.empty() ? TextCell("") : TextCell(project.file, ProjectAnchor(p)),
                   StatusCell(module.status), CountCell(listed)}};
      AddCounts(row, project.mode, module.HasCounts() ? &module.counts : nullptr);
      table.Add(row);
    }
  }
  return table;
}

PageTable OrphansTable(const Inventory& inventory) {
  std::vector<PageColumn> columns{
      {"File", CellKind::kText}, {"Kind", CellKind::kText}, {"Status", CellKind::kStatus}};
  AddCountColumns(columns);
  PageTable table("orphans", "Orphans: files below the folders that no project lists", columns);
  for (std::size_t o = 0; o < inventory.orphans.size(); ++o) {
    const InventoryOrphan& orphan = inventory.orphans[o];
    PageRow row{OrphanAnchor(o),
                StatusName(orphan.module.status),
                {TextCell(orphan.module.file), TextCell(ModeLabel(orphan.mode)),
                 StatusCell(orphan.module.status)}};
    AddCounts(row, orphan.mode, orphan.module.HasCounts() ? &orphan.module.counts : nullptr);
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
