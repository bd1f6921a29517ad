#include "estate/estate_page/make_up_chart.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

#include "estate/html/labels.h"
#include "estate/html/markup.h"
#include "estate/html/styles.h"
#include "estate/html/tables.h"
#include "estate/html/text_width.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// In the chart's own units: a pixel each at its width in a window 1,024
// pixels wide.
constexpr double kWidth = 1000;
constexpr double kLabelWidth = 230;  // the projects' names, left of the bars
constexpr double kTotalWidth = 70;   // the lines in all, right of them
constexpr double kBars = kWidth - kLabelWidth - kTotalWidth;
constexpr double kRow = 22;
constexpr double kBar = 15;
constexpr double kTextSize = 12;
constexpr double kNameGap = 8;  // between a name and its bar

struct Bar {
  std::string name;
  std::string path;
  std::string anchor;
  std::vector<std::int64_t> counts;  // one per category
  std::int64_t total = 0;            // the project's total, which orders the bars
  std::int64_t listings = 1;         // the lists and runs that name the project
  std::int64_t Lines() const {
    return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
  }
};

Bar BarOf(const Inventory& inventory, std::size_t index) {
  const InventoryProject& project = inventory.projects[index];
  const CountTotals totals = ProjectTotals(project);
  Bar bar{{}, AsUtf8(project.file), ProjectAnchor(index), {}, totals.total()};
  for (const Category& category : Categories()) {
    bar.counts.push_back(CategoryCount(category, totals));
  }
  return bar;
}

// A bar for each project file, at its first listing: a project that three
// groups list is one project, not three of the same name.
std::vector<Bar> ProjectBars(const Inventory& inventory) {
  std::vector<Bar> bars;
  std::unordered_map<std::string_view, std::size_t> bar_of;
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    const std::string& file = inventory.projects[p].file;
    if (file.empty()) continue;
    const auto [at, fresh] = bar_of.try_emplace(file, bars.size());
    if (fresh) {
      bars.push_back(BarOf(inventory, p));
    } else {
      ++bars[at->second].listings;
    }
  }
  std::stable_sort(bars.begin(), bars.end(),
                   [](const Bar& a, const Bar& b) { return a.total > b.total; });
  return bars;
}

// The projects past the largest, together.
Bar RestOf(std::vector<Bar>& bars) {
  Bar rest{OtherProjectsName(static_cast<std::int64_t>(bars.size() - kMakeUpBars)), "", "projects",
           std::vector<std::int64_t>(Categories().size(), 0)};
  rest.path = rest.name;
  for (std::size_t b = kMakeUpBars; b < bars.size(); ++b) {
    rest.total += bars[b].total;
    for (std::size_t c = 0; c < rest.counts.size(); ++c) rest.counts[c] += bars[b].counts[c];
  }
  bars.resize(kMakeUpBars);
  return rest;
}

std::string Percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return "0%";
  return Coordinate(100.0 * static_cast<double>(part) / static_cast<double>(whole)) + "%";
}

void DrawBar(Markup& svg, const Bar& bar, double y, double scale) {
  const std::int64_t lines = bar.Lines();
  std::string summary = bar.path;
  if (bar.listings > 1) summary += " (listed " + Thousands(bar.listings) + " times, drawn once)";
  summary += ": " + Thousands(bar.total) + " lines in the total";
  for (std::size_t c = 0; c < bar.counts.size(); ++c) {
    if (bar.counts[c] > 0) {
      summary += "; " + std::string(Categories()[c].label) + " " + Thousands(bar.counts[c]);
    }
  }
  svg.Open("a", {{"href", "#" + bar.anchor}});
  svg.Element("title", {}, summary);
  svg.Element("text", {{"class", "bar-name"}, {"x", "0"}, {"y", Coordinate(y + kBar - 3)}},
              FitLabel(bar.name, kLabelWidth - kNameGap, kTextSize));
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

// The longest bar of them, in lines.
std::int64_t Longest(const std::vector<Bar>& bars) {
  std::int64_t longest = 0;
  for (const Bar& bar : bars) longest = std::max(longest, bar.Lines());
  return longest;
}

double ScaleOf(std::int64_t longest) {
  return longest > 0 ? kBars / static_cast<double>(longest) : 0;
}

// The rest, apart from the bars above and on a scale of its own: on theirs
// it would be many times the largest and squeeze them to slivers.
void DrawRest(Markup& svg, const Bar& rest, std::size_t projects, double y) {
  svg.Empty("rect", {{"class", "apart"},
                     {"x", "0"},
                     {"y", Coordinate(y + 4)},
                     {"width", Coordinate(kWidth)},
                     {"height", "1"}});
  svg.Element("text", {{"class", "scale-note"}, {"x", "0"}, {"y", Coordinate(y + kRow - 2)}},
              "The other " + Thousands(static_cast<std::int64_t>(projects)) +
                  " projects together, on a scale of their own:");
  DrawBar(svg, rest, y + kRow + 3, ScaleOf(rest.Lines()));
}

}  // namespace

std::string MakeUpChart(const Inventory& inventory) {
  std::vector<Bar> bars = ProjectBars(inventory);
  // Each bar's name tells its project from every other, drawn or not.
  std::vector<std::string_view> paths;
  for (const Bar& bar : bars) paths.push_back(bar.path);
  const std::vector<std::string> names = UniqueLabels(paths);
  for (std::size_t b = 0; b < bars.size(); ++b) bars[b].name = names[b];
  const std::size_t projects = bars.size();
  std::optional<Bar> rest;
  if (bars.size() > kMakeUpBars + 1) rest = RestOf(bars);
  const std::int64_t longest = Longest(bars);
  if (longest == 0 && (!rest || rest->Lines() == 0)) return {};
  const double rows = static_cast<double>(bars.size()) + (rest ? 2.3 : 0);
  Markup html;
  OpenDrawing(html,
              {.css = "make-up",
               .id = "make-up",
               .width = kWidth,
               .height = kRow * rows,
               .title = "The lines of the largest projects by category",
               .description = "One bar per project, the largest first, its length its lines "
                              "of every category; the projects table holds the same counts."});
  const double scale = ScaleOf(longest);
  for (std::size_t b = 0; b < bars.size(); ++b) {
    DrawBar(html, bars[b], kRow * static_cast<double>(b) + 3, scale);
  }
  if (rest) DrawRest(html, *rest, projects - kMakeUpBars, kRow * static_cast<double>(bars.size()));
  html.Close("svg");
  html.Open("ul", {{"class", "legend"}});
  for (std::size_t c = 0; c < Categories().size(); ++c) {
    // A category no bar has, such as Sub in an estate of C, is not named.
    const bool drawn =
        std::any_of(bars.begin(), bars.end(), [c](const Bar& bar) { return bar.counts[c] > 0; }) ||
        (rest && rest->counts[c] > 0);
    if (drawn) LegendEntry(html, "c" + std::to_string(c), Categories()[c].label);
  }
  html.Close("ul");
  return html.Take();
}

}  // namespace quorvik
