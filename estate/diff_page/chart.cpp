#include "estate/diff_page/chart.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "estate/diff/order.h"
#include "estate/diff_page/styles.h"
#include "estate/diff_page/tables.h"
#include "estate/html/labels.h"
#include "estate/html/markup.h"
#include "estate/html/styles.h"
#include "estate/html/tables.h"
#include "estate/html/text_width.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

constexpr double kWidth = 1200;
constexpr double kNameWidth = 330;  // the projects' names and tags, left of the bars
constexpr double kValueRoom = 84;   // a value past the end of its bar, on either side
constexpr double kHead = 24;        // the words of the axis, above the bars
constexpr double kRow = 22;
constexpr double kBar = 14;
constexpr double kTagWidth = 62;
constexpr double kTextSize = 12;  // as the page's style sheet draws a bar's name
constexpr double kNameGap = 8;    // between a name and its tag or bar

// One bar: a project, or the projects folded into the last bar.
struct DeltaBar {
  std::string name;  // as the bar shows it
  std::string title;
  std::string anchor;       // the row it leads to
  std::string_view tag;     // "added", "removed" or nothing
  std::int64_t growth = 0;  // the lines gained, drawn right of the axis
  std::int64_t fall = 0;    // the lines lost, drawn left of it
  std::int64_t net = 0;     // the change of total lines
  std::int64_t projects = 1;
  std::int64_t Size() const { return growth + fall; }
};

std::string ModuleCounts(const ChangeCounts& modules) {
  std::string text;
  const std::pair<std::int64_t, std::string_view> counts[] = {{modules.modified, "modified"},
                                                              {modules.added, "added"},
                                                              {modules.removed, "removed"},
                                                              {modules.renamed, "renamed"}};
  for (const auto& [count, name] : counts) {
    if (count == 0) continue;
    text += (text.empty() ? "; modules: " : ", ") + Thousands(count) + " " + std::string(name);
  }
  return text;
}

DeltaBar BarOf(const InventoryDiff& diff, const ContainerDiff& project) {
  const std::size_t index = static_cast<std::size_t>(&project - diff.projects.data());
  const std::int64_t delta = project.delta.total();
  DeltaBar bar;
  bar.name = DiffProjectName(project);
  bar.title = DiffProjectName(project) + ", " + std::string(ContainerChangeName(project.change)) +
              ": " + Thousands(project.old_totals.total()) + " to " +
              Thousands(project.new_totals.total()) + " total lines (" + SignedThousands(delta) +
              ")" + ModuleCounts(project.modules);
  bar.anchor = ProjectAnchor(index);
  if (project.change == ContainerChange::kAdded || project.change == ContainerChange::kRemoved) {
    bar.tag = ContainerChangeName(project.change);
  }
  (delta > 0 ? bar.growth : bar.fall) = std::llabs(delta);
  bar.net = delta;
  return bar;
}

// The bars drawn each get a name that tells them apart: as many of the
// project's folders as make it unique among them (three Project1.vbp are
// Basic/Project1.vbp, Chat/Project1.vbp...), the whole path on hover.
void NameApart(std::vector<DeltaBar>& bars) {
  const std::size_t drawn = bars.size() > kDeltaBars + 1 ? kDeltaBars : bars.size();
  std::vector<std::string_view> paths;
  for (std::size_t b = 0; b < drawn; ++b) paths.push_back(bars[b].name);
  const std::vector<std::string> labels = UniqueLabels(paths);
  for (std::size_t b = 0; b < drawn; ++b) bars[b].name = labels[b];
}

// The bars of the changed projects, the largest change first (ties in the
// order of the text), the rest past the limit folded into one.
std::vector<DeltaBar> Bars(const InventoryDiff& diff) {
  std::vector<DeltaBar> bars;
  for (const ContainerDiff* project : ChangedInOrder(diff.projects)) {
    bars.push_back(BarOf(diff, *project));
  }
  std::stable_sort(bars.begin(), bars.end(),
                   [](const DeltaBar& a, const DeltaBar& b) { return a.Size() > b.Size(); });
  NameApart(bars);
  if (bars.size() > kDeltaBars + 1) {
    DeltaBar rest;
    rest.projects = static_cast<std::int64_t>(bars.size() - kDeltaBars);
    rest.name = OtherProjectsName(rest.projects);
    rest.anchor = "projects";
    for (std::size_t b = kDeltaBars; b < bars.size(); ++b) {
      rest.growth += bars[b].growth;
      rest.fall += bars[b].fall;
      rest.net += bars[b].net;
    }
    rest.title = rest.name + ": " + SignedThousands(rest.growth) +
                 " total lines in those that "
                 "grew, " +
                 SignedThousands(-rest.fall) + " in those that fell, " + SignedThousands(rest.net) +
                 " in all";
    bars.resize(kDeltaBars);
    bars.push_back(std::move(rest));
  }
  return bars;
}

// Where the axis stands and how long a line is: the longest growth and
// the longest fall of the projects' own bars share the width between the
// names and the values. The folded bar, the sum of many, would dwarf them:
// it is drawn to that scale too, cut at the edge where it is longer.
struct Scale {
  double axis;
  double per_line;
  double left;  // the ends of the bars
  double right;
};

Scale ScaleOf(const std::vector<DeltaBar>& bars) {
  std::int64_t growth = 0;
  std::int64_t fall = 0;
  for (const DeltaBar& bar : bars) {
    if (bar.projects > 1) continue;
    growth = std::max(growth, bar.growth);
    fall = std::max(fall, bar.fall);
  }
  // A side only the folded bar has takes a third of the width.
  const DeltaBar& last = bars.back();
  if (last.projects > 1 && growth == 0 && last.growth > 0)
    growth = std::max<std::int64_t>(fall / 2, 1);
  if (last.projects > 1 && fall == 0 && last.fall > 0) fall = std::max<std::int64_t>(growth / 2, 1);
  const double left = kNameWidth + kValueRoom;
  const double right = kWidth - kValueRoom;
  const double plot = right - left;
  if (growth + fall == 0) return {left + plot / 2, 0, left, right};
  const double per_line = plot / static_cast<double>(growth + fall);
  return {left + static_cast<double>(fall) * per_line, per_line, left, right};
}

void DrawTag(Markup& svg, std::string_view tag, double y) {
  const double x = kNameWidth - kTagWidth - kNameGap;
  svg.Open("g", {{"class", "tag " + std::string(kChangeStates.prefix) + std::string(tag)}});
  svg.Empty("rect", {{"x", Coordinate(x)},
                     {"y", Coordinate(y)},
                     {"width", Coordinate(kTagWidth)},
                     {"height", Coordinate(kBar + 2)},
                     {"rx", "3"}});
  svg.Element("text", {{"x", Coordinate(x + kTagWidth / 2)}, {"y", Coordinate(y + kBar - 1.5)}},
              tag);
  svg.Close("g");
}

void DrawSide(Markup& svg, std::string_view css, double x, double y, double width) {
  svg.Empty("rect", {{"class", css},
                     {"x", Coordinate(x)},
                     {"y", Coordinate(y)},
                     {"width", Coordinate(std::max(width, 1.0))},
                     {"height", Coordinate(kBar)}});
}

// Two slashes across a bar cut short at the edge, near its end at x.
void DrawCut(Markup& svg, double x, double y) {
  for (double at : {x - 9, x - 5}) {
    svg.Empty("line", {{"class", "cut"},
                       {"x1", Coordinate(at - 2)},
                       {"y1", Coordinate(y + kBar + 1)},
                       {"x2", Coordinate(at + 2)},
                       {"y2", Coordinate(y - 1)}});
  }
}

// A bar's growth right of the axis and its fall left of it, each with its
// value past its end.
void DrawSides(Markup& svg, const DeltaBar& bar, double y, const Scale& scale) {
  const double baseline = y + kBar - 2.5;
  const double growth =
      std::min(static_cast<double>(bar.growth) * scale.per_line, scale.right - scale.axis);
  const double fall =
      std::min(static_cast<double>(bar.fall) * scale.per_line, scale.axis - scale.left);
  if (bar.growth > 0) DrawSide(svg, "grow", scale.axis, y, growth);
  if (bar.fall > 0) DrawSide(svg, "fall", scale.axis - fall, y, fall);
  if (static_cast<double>(bar.growth) * scale.per_line > growth + 0.5) {
    DrawCut(svg, scale.axis + growth, y);
  }
  if (static_cast<double>(bar.fall) * scale.per_line > fall + 0.5) {
    DrawCut(svg, scale.axis - fall + 14, y);
  }
  if (bar.fall > 0) {
    svg.Element("text",
                {{"class", "bar-value before"},
                 {"x", Coordinate(scale.axis - fall - 5)},
                 {"y", Coordinate(baseline)}},
                SignedThousands(-bar.fall));
  }
  if (bar.growth > 0 || bar.fall == 0) {
    svg.Element("text",
                {{"class", "bar-value"},
                 {"x", Coordinate(scale.axis + growth + 5)},
                 {"y", Coordinate(baseline)}},
                SignedThousands(bar.growth));
  }
}

void DrawBar(Markup& svg, const DeltaBar& bar, double y, const Scale& scale) {
  const std::string net = std::to_string(bar.net);
  if (bar.projects > 1) {
    svg.Open("a", {{"class", "bar folded"},
                   {"href", "#" + bar.anchor},
                   {"data-delta", net},
                   {"data-projects", std::to_string(bar.projects)}});
  } else {
    svg.Open("a", {{"class", "bar"}, {"href", "#" + bar.anchor}, {"data-delta", net}});
  }
  svg.Element("title", {}, bar.title);
  // The whole row answers the pointer, so that a bar of a few lines is
  // as easy to follow as a long one.
  svg.Empty("rect", {{"class", "hit"},
                     {"x", "0"},
                     {"y", Coordinate(y - (kRow - kBar) / 2)},
                     {"width", Coordinate(kWidth)},
                     {"height", Coordinate(kRow)}});
  const double room = kNameWidth - kNameGap - (bar.tag.empty() ? 0 : kTagWidth + kNameGap);
  svg.Element(
      "text", {{"class", "bar-name"}, {"x", "0"}, {"y", Coordinate(y + kBar - 2.5)}},
      bar.projects > 1 ? FitText(bar.name, room, kTextSize) : FitLabel(bar.name, room, kTextSize));
  if (!bar.tag.empty()) DrawTag(svg, bar.tag, y - 1);
  DrawSides(svg, bar, y, scale);
  svg.Close("a");
}

void DrawAxis(Markup& svg, const std::vector<DeltaBar>& bars, const Scale& scale, double height) {
  const bool falls = std::any_of(bars.begin(), bars.end(), [](auto& b) { return b.fall > 0; });
  const bool growth = std::any_of(bars.begin(), bars.end(), [](auto& b) { return b.growth > 0; });
  if (falls) {
    svg.Element("text",
                {{"class", "axis-words before"}, {"x", Coordinate(scale.axis - 6)}, {"y", "14"}},
                "\u25c0 fewer lines");
  }
  if (growth) {
    svg.Element("text", {{"class", "axis-words"}, {"x", Coordinate(scale.axis + 6)}, {"y", "14"}},
                "more lines \u25b6");
  }
  svg.Empty("line", {{"class", "axis"},
                     {"x1", Coordinate(scale.axis)},
                     {"y1", Coordinate(kHead - 4)},
                     {"x2", Coordinate(scale.axis)},
                     {"y2", Coordinate(height)}});
}

void AddLegend(Markup& html, const std::vector<DeltaBar>& bars) {
  html.Open("ul", {{"class", "legend"}});
  LegendEntry(html, "grow", "more lines");
  LegendEntry(html, "fall", "fewer lines");
  for (std::string_view tag : {"added", "removed"}) {
    if (std::none_of(bars.begin(), bars.end(), [&](auto& b) { return b.tag == tag; })) continue;
    html.Open("li");
    html.Element("span",
                 {{"class", "chip " + std::string(kChangeStates.prefix) + std::string(tag)}}, tag);
    html.Text(" a project " + std::string(tag)).Close("li");
  }
  html.Close("ul");
}

}  // namespace

std::string DeltaChart(const InventoryDiff& diff) {
  const std::vector<DeltaBar> bars = Bars(diff);
  if (bars.empty()) return {};
  const Scale scale = ScaleOf(bars);
  const double height = kHead + kRow * static_cast<double>(bars.size());
  Markup html;
  OpenDrawing(html, {.css = "delta-chart",
                     .id = "delta",
                     .width = kWidth,
                     .height = height,
                     .title = "The change of total lines of each project",
                     .description = "One bar per project that changed, the largest change first: "
                                    "right of the axis the lines a project gained, left of it the "
                                    "lines it lost. The projects table holds the same figures."});
  DrawAxis(html, bars, scale, height);
  for (std::size_t b = 0; b < bars.size(); ++b) {
    DrawBar(html, bars[b], kHead + kRow * static_cast<double>(b) + (kRow - kBar) / 2, scale);
  }
  html.Close("svg");
  AddLegend(html, bars);
  return html.Take();
}

}  // namespace quorvik
