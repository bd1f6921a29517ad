/*
 * Turns an inventory into one HTML string. EstateHtml builds all the tables first, since the style
 * in the head is partly derived from them, then passes a single Markup from writer to writer in
 * the order the page is read: head, header, figures, charts, tables, dependencies. The writers
 * share no state but that Markup, so the order of the calls is the order of the page, and each
 * section must close what it opens. Figures are gathered as plain records by FiguresOf and turned
 * into markup by WriteFigures.
 */
#include "estate/estate_page/page.h"

#include <string_view>
#include <vector>

#include "estate/estate_page/dependencies_section.h"
#include "estate/estate_page/figures.h"
#include "estate/estate_page/make_up_chart.h"
#include "estate/estate_page/map.h"
#include "estate/html/assets.h"
#include "estate/html/markup.h"
#include "estate/html/page_frame.h"
#include "estate/html/root_folder.h"
#include "estate/html/styles.h"
#include "estate/html/tables.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// Filled by position in FiguresOf, so the order of the fields matters. The text fields are views
// that own nothing: what they point at must outlive the record, as the string literals used here
// do.
struct Figure {
  std::string_view key;  // data-figure, for whoever reads the page by machine
  std::string_view label;
  std::int64_t value;
  bool alert;  // drawn so that it stands out when not zero
  // The same things counted once for each list or project that lists them,
  // beneath the figure when that is more: its data-figure and count.
  std::string_view listings_key = {};
  // Left at zero for a figure that has no second count; WriteFigures then writes no line beneath
  // it.
  std::int64_t listings = 0;
};

// The order of the vector is the order of the figures on the page. Missing and failed are always
// in it, even at zero, while the rarer statuses come after them and only when they occur.
std::vector<Figure> FiguresOf(const Inventory& inventory) {
  const EstateFigures f = CountFigures(inventory);
  // Each file once leads: a file that ten projects list is not ten times
  // the code.
  std::vector<Figure> figures{
      {"unique-total", "Lines (each file once)", f.unique_total, false},
      {"total", "Lines as listed", f.total, false},
      {"projects", "Projects", f.projects, false, "listings", f.listings},
      {"distinct-files", "Modules", f.distinct_files, false, "modules", f.modules},
  };
  // A status counts each file once, and its listings beneath.
  auto status = [&](std::string_view key, std::string_view label, std::string_view listings_key,
                    EntryStatus of, bool alert) {
    // One missing file that three projects list gives a value of 1 and listings of 3, shown as 1
    // with "3 listings" beneath.
    figures.push_back({key, label, f.Once(of), alert, listings_key, f.Of(of)});
  };
  status("missing", "Missing", "missing-listings", EntryStatus::kMissing, true);
  status("failed", "Failed", "failed-listings", EntryStatus::kFailed, true);
  // Depends on the option and not on the count, so a run that looked for orphans and found none
  // still shows a zero.
  if (inventory.options.orphans) figures.push_back({"orphans", "Orphans", f.orphans, false});
  // The statuses that only some runs have are shown when they occur.
  if (f.Of(EntryStatus::kUnresolved) > 0) {
    status("unresolved", "Unresolved", "unresolved-listings", EntryStatus::kUnresolved, true);
  }
  if (f.Of(EntryStatus::kSkipped) > 0) {
    status("skipped", "Skipped", "skipped-listings", EntryStatus::kSkipped, false);
  }
  if (f.Of(EntryStatus::kExcluded) > 0) {
    status("excluded", "Excluded", "excluded-listings", EntryStatus::kExcluded, false);
  }
  if (f.Of(EntryStatus::kGenerated) > 0) {
    status("generated", "Generated", "generated-listings", EntryStatus::kGenerated, false);
  }
  return figures;
}

// Needs the complete list of tables, those of the dependencies included, because the rules that
// align the count columns are made from it.
void WriteHead(Markup& page, const Inventory& inventory, const std::vector<PageTable>& tables) {
  const EstateFigures figures = CountFigures(inventory);
  const std::string title = "Line counts: " + Thousands(figures.projects) +
                            (figures.projects == 1 ? " project, " : " projects, ") +
                            Thousands(figures.unique_total) + " lines, each file once (Quorvik " +
                            inventory.version + ")";
  std::string style(PageStyle());
  // Among CSS rules of equal specificity the later one wins, so the order in which these pieces
  // are appended can change how the page looks.
  style += PaletteCss();
  // Counts are right-aligned: they are the last columns of every table.
  style += CountColumnsCss(tables, "text-align:right");
  style += DependenciesCss();
  WritePageHead(page, title, style);
}

void WriteHeader(Markup& page, const Inventory& inventory) {
  page.Open("header");
  page.Element("h1", {}, "Line counts of the estate");
  std::string meta = "Counted by Quorvik " + inventory.version;
  if (!inventory.date.empty()) meta += " on " + AsUtf8(inventory.date);
  // The full stop is added here, after the optional date, so the sentence ends properly with or
  // without one.
  page.Element("p", {{"class", "meta"}}, meta + ".");
  // The tables write their paths below this folder: it is named once, here.
  if (const std::string root = AsUtf8(RootFolder(inventory)); !root.empty()) {
    page.Open("p", {{"class", "root"}, {"data-root", root}}).Text("Paths are below ");
    page.Element("code", {}, root).Text(".").Close("p");
  }
  page.Open("ul", {{"class", "options"}});
  WriteInclusionOptions(page, inventory.options.inclusion);
  // The mode is optional and is dereferenced only inside this test; a run without one gets no such
  // item.
  if (inventory.options.mode) {
    page.Element("li", {{"data-option", "mode"}},
                 "mode: " + std::string(ModeName(*inventory.options.mode)) + " files only");
  }
  if (!inventory.options.configuration.empty()) {
    page.Element("li", {{"data-option", "configuration"}},
                 "configuration: " + AsUtf8(inventory.options.configuration));
  }
  if (inventory.options.orphans) {
    page.Element("li", {{"data-option", "orphans"}}, "orphans: looked for");
  }
  page.Close("ul").Close("header").Trusted("\n");
}

void WriteFigures(Markup& page, const Inventory& inventory) {
  OpenSection(page, "figures", "The estate in figures");
  page.Open("dl", {{"class", "figures"}});
  for (const Figure& figure : FiguresOf(inventory)) {
    // A count of zero keeps the plain class even for a figure marked alert, so "Missing 0" does
    // not stand out.
    const bool alert = figure.alert && figure.value > 0;
    page.Open("div", {{"class", alert ? "figure alert" : "figure"}, {"data-figure", figure.key}});
    page.Element("dt", {}, figure.label).Element("dd", {}, Thousands(figure.value));
    // Strictly more: 5 listings of 2 files are shown, but 4 listings of 4 files would only repeat
    // the figure.
    if (figure.listings > figure.value) {
      page.Element("dd", {{"class", "listings"}, {"data-figure", figure.listings_key}},
                   Thousands(figure.listings) + " listings");
    }
    page.Close("div");
  }
  page.Close("dl");
  page.Element("p", {{"class", "help"}},
               "Lines (each file once) counts each distinct file once, however many projects "
               "list it; lines as listed count it in every project that lists it, as the "
               "projects table does. A listing is a project or module as a list or project "
               "names it.");
  // The inventory is not whole when a walk could not read everything: say
  // what and why, beside the figures.
  if (!inventory.failures.empty()) {
    page.Open("div", {{"class", "not-read"}});
    page.Element("h3", {}, "Not read");
    page.Open("ul");
    for (const InventoryFailure& failure : inventory.failures) {
      page.Open("li", {{"data-failure", failure.file}});
      page.Element("code", {}, failure.file).Text(": " + AsUtf8(failure.reason));
      page.Close("li");
    }
    page.Close("ul").Close("div");
  }
  page.Close("section").Trusted("\n");
}

void WriteCharts(Markup& page, const Inventory& inventory) {
  OpenSection(page, "map", "Map");
  page.Element("p", {{"class", "help"}},
               "Each box's area is its lines: groups and workspaces hold their projects, projects "
               "their modules. Point at a box for its name and lines; follow it to its row.");
  page.Trusted(EstateMap(inventory));
  page.Close("section").Trusted("\n");
  // Built before its section is opened, so that an empty chart leaves no heading with nothing
  // under it.
  const std::string make_up = MakeUpChart(inventory);
  if (make_up.empty()) return;
  OpenSection(page, "make-up", "What the code is made of");
  page.Element("p", {{"class", "help"}},
               "Every line of each project by category, the largest projects first, each "
               "project once however many lists name it; past the " +
                   std::to_string(kMakeUpBars) +
                   " largest, the rest share one bar, drawn apart on a scale of its own. The "
                   "number is the project's total.");
  page.Trusted(make_up);
  page.Close("section").Trusted("\n");
}

}  // namespace

std::string EstateHtml(const Inventory& inventory) {
  // The positions matter: projects are read back below as tables[0], modules as tables[1] and
  // orphans, when asked for, as tables[2].
  std::vector<PageTable> tables{ProjectsTable(inventory), ModulesTable(inventory)};
  if (inventory.options.orphans) tables.push_back(OrphansTable(inventory));
  // What the estate depends on, in a section of its own after the tables.
  const std::size_t dependency_tables = tables.size();
  // Appended last, so the positions of the tables before them hold. The dependency tables start at
  // 2 without orphans and at 3 with them, which is the offset taken just before.
  for (PageTable& table : DependencyTables(inventory)) tables.push_back(std::move(table));
  Markup page;
  WriteHead(page, inventory, tables);
  page.Open("body");
  WriteHeader(page, inventory);
  page.Open("main");
  WriteFigures(page, inventory);
  WriteCharts(page, inventory);
  constexpr std::string_view kHelp =
      "Sort by any column from its heading; the filter keeps the rows whose names or status "
      "hold what you type. Long tables show a page of rows at a time.";
  WriteTable(page, tables[0], "Projects", kHelp);
  WriteTable(page, tables[1], "Modules", kHelp);
  // Must test the same option as the push above: without it, tables[2] would be a dependency table
  // or past the end.
  if (inventory.options.orphans) WriteTable(page, tables[2], "Orphans", kHelp);
  // The span points into the vector, so no table may be added while it is in use.
  WriteDependencies(page, inventory, std::span(tables).subspan(dependency_tables));
  WriteEnd(page, tables);
  return page.Take();
}

}  // namespace quorvik
