/*
 * Assembles the whole page of a diff into one Markup, from the head down to the closing part.
 * DiffHtml first works out the summary, whether anything changed and the tables, because the head
 * already needs the answer for its title and the tables for its style rules. That single flag
 * steers the title, the verdict, the chart and the tables, so that they agree with one another.
 * When nothing changed, the page still has its header, verdict and figures, but no chart and no
 * tables.
 */
#include "estate/diff_page/page.h"

#include <string_view>
#include <vector>

#include "estate/diff_page/chart.h"
#include "estate/diff_page/figures.h"
#include "estate/diff_page/files_table.h"
#include "estate/diff_page/styles.h"
#include "estate/diff_page/tables.h"
#include "estate/diff_page/uses_table.h"
#include "estate/html/assets.h"
#include "estate/html/markup.h"
#include "estate/html/page_frame.h"
#include "estate/html/styles.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// A module adds 1 however many ways it changed. A change of membership is enough on its own, even
// where the module's change is kSame.
std::int64_t ChangedModules(const InventoryDiff& diff) {
  std::int64_t changed = 0;
  for (const ModuleDiff& module : diff.modules) {
    changed += module.change != ModuleChange::kSame || module.membership.Any();
  }
  return changed;
}

// Only a count of exactly 1 takes the singular: 0 modules, 1 module, 2 modules.
std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
  return Thousands(count) + " " + std::string(count == 1 ? one : many);
}

void WriteHead(Markup& page, const InventoryDiff& diff, bool changed,
               const std::vector<PageTable>& tables) {
  std::string title =
      "What changed: " + AsUtf8(diff.old_source) + " to " + AsUtf8(diff.new_source) + ", ";
  title += changed
               ? Plural(ChangedModules(diff), "module", "modules") + ", " +
                     SignedThousands(diff.unique_totals_delta.total()) + " lines (each file once)"
               : "nothing changed";
  // Where two CSS rules weigh the same, the later one wins, so the diff's own rules follow the
  // shared ones and the rules made for these tables come last.
  std::string style(PageStyle());
  style += PageColoursCss();
  style += DiffPaletteCss();
  style += DiffPageStyle();
  style += CountColumnsCss(tables, "text-align:right;white-space:nowrap;width:1%");
  WritePageHead(page, title, style);
}

void WriteHeader(Markup& page, const InventoryDiff& diff) {
  const InventoryOptions& options = diff.options;
  page.Open("header");
  page.Element("h1", {}, "What changed between two counts");
  page.Open("dl", {{"class", "sources"}});
  page.Element("dt", {}, "Old").Open("dd", {{"data-source", "old"}});
  page.Element("code", {}, AsUtf8(diff.old_source)).Close("dd");
  page.Element("dt", {}, "New").Open("dd", {{"data-source", "new"}});
  page.Element("code", {}, AsUtf8(diff.new_source)).Close("dd");
  page.Close("dl");
  page.Open("ul", {{"class", "options"}});
  WriteInclusionOptions(page, options.inclusion);
  // An unset mode and an empty configuration are spelled out in words, so that the reader never
  // meets a label with nothing after it.
  page.Element(
      "li", {{"data-option", "mode"}},
      "mode: " + (options.mode ? std::string(ModeName(*options.mode)) : "each file's own"));
  page.Element("li", {{"data-option", "configuration"}},
               "configuration: " + (options.configuration.empty() ? std::string("every one")
                                                                  : AsUtf8(options.configuration)));
  page.Element("li", {{"data-option", "orphans"}},
               std::string("orphans: ") + (options.orphans ? "looked for" : "not looked for"));
  page.Close("ul").Close("header").Trusted("\n");
}

// The change of the lines, each file once first, then as listed.
std::string LinesLead(const InventoryDiff& diff) {
  // The change is new less old: 900 lines before and 850 after give a change of -50.
  auto change = [](const CountTotals& before, const CountTotals& after) {
    return Thousands(before.total()) + " to " + Thousands(after.total()) + " (" +
           SignedThousands(after.total() - before.total()) + ")";
  };
  return "Lines (each file once) " + change(diff.old_unique_totals, diff.new_unique_totals) +
         "; lines as listed " + change(diff.old_totals, diff.new_totals);
}

void WriteVerdict(Markup& page, const InventoryDiff& diff, const DiffSummary& summary,
                  bool changed) {
  // The summary keeps its projects by change, so the sum over the changes is the number of
  // projects. With 2 added, 1 removed, 3 changed and 4 the same, the verdict speaks of 6 of 10:
  // added and removed projects count as changed.
  std::int64_t projects = 0;
  for (std::int64_t count : summary.projects) projects += count;
  const std::int64_t same_projects =
      summary.projects[static_cast<std::size_t>(ContainerChange::kSame)];
  const std::int64_t modules = static_cast<std::int64_t>(diff.modules.size());
  // This sentence gives one count for both inventories, which holds only while no module or
  // project stands on one side alone.
  if (!changed) {
    page.Element("p", {{"class", "verdict same"}, {"data-changed", "no"}},
                 "Nothing changed: the two inventories hold the same " +
                     Plural(modules, "module", "modules") + " in the same " +
                     Plural(projects, "project", "projects") + ", with the same lines.");
    return;
  }
  page.Element("p", {{"class", "verdict"}, {"data-changed", "yes"}},
               LinesLead(diff) + "; " + Thousands(ChangedModules(diff)) + " of " +
                   Plural(modules, "module", "modules") + " changed, in " +
                   Thousands(projects - same_projects) + " of " +
                   Plural(projects, "project", "projects") + ".");
}

void WriteChart(Markup& page, const InventoryDiff& diff) {
  OpenSection(page, "where", "Where the lines changed");
  const std::string chart = DeltaChart(diff);
  // An empty chart means that no project changed, not that nothing did, so the section says so
  // instead of standing empty under its heading.
  if (chart.empty()) {
    page.Element("p", {}, "No project changed.");
  } else {
    page.Element("p", {{"class", "help"}},
                 "Each project that changed, by its change of total lines: growth right of the "
                 "axis, falls left of it, the largest change first; past the " +
                     std::to_string(kDeltaBars) +
                     " largest, the rest share one bar. Point at a bar for its figures; follow "
                     "it to its row.");
    page.Trusted(chart);
  }
  page.Close("section").Trusted("\n");
}

// Tables without rows are left out here, so they get neither a heading nor column rules. The order
// of the list is the order on the page.
std::vector<PageTable> TablesOf(const InventoryDiff& diff, bool changed) {
  std::vector<PageTable> tables;
  if (!changed) return tables;
  // The elements of a braced list are const, so each table is copied into the loop's variable, and
  // that copy can then be moved into the result.
  for (PageTable table : {DiffFilesTable(diff), DiffProjectsTable(diff), DiffGroupsTable(diff),
                          DiffModulesTable(diff), DiffUsesTable(diff)}) {
    if (table.rows() > 0) tables.push_back(std::move(table));
  }
  return tables;
}

// Any id not named here falls through to the modules' heading, so a further table needs a line of
// its own.
std::string_view HeadingOf(const PageTable& table) {
  if (table.id() == "files") return "Files that changed";
  if (table.id() == "projects") return "Projects that changed";
  if (table.id() == "groups") return "Groups that changed";
  if (table.id() == "uses") return "What the projects use that changed";
  return "Modules that changed";
}

}  // namespace

std::string DiffHtml(const InventoryDiff& diff) {
  const DiffSummary summary = Summarize(diff);
  const bool changed = AnythingChanged(diff);
  const std::vector<PageTable> tables = TablesOf(diff, changed);
  Markup page;
  WriteHead(page, diff, changed, tables);
  page.Open("body");
  WriteHeader(page, diff);
  page.Open("main");
  WriteVerdict(page, diff, summary, changed);
  page.Trusted(DiffFigures(diff, summary)).Trusted("\n");
  if (changed) WriteChart(page, diff);
  constexpr std::string_view kHelp =
      "In the order of the text report; sort by any column from its heading. The filter keeps "
      "the rows whose names, change or notes hold what you type. Long tables show a page of "
      "rows at a time.";
  // The tables written here must be the ones WriteHead was given, since its column rules were made
  // from them.
  for (const PageTable& table : tables) WriteTable(page, table, HeadingOf(table), kHelp);
  WriteEnd(page, tables);
  return page.Take();
}

}  // namespace quorvik
