#include "estate/estate_page/make_up_chart.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "estate/estate_page/map.h"
#include "estate/html/labels.h"
#include "estate/html/markup.h"
#include "estate/html/styles.h"
#include "estate/html/tables.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

constexpr double kWidth = 1200;
constexpr double kLabelWidth = 290;  // the projects' names, left of the bars
constexpr double kTotalWidth = 110;  // the lines in all, right of them
constexpr double kRow = 22;
constexpr double kBar = 15;
constexpr std::size_t kLabelCharacters = 44;

struct Bar {
  std::string name;
  std::string path;
  std::string anchor;
  std::vector<std::int64_t> counts;  // one per category
  std::int64_t total = 0;            // the project's total, which orders the bars
  std::int64_t Lines() const {
    return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
  }
};

Bar BarOf(const Inventory& inventory, std::size_t index) {
  const InventoryProject& project = inventory.projects[index];
  const CountTotals totals = ProjectTotals(project);
  Bar bar{BarName(AsUtf8(project.file)),
          AsUtf8(project.file),
          ProjectAnchor(index),
          {},
          totals.total()};
  for (const Category& category : Categories()) {
    bar.counts.push_back(CategoryCount(category, totals));
  }
  return bar;
}

std::vector<Bar> Bars(const Inventory& inventory) {
  std::vector<Bar> bars;
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    if (!inventory.projects[p].file.empty()) bars.push_back(BarOf(inventory, p));
  }
  std::stable_sort(bars.begin(), bars.end(),
                   [](const Bar& a, const Bar& b) { return a.total > b.total; });
  if (bars.size() > kMakeUpBars + 1) {
    Bar rest{OtherProjectsName(static_cast<std::int64_t>(bars.size() - kMakeUpBars)), "",
             "projects", std::vector<std::int64_t>(Categories().size(), 0)};
    rest.path = rest.name;
    for (std::size_t b = kMakeUpBars; b < bars.size(); ++b) {
      rest.total += bars[b].total;
      for (std::size_t c = 0; c < rest.counts.size(); ++c) rest.counts[c] += bars[b].counts[c];
    }
    bars.resize(kMakeUpBars);
    bars.push_back(std::move(rest));
  }
  return bars;
}

std::string Percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return "0%";
  return Coordinate(100.0 * static_cast<double>(part) / static_cast<double>(whole)) + "%";
}

void DrawBar(Markup& svg, const Bar& bar, double y, double scale) {
  const std::int64_t lines = bar.Lines();
  std::string summary = bar.path + ": " + Thousands(bar.total) + " lines in the total";
  for (std::size_t c = 0; c < bar.counts.size(); ++c) {
    if (bar.counts[c] > 0) {
      summary += "; " + std::string(Categories()[c].label) + " " + Thousands(bar.counts[c]);
    }
  }
  svg.Open("a", {{"href", "#" + bar.anchor}});
  svg.Element("title", {}, summary);
  svg.Element("text", {{"class", "bar-name"}, {"x", "0"}, {"y", Coordinate(y + kBar - 3)}},
              Shortened(bar.name, kLabelCharacters));
  double x = kLabelWidth;
  for (std::size_t c = 0; c < bar.counts.size(); ++c) {
    const double width = static_cast<double>(bar.counts[c]) * scale;
    if (bar.counts[c] == 0) continue;
    svg.Open("rect", {{"class", "c" + std::to_string(c)},
                      {"x", Coordinate(x)},
                      {"y", Coordinate(y)},
                      {"width", Coordinate(std::max(width, 0.5))},
                      {"height", Coordinate(kBar)}});
    svg.Element("title", {},
                bar.name + ": " + Thousands(bar.counts[c]) + " " +
                    std::string(Categories()[c].label) + " lines, " +
                    Percent(bar.counts[c], lines) + " of its " + Thousands(lines));
    svg.Close("rect");
    x += width;
  }
  svg.Element("text",
              {{"class", "bar-total"}, {"x", Coordinate(x + 6)}, {"y", Coordinate(y + kBar - 3)}},
              Thousands(bar.total));
  svg.Close("a");
}

}  // namespace

std::string MakeUpChart(const Inventory& inventory) {
  const std::vector<Bar> bars = Bars(inventory);
  std::int64_t longest = 0;
  for (const Bar& bar : bars) longest = std::max(longest, bar.Lines());
  if (longest == 0) return {};
  const double scale = (kWidth - kLabelWidth - kTotalWidth) / static_cast<double>(longest);
  const double height = kRow * static_cast<double>(bars.size());
  Markup html;
  OpenDrawing(html,
              {.css = "make-up",
               .id = "make-up",
               .width = kWidth,
               .height = height,
               .title = "The lines of the largest projects by category",
               .description = "One bar per project, the largest first, its length its lines "
                              "of every category; the projects table holds the same counts."});
  for (std::size_t b = 0; b < bars.size(); ++b) {
    DrawBar(html, bars[b], kRow * static_cast<double>(b) + 3, scale);
  }
  html.Close("svg");
  html.Open("ul", {{"class", "legend"}});
  for (std::size_t c = 0; c < Categories().size(); ++c) {
    LegendEntry(html, "c" + std::to_string(c), Categories()[c].label);
  }
  html.Close("ul");
  return html.Take();
}

}  // namespace quorvik
