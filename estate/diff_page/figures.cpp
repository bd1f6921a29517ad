/*
 * Turns a diff and its summary into one HTML section: a table of the estate's lines, then lists of
 * labelled counts, with a bar of the modules among them. DiffFigures fixes that order and passes
 * its Markup to the helpers, each of which appends to it and closes what it opened. ChangeBar
 * builds a Markup of its own instead and returns finished text. The line totals come from the diff
 * and the counts from the summary, so both arguments must describe the same comparison.
 */
#include "estate/diff_page/figures.h"

#include <array>
#include <numeric>
#include <string_view>

#include "estate/diff_page/styles.h"
#include "estate/html/markup.h"
#include "estate/html/styles.h"

namespace quorvik {
namespace {

constexpr double kBarWidth = 1200;
constexpr double kBarHeight = 22;
constexpr double kLeast = 3;  // the width of a part of one module among thousands

// The key goes into data-figure, apart from the label a reader sees, so that a value can be found
// in the markup whatever its wording. Without css the figure keeps the plain class.
void AddFigure(Markup& html, const std::string& key, std::string_view label, std::int64_t value,
               std::string_view css = {}) {
  const std::string classes = css.empty() ? "figure" : "figure " + std::string(css);
  html.Open("div", {{"class", classes}});
  html.Element("dt", {}, label).Element("dd", {{"data-figure", key}}, Thousands(value));
  html.Close("div");
}

// No change gets neither rise nor fall, only the bare class.
std::string DeltaClass(std::int64_t delta) {
  return delta > 0 ? "delta rise" : delta < 0 ? "delta fall" : "delta";
}

// One key makes three: "total" gives total-old, total-new and total-delta. The change is read from
// delta, not worked out from the other two, so the caller must pass three totals that belong
// together.
void AddLinesRow(Markup& html, std::string_view key, std::string_view label,
                 const CountTotals& before, const CountTotals& after, const CountTotals& delta) {
  const std::string k(key);
  const std::int64_t change = delta.total();
  html.Open("tr").Element("th", {{"scope", "row"}}, label);
  html.Element("td", {{"data-figure", k + "-old"}}, Thousands(before.total()));
  html.Element("td", {{"data-figure", k + "-new"}}, Thousands(after.total()));
  html.Element("td", {{"data-figure", k + "-delta"}, {"class", DeltaClass(change)}},
               SignedThousands(change));
  html.Close("tr");
}

void AddLines(Markup& html, const InventoryDiff& diff) {
  html.Open("table", {{"class", "lines"}});
  html.Element("caption", {}, "The estate's lines");
  html.Open("thead").Open("tr").Element("td", {}, "");
  for (std::string_view heading : {"Old", "New", "Change"}) {
    html.Element("th", {{"scope", "col"}}, heading);
  }
  html.Close("tr").Close("thead").Open("tbody");
  AddLinesRow(html, "unique-total", "Lines (each file once)", diff.old_unique_totals,
              diff.new_unique_totals, diff.unique_totals_delta);
  AddLinesRow(html, "total", "Lines as listed", diff.old_totals, diff.new_totals,
              diff.totals_delta);
  html.Close("tbody").Close("table");
  html.Element("p", {{"class", "note"}},
               "Each file once counts a file once however many projects list it; as listed, "
               "once for each project that lists it.");
}

// The list in the loop sets the order on the page, while counts is indexed by the enum's value, so
// the two orders need not match. Counts can be any type that takes such an index.
template <class Counts>
void AddContainers(Markup& html, std::string_view key, std::string_view heading,
                   const Counts& counts) {
  html.Open("div", {{"class", "figure-set"}});
  html.Element("h3", {}, heading);
  html.Open("dl", {{"class", "figures"}});
  for (ContainerChange change : {ContainerChange::kAdded, ContainerChange::kRemoved,
                                 ContainerChange::kChanged, ContainerChange::kSame}) {
    const std::string_view name = ContainerChangeName(change);
    AddFigure(html, std::string(key) + "-" + std::string(name), name,
              counts[static_cast<std::size_t>(change)],
              std::string(kChangeStates.prefix) + std::string(name));
  }
  html.Close("dl").Close("div");
}

// The distinct files by change, as the files table lists them.
void AddFiles(Markup& html, const DiffSummary& summary) {
  html.Element("h3", {}, "Files (each once)");
  html.Open("dl", {{"class", "figures"}});
  for (FileChange change : {FileChange::kModified, FileChange::kAdded, FileChange::kRemoved,
                            FileChange::kRenamed, FileChange::kSame}) {
    const std::string name(FileChangeName(change));
    // The name serves as the end of the key, as the label and as the end of the class, so
    // rewording it also changes which style rule applies.
    AddFigure(html, "files-" + name, name, summary.files[static_cast<std::size_t>(change)],
              std::string(kChangeStates.prefix) + name);
  }
  html.Close("dl");
}

}  // namespace

std::string ChangeBar(const DiffSummary& summary) {
  const std::int64_t modules =
      std::accumulate(summary.modules.begin(), summary.modules.end(), std::int64_t{0});
  // With no module at all, the scale and the percentages below would divide by zero.
  if (modules == 0) return {};
  std::size_t parts = 0;
  // Each comparison adds 1 or 0, so this counts the changes that have a module. The drawing loop
  // must skip exactly the others, or the parts would not end at the bar's edge.
  for (std::int64_t count : summary.modules) parts += count > 0;
  // Every part drawn gets kLeast first, and only the width left over is shared by count. With
  // counts of 997, 2 and 1 the scale is (1200 - 9) / 1000 = 1.191, and the widths 1190.427, 5.382
  // and 4.191 add up to 1200.
  const double scale =
      (kBarWidth - kLeast * static_cast<double>(parts)) / static_cast<double>(modules);
  const std::string title = "The " + Thousands(modules) + " modules of both sides by change";
  Markup svg;
  OpenDrawing(svg, {.css = "changes",
                    .id = "changes",
                    .width = kBarWidth,
                    .height = kBarHeight,
                    .title = title});
  double x = 0;
  for (ModuleChange change : kModuleChanges) {
    const std::int64_t count = summary.modules[static_cast<std::size_t>(change)];
    if (count == 0) continue;
    const double width = kLeast + static_cast<double>(count) * scale;
    const std::string name(ChangeName(change));
    // Opened rather than written empty, because the title that shows on hover has to be a child of
    // the rect.
    svg.Open("rect", {{"class", std::string(kChangeStates.prefix) + name},
                      {"x", Coordinate(x)},
                      {"y", "0"},
                      {"width", Coordinate(width)},
                      {"height", Coordinate(kBarHeight)}});
    // The share is of the modules, not of the width, which kLeast stretches for small counts.
    svg.Element("title", {},
                Thousands(count) + " " + name + ", " +
                    Coordinate(100.0 * static_cast<double>(count) / static_cast<double>(modules)) +
                    "% of the modules");
    svg.Close("rect");
    x += width;
  }
  // SVG paints in document order, so the outline comes last to lie over the parts.
  svg.Empty("rect", {{"class", "outline"},
                     {"x", "0"},
                     {"y", "0"},
                     {"width", Coordinate(kBarWidth)},
                     {"height", Coordinate(kBarHeight)}});
  svg.Close("svg");
  return svg.Take();
}

std::string DiffFigures(const InventoryDiff& diff, const DiffSummary& summary) {
  Markup html;
  OpenSection(html, "figures", "The change in figures");
  AddLines(html, diff);
  AddFiles(html, summary);
  html.Element("h3", {}, "Modules");
  html.Open("dl", {{"class", "figures"}});
  for (ModuleChange change : kModuleChanges) {
    const std::string name(ChangeName(change));
    AddFigure(html, "modules-" + name, name, summary.modules[static_cast<std::size_t>(change)],
              std::string(kChangeStates.prefix) + name);
  }
  html.Close("dl");
  html.Trusted(ChangeBar(summary));
  html.Open("div", {{"class", "figure-sets"}});
  html.Open("div", {{"class", "figure-set"}});
  html.Element("h3", {}, "Membership");
  html.Open("dl", {{"class", "figures"}});
  // The names, the words and the counts run in parallel: position i must mean the same change of
  // membership in all three, and the names set how many are read.
  for (std::size_t i = 0; i < kMembershipNames.size(); ++i) {
    AddFigure(html, "membership-" + std::string(kMembershipNames[i]), kMembershipWords[i],
              summary.membership[i]);
  }
  html.Close("dl").Close("div");
  AddContainers(html, "projects", "Projects", summary.projects);
  AddContainers(html, "groups", "Groups", summary.groups);
  html.Close("div").Close("section");
  return html.Take();
}

}  // namespace quorvik
