#include "estate/estate_page/dependency_drawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "estate/data/dependencies.h"
#include "estate/estate_page/layered_layout.h"
#include "estate/estate_page/map.h"
#include "estate/html/labels.h"
#include "estate/html/markup.h"
#include "estate/html/styles.h"
#include "estate/html/tables.h"
#include "estate/html/text_width.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

constexpr double kMargin = 12;
constexpr double kTextSize = 11;         // of the boxes' names, as the section's style sheet has it
constexpr double kHead = 7;              // the length of an arrow's head

// A box of the drawing: a project, a list of projects, or a project file
// outside the run.
struct Node {
  std::string name;  // shown in the box
  std::string title;
  std::string anchor;
  std::string css;  // its kind's
  bool outside = false;
  std::int64_t projects = 0;  // the projects it stands for
  std::int64_t depends = 0;   // the edges out of it
  std::int64_t depended = 0;  // the edges into it
  std::int64_t inside = 0;    // dependencies between its own projects
  std::string path;           // what it is named after: a project or list file, or a folder
  bool folder = false;        // named as a folder, with a "/" after its name
};

// A box named after a file or folder; its name is made once every box of
// the drawing is known (NameApart).
Node NodeOf(std::string path, std::string title, std::string anchor, std::string css,
            bool outside = false, bool folder = false) {
  Node node{{}, std::move(title), std::move(anchor), std::move(css), outside};
  node.path = std::move(path);
  node.folder = folder;
  return node;
}

// Each box named apart from the others: as many of its folders as make
// its name unique among the boxes drawn; the whole path on hover.
void NameApart(std::vector<Node>& nodes) {
  std::vector<std::string_view> paths;
  for (const Node& node : nodes) paths.push_back(node.path);
  const std::vector<std::string> labels = UniqueLabels(paths);
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    nodes[n].name = labels[n] + (nodes[n].folder ? "/" : "");
  }
}

struct Graph {
  std::vector<Node> nodes;
  std::vector<LayeredEdge> edges;
  std::vector<std::int64_t> weights;                 // the dependencies each edge stands for
  std::map<std::pair<int, int>, std::size_t> index;  // of the edges, by their ends
  std::string note;                                  // what the drawing leaves out
  bool groups = false;
};

class GraphBuilder {
 public:
  GraphBuilder(const Inventory& inventory, const OutsideAnchors& outside)
      : inventory_(inventory), targets_(DependencyTargets(inventory)) {
    for (const auto& [key, anchor] : outside) outside_anchors_.emplace(key, anchor);
  }

  Graph Build() {
    Graph graph = ProjectGraph();
    if (graph.nodes.size() > kDrawnProjects) graph = GroupGraph(graph.nodes.size());
    NameApart(graph.nodes);
    return graph;
  }

 private:
  // Every project that depends on another or is depended on, and every
  // project file outside the run that one depends on.
  Graph ProjectGraph() {
    Graph graph;
    std::vector<int> node_of(inventory_.projects.size(), -1);
    std::map<std::string, int> outside;
    auto project_node = [&](std::size_t p) {
      if (node_of[p] < 0) {
        const InventoryProject& project = inventory_.projects[p];
        node_of[p] = static_cast<int>(graph.nodes.size());
        graph.nodes.push_back(NodeOf(AsUtf8(project.file), AsUtf8(project.file), ProjectAnchor(p),
                                     std::string(StyleOf(project.mode).css)));
        graph.nodes.back().projects = 1;
      }
      return node_of[p];
    };
    for (std::size_t p = 0; p < inventory_.projects.size(); ++p) {
      const InventoryProject& project = inventory_.projects[p];
      for (std::size_t d = 0; d < project.depends_on.size(); ++d) {
        const int from = project_node(p);
        // A listed project that was not read (missing, skipped) is
        // outside the run too, though it has a row.
        const int target = targets_[p][d];
        int to = -1;
        if (target >= 0 && !project.depends_on[d].outside) {
          to = project_node(static_cast<std::size_t>(target));
        } else {
          to = OutsideNode(graph, outside, project.depends_on[d].project,
                           target >= 0 ? ProjectAnchor(static_cast<std::size_t>(target)) : "");
        }
        AddEdge(graph, from, to, 1);
      }
    }
    return graph;
  }

  // A project file outside the run links to its project's row when it has
  // one, else to the first dependency that names it.
  int OutsideNode(Graph& graph, std::map<std::string, int>& known, const std::string& file,
                  const std::string& row) {
    const std::string key = ProjectFileKey(file);
    auto [at, added] = known.try_emplace(key, static_cast<int>(graph.nodes.size()));
    if (added) {
      const auto anchor = outside_anchors_.find(key);
      const std::string link = !row.empty()                       ? row
                               : anchor == outside_anchors_.end() ? "dependencies"
                                                                  : anchor->second;
      graph.nodes.push_back(NodeOf(file, file + " (outside the run)", link, "outside", true));
    }
    return at->second;
  }

  static void AddEdge(Graph& graph, int from, int to, std::int64_t weight) {
    auto [at, added] = graph.index.try_emplace({from, to}, graph.edges.size());
    if (!added) {
      graph.weights[at->second] += weight;
      return;
    }
    graph.edges.push_back({from, to});
    graph.weights.push_back(weight);
  }

  // The list a project stands in, or its folder; a file outside the run
  // by its folder too.
  static std::string Folder(std::string_view file) {
    const std::size_t slash = file.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? std::string_view(".")
                                                       : file.substr(0, slash));
  }

  Graph GroupGraph(std::size_t projects_drawn) {
    Graph graph;
    graph.groups = true;
    std::map<std::string, int> clusters;
    auto cluster = [&](const std::string& key, Node node) {
      auto [at, added] = clusters.try_emplace(key, static_cast<int>(graph.nodes.size()));
      if (added) graph.nodes.push_back(std::move(node));
      return at->second;
    };
    auto of_project = [&](std::size_t p) {
      const InventoryProject& project = inventory_.projects[p];
      const ModeStyle& style = StyleOf(project.mode);
      if (project.group >= 0) {
        const std::string& file = inventory_.groups[static_cast<std::size_t>(project.group)].file;
        return cluster("g" + file, NodeOf(AsUtf8(file), AsUtf8(file), ProjectAnchor(p),
                                          std::string(style.css)));
      }
      const std::string folder = AsUtf8(Folder(project.file));
      return cluster("f" + ProjectFileKey(folder),
                     NodeOf(folder, folder + "/ (projects in no list)", ProjectAnchor(p),
                            std::string(style.css), false, true));
    };
    std::vector<int> node_of(inventory_.projects.size(), -1);
    for (std::size_t p = 0; p < inventory_.projects.size(); ++p) {
      if (inventory_.projects[p].file.empty()) continue;
      node_of[p] = of_project(p);
      ++graph.nodes[static_cast<std::size_t>(node_of[p])].projects;
    }
    for (std::size_t p = 0; p < inventory_.projects.size(); ++p) {
      const InventoryProject& project = inventory_.projects[p];
      for (std::size_t d = 0; d < project.depends_on.size(); ++d) {
        const int from = node_of[p];
        const int target = targets_[p][d];
        int to = target >= 0 && !project.depends_on[d].outside
                     ? node_of[static_cast<std::size_t>(target)]
                     : -1;
        if (to < 0) {
          const std::string folder = AsUtf8(Folder(project.depends_on[d].project));
          to = cluster("o" + ProjectFileKey(folder), NodeOf(folder, folder + "/ (outside the run)",
                                                            "dependencies", "outside", true, true));
        }
        if (from == to) {
          ++graph.nodes[static_cast<std::size_t>(from)].inside;
        } else {
          AddEdge(graph, from, to, 1);
        }
      }
    }
    KeepBusiest(graph, projects_drawn);
    return graph;
  }

  // Only the lists with dependencies, the busiest kDrawnGroups of them.
  static void KeepBusiest(Graph& graph, std::size_t projects_drawn) {
    std::vector<std::int64_t> busy(graph.nodes.size(), 0);
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
      busy[static_cast<std::size_t>(graph.edges[e].from)] += graph.weights[e];
      busy[static_cast<std::size_t>(graph.edges[e].to)] += graph.weights[e];
    }
    for (std::size_t n = 0; n < graph.nodes.size(); ++n) busy[n] += graph.nodes[n].inside;
    std::vector<std::size_t> order(graph.nodes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return busy[a] > busy[b]; });
    std::vector<int> kept(graph.nodes.size(), -1);
    Graph shown;
    shown.groups = true;
    std::size_t left_out = 0;
    for (std::size_t n : order) {
      if (busy[n] == 0) continue;
      if (shown.nodes.size() == kDrawnGroups) {
        ++left_out;
        continue;
      }
      kept[n] = static_cast<int>(shown.nodes.size());
      shown.nodes.push_back(graph.nodes[n]);
    }
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
      const int from = kept[static_cast<std::size_t>(graph.edges[e].from)];
      const int to = kept[static_cast<std::size_t>(graph.edges[e].to)];
      if (from >= 0 && to >= 0) AddEdge(shown, from, to, graph.weights[e]);
    }
    shown.note = Thousands(static_cast<std::int64_t>(projects_drawn)) +
                 " projects take part in dependencies, more than the " +
                 std::to_string(kDrawnProjects) +
                 " a drawing shows: each box is a group, workspace or solution (projects in no "
                 "list by their folder), each edge the dependencies between two of them.";
    if (left_out > 0) {
      shown.note += " " + Thousands(static_cast<std::int64_t>(left_out)) +
                    " more with fewer dependencies are not drawn; the table below lists every "
                    "dependency.";
    }
    graph = std::move(shown);
  }

  const Inventory& inventory_;
  std::vector<std::vector<int>> targets_;
  std::map<std::string, std::string> outside_anchors_;
};

// The line of an edge, from the bottom of the box that depends to the top
// of the one it depends on; within a cycle, from side to side, bowed.
void DrawEdge(Markup& svg, const Box& from, const Box& to, bool cycle, std::int64_t weight,
              const std::string& title) {
  double x1 = from.x + from.width / 2, y1 = from.y + from.height;
  double x2 = to.x + to.width / 2, y2 = to.y;
  std::string d;
  double tx = 0, ty = 0;  // the direction the line arrives in
  if (cycle && std::abs(from.y - to.y) < 1) {
    // Within a row: rightwards over the tops, leftwards under the bottoms,
    // so that the two ways round a cycle never lie on each other.
    const bool right = to.x > from.x;
    y1 = y2 = right ? from.y : from.y + from.height;
    const double bow = right ? y1 - 16 : y1 + 16;
    d = "M" + Coordinate(x1) + " " + Coordinate(y1) + " Q" + Coordinate((x1 + x2) / 2) + " " +
        Coordinate(bow) + " " + Coordinate(x2) + " " + Coordinate(y2);
    tx = x2 - (x1 + x2) / 2;
    ty = y2 - bow;
  } else {
    if (cycle && from.y > to.y) {  // a cycle's edge up a wrapped layer
      y1 = from.y;
      y2 = to.y + to.height;
    }
    d = "M" + Coordinate(x1) + " " + Coordinate(y1) + " L" + Coordinate(x2) + " " + Coordinate(y2);
    tx = x2 - x1;
    ty = y2 - y1;
  }
  const double length = std::max(1e-9, std::hypot(tx, ty));
  tx /= length;
  ty /= length;
  const std::string head = "M" + Coordinate(x2) + " " + Coordinate(y2) + " L" +
                           Coordinate(x2 - kHead * tx + kHead / 2 * ty) + " " +
                           Coordinate(y2 - kHead * ty - kHead / 2 * tx) + " L" +
                           Coordinate(x2 - kHead * tx - kHead / 2 * ty) + " " +
                           Coordinate(y2 - kHead * ty + kHead / 2 * tx) + " Z";
  const std::string css = cycle ? "edge cycle" : "edge";
  svg.Open("g", {{"class", css}});
  svg.Element("title", {}, title + (weight > 1 ? " (" + Thousands(weight) + " dependencies)" : ""));
  svg.Empty("path", {{"class", "line"}, {"d", d}});
  svg.Empty("path", {{"class", "head"}, {"d", head}});
  svg.Close("g");
}

std::string NodeTitle(const Node& node, bool in_cycle, bool groups) {
  std::string title = node.title;
  if (groups && !node.outside) {
    title += ": " + Thousands(node.projects) + (node.projects == 1 ? " project" : " projects");
    if (node.inside > 0) {
      title += ", " + Thousands(node.inside) + " dependencies between them";
    }
  }
  title +=
      "\ndepends on " + Thousands(node.depends) + ", depended on by " + Thousands(node.depended);
  if (in_cycle) title += "\nin a cycle of projects that depend on each other";
  return title;
}

void DrawNode(Markup& svg, const Node& node, const Box& box, bool in_cycle, bool groups) {
  std::string css = "node " + node.css + (in_cycle ? " in-cycle" : "");
  svg.Open("a", {{"href", "#" + node.anchor}, {"class", css}});
  svg.Element("title", {}, NodeTitle(node, in_cycle, groups));
  svg.Empty("rect", {{"x", Coordinate(box.x)},
                     {"y", Coordinate(box.y)},
                     {"width", Coordinate(box.width)},
                     {"height", Coordinate(box.height)},
                     {"rx", "3"}});
  // The name is cut to the room its sign and count leave it.
  const std::string before = in_cycle ? "\u21bb " : "";  // a cycle's sign
  const std::string after =
      groups && !node.outside ? " (" + Thousands(node.projects) + ")" : std::string();
  const double room = box.width - 8 - TextWidth(before + after, kTextSize);
  svg.Element("text", {{"x", Coordinate(box.x + 4)}, {"y", Coordinate(box.y + box.height / 2 + 4)}},
              before + FitLabel(node.name, room, kTextSize) + after);
  svg.Close("a");
}

std::string Svg(const Graph& graph) {
  const LayeredLayout layout = LayOutInLayers(graph.nodes.size(), graph.edges);
  const double width = kMapWidth;
  const double height = layout.height + 2 * kMargin;
  const double left = (width - layout.width) / 2;
  std::vector<Box> boxes = layout.boxes;
  for (Box& box : boxes) {
    box.x += left;
    box.y += kMargin;
  }
  Markup svg;
  OpenDrawing(svg, {.css = "dependencies",
                    .id = "dependency-drawing",
                    .width = width,
                    .height = height,
                    .title = graph.groups ? "The lists of projects and what they depend on"
                                          : "The projects and what they depend on",
                    .description = "Each arrow points down from what depends to what it depends "
                                   "on; the projects that depend on each other share a row, marked "
                                   "as a cycle. Each box links to its row in the tables.",
                    .image = false});
  std::vector<Node> nodes = graph.nodes;
  for (std::size_t e = 0; e < graph.edges.size(); ++e) {
    nodes[static_cast<std::size_t>(graph.edges[e].from)].depends += graph.weights[e];
    nodes[static_cast<std::size_t>(graph.edges[e].to)].depended += graph.weights[e];
  }
  for (std::size_t e = 0; e < graph.edges.size(); ++e) {
    const auto from = static_cast<std::size_t>(graph.edges[e].from);
    const auto to = static_cast<std::size_t>(graph.edges[e].to);
    if (from == to) continue;  // a project that depends on itself: its box says so
    DrawEdge(svg, boxes[from], boxes[to], layout.cycle_edges[e], graph.weights[e],
             nodes[from].title + " depends on " + nodes[to].title);
  }
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    DrawNode(svg, nodes[n], boxes[n], layout.in_cycle[n], graph.groups);
  }
  return svg.Close("svg").Take();
}

}  // namespace

std::string DependencyDrawing(const Inventory& inventory, const OutsideAnchors& outside) {
  const Graph graph = GraphBuilder(inventory, outside).Build();
  Markup html;
  if (graph.nodes.empty()) {
    html.Element("p", {{"class", "note"}}, "No project depends on another.");
    return html.Take();
  }
  if (!graph.note.empty()) html.Element("p", {{"class", "note"}}, graph.note);
  html.Trusted(Svg(graph));
  html.Open("ul", {{"class", "legend"}});
  for (Mode mode : {Mode::kVisualBasic, Mode::kC}) {
    LegendEntry(html, StyleOf(mode).css, StyleOf(mode).label);
  }
  LegendEntry(html, "outside", "outside the run: no project of it that was read");
  LegendEntry(html, "in-cycle", "\u21bb in a cycle: depends on itself through the others");
  html.Close("ul");
  return html.Take();
}

}  // namespace quorvik
