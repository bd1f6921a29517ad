// The tables of the estate's page: projects, modules and orphans; and the
// table both that page and the diff's page are made of. Each is written
// twice from the same rows: as HTML, which a reader without script sees in
// full, and as JSON, from which the page's script shows it sorted,
// filtered and a page at a time, so that an estate of 200,000 modules
// stays quick to open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estate/data/inventory.h"

namespace quorvik {

// The anchors of the rows, which the map and the make-up link to. Modules
// are numbered through every project's list in order.
std::string ProjectAnchor(std::size_t project);
std::string GroupAnchor(std::size_t group);  // a group that has no project rows
std::string ModuleAnchor(std::size_t module);
std::string OrphanAnchor(std::size_t orphan);

enum class CellKind {
  kText,    // a name or path
  kPath,    // a path, which may break after any of its slashes to fit
  kStatus,  // the row's status
  kLabel,   // the row's state as a coloured label: the change of a diff's row
  kNumber,  // a count; none for a row that has no counts
  kDelta,   // a change of a count, shown signed: +12, and a true minus sign for a fall
};

// Counts and deltas: right-aligned, sorted as numbers, not filtered on.
bool IsNumeric(CellKind kind);

struct PageColumn {
  std::string_view heading;
  CellKind kind;
  // What the heading stands for, on hover, when it is a short form of it;
  // empty for none.
  std::string_view title = {};
};

struct PageCell {
  std::string text;
  std::optional<std::int64_t> number;
  std::string link;   // the anchor a text cell links to; empty for none
  std::string title;  // what a text cell shows on hover; empty for none
};

struct PageRow {
  std::string anchor;
  std::string_view state;       // a status or a change, as the data formats name it
  std::vector<PageCell> cells;  // one per column
};

// A cell of a name or a path, as UTF-8, which links to the row of the
// anchor when one is given.
PageCell TextCell(std::string_view text, std::string link = {});
// A cell that names a path by a short label of it, the whole path on
// hover, as UTF-8.
PageCell LabelCell(std::string_view label, std::string_view path, std::string link = {});
// A cell of a count, written with its thousands.
PageCell CountCell(std::int64_t count);

// How a table's rows stand out by state: a row's class is the prefix and
// its state, but for the plain state, whose rows have none.
struct RowStates {
  std::string_view prefix = "s-";
  std::string_view plain = "counted";
};

class Markup;

class PageTable {
 public:
  PageTable(std::string id, std::string caption, std::vector<PageColumn> columns,
            RowStates states = {});
  void Add(const PageRow& row);

  const std::string& id() const { return id_; }
  std::size_t rows() const { return rows_; }
  // The first count column: counts fill the columns from there to the end.
  std::size_t first_number() const;
  // <table> with every row.
  std::string Html() const;
  // {"id", "caption", "prefix", "plain", "columns": [{"heading", "kind",
  // "title" when it has one}],
  // "rows": [[anchor, state, cell...]]}: a text cell is a string, or
  // [text, link] or [text, link, title]; a number, or null.
  std::string Json() const;

 private:
  std::string id_;
  std::string caption_;
  std::vector<PageColumn> columns_;
  RowStates states_;
  std::string html_rows_;
  std::string json_rows_;
  std::size_t rows_ = 0;
};

// The estate's tables. Their paths are written below the page's root
// folder (RootFolder); a count column that is zero on every row of the
// estate (the Visual Basic categories of an estate of C and C++) is left
// out, but the total.
PageTable ProjectsTable(const Inventory& inventory);
PageTable ModulesTable(const Inventory& inventory);
PageTable OrphansTable(const Inventory& inventory);

// A rule for the count columns of each of the tables, those from
// first_number() on.
std::string CountColumnsCss(const std::vector<PageTable>& tables, std::string_view declarations);

// The table's section: its heading, its help and the table itself, whole in
// a noscript for a reader without script; the page's script fills the view.
void WriteTable(Markup& page, const PageTable& table, std::string_view heading,
                std::string_view help);

// The page's end: its main part closed, then the tables' data and the
// script that shows them.
void WriteEnd(Markup& page, const std::vector<PageTable>& tables);

// "VB" or "C/C++", as the tables name the mode.
std::string_view ModeLabel(Mode mode);
// A project's kind as the tables name it: its mode's label, or for a
// project of another language that language ("C#").
std::string_view KindLabel(const InventoryProject& project);

}  // namespace quorvik
