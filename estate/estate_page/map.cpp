#include "estate/estate_page/map.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "estate/estate_page/treemap.h"
#include "estate/html/labels.h"
#include "estate/html/markup.h"
#include "estate/html/styles.h"
#include "estate/html/tables.h"
#include "support/enum_names.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

constexpr TreemapInsets kInsets{15, 2};
constexpr double kLabelSize = 11;        // the names in bands and boxes, in map units
constexpr double kCharacterWidth = 6.4;  // about what a character of that size takes

enum class Level { kGroup, kProject, kModule };

// The class of a box of each level, in the order of Level.
constexpr EnumNames<Level, 3> kLevelClasses{{"l-group", "l-project", "l-module"}};

// What a box stands for, beside its place in the tree.
struct MapEntry {
  Level level = Level::kModule;
  const ModeStyle* style = nullptr;
  std::string path;
  std::string anchor;
  std::string what;  // "Visual Basic project", "module"
  EntryStatus status = EntryStatus::kCounted;
  std::int64_t lines = 0;
  std::int64_t modules = 0;      // below it
  std::int64_t not_counted = 0;  // entries below it or itself that stand out
  int mark = 0;                  // the highest rank of status at or below it
};

class MapBuilder {
 public:
  explicit MapBuilder(const Inventory& inventory) : inventory_(inventory) {}

  void Build();
  std::string Svg() const;
  std::string Notes() const;

 private:
  int Add(int parent, MapEntry entry, double weight = 0);
  void AddProject(std::size_t index, std::size_t& module_number,
                  const std::vector<int>& group_nodes);
  void Roll();
  std::vector<bool> Drawn(const std::vector<Box>& boxes) const;
  void DrawBox(Markup& svg, std::size_t node, const Box& box) const;
  std::string Title(const MapEntry& entry) const;

  const Inventory& inventory_;
  std::vector<TreemapNode> nodes_;
  std::vector<MapEntry> entries_;
  // Entries that stand out, in the inventory's order, for the notes.
  std::vector<std::size_t> noted_;
};

int MapBuilder::Add(int parent, MapEntry entry, double weight) {
  const StatusStyle& status = StyleOf(entry.status);
  if (status.stands_out) {
    entry.mark = status.rank;
    entry.not_counted = 1;
    noted_.push_back(entries_.size());
  }
  nodes_.push_back({parent, weight});
  entries_.push_back(std::move(entry));
  return static_cast<int>(nodes_.size()) - 1;
}

void MapBuilder::AddProject(std::size_t index, std::size_t& module_number,
                            const std::vector<int>& group_nodes) {
  const InventoryProject& project = inventory_.projects[index];
  const ModeStyle& style = StyleOf(project.mode);
  auto module_entry = [&](const InventoryModule& module) {
    return MapEntry{Level::kModule,
                    &style,
                    AsUtf8(module.file),
                    ModuleAnchor(module_number++),
                    "module",
                    module.status,
                    module.HasCounts() ? module.counts.total() : 0};
  };
  if (project.file.empty()) {  // a module named alone stands at the top
    for (const InventoryModule& module : project.modules) {
      const MapEntry entry = module_entry(module);
      Add(-1, entry, static_cast<double>(entry.lines));
    }
    return;
  }
  const int parent = project.group >= 0 ? group_nodes[project.group] : -1;
  const std::string what =
      project.HasKind() ? std::string(style.label) + " project" : project.language + " project";
  const int node = Add(parent, {Level::kProject, &style, AsUtf8(project.file), ProjectAnchor(index),
                                what, project.status});
  for (const InventoryModule& module : project.modules) {
    const MapEntry entry = module_entry(module);
    Add(node, entry, static_cast<double>(entry.lines));
  }
}

void MapBuilder::Build() {
  std::vector<int> group_nodes;
  std::vector<std::string> first_project(inventory_.groups.size());
  for (std::size_t p = inventory_.projects.size(); p-- > 0;) {
    const int group = inventory_.projects[p].group;
    if (group >= 0) first_project[group] = ProjectAnchor(p);
  }
  for (std::size_t g = 0; g < inventory_.groups.size(); ++g) {
    const InventoryGroup& group = inventory_.groups[g];
    const ModeStyle& style = StyleOf(group.mode);
    const std::string anchor = first_project[g].empty() ? GroupAnchor(g) : first_project[g];
    group_nodes.push_back(Add(-1, {Level::kGroup, &style, AsUtf8(group.file), anchor,
                                   std::string(style.label) + " group", group.status}));
  }
  std::size_t module_number = 0;
  for (std::size_t p = 0; p < inventory_.projects.size(); ++p)
    AddProject(p, module_number, group_nodes);
  if (!inventory_.orphans.empty()) {
    const int node = Add(-1, {Level::kGroup, &OrphanStyle(), "Orphans: in no project", "orphans",
                              "files below the folders that no project lists"});
    for (std::size_t o = 0; o < inventory_.orphans.size(); ++o) {
      const InventoryModule& module = inventory_.orphans[o].module;
      const std::int64_t lines = module.HasCounts() ? module.counts.total() : 0;
      Add(node,
          {Level::kModule, &OrphanStyle(), AsUtf8(module.file), OrphanAnchor(o),
           std::string(ModeLabel(inventory_.orphans[o].mode)) + " orphan", module.status, lines},
          static_cast<double>(lines));
    }
  }
  Roll();
}

// Sums lines, modules and what stands out up the tree: a child comes after
// its parent, so one pass from the end reaches every parent complete.
void MapBuilder::Roll() {
  for (std::size_t i = entries_.size(); i-- > 0;) {
    MapEntry& entry = entries_[i];
    if (entry.level == Level::kModule) entry.modules = 1;
    const int parent = nodes_[i].parent;
    if (parent < 0) continue;
    MapEntry& up = entries_[parent];
    up.lines += entry.lines;
    up.modules += entry.modules;
    up.not_counted += entry.not_counted;
    up.mark = std::max(up.mark, entry.mark);
  }
}

// The largest boxes, up to the limit, each only with its parent: a parent
// is never smaller than its child, and comes first among equals.
std::vector<bool> MapBuilder::Drawn(const std::vector<Box>& boxes) const {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return boxes[a].Area() > boxes[b].Area(); });
  std::vector<bool> drawn(boxes.size(), false);
  std::size_t count = 0;
  for (std::size_t i : order) {
    if (count == kMapBoxes || boxes[i].width < 1 || boxes[i].height < 1) break;
    const int parent = nodes_[i].parent;
    if (parent >= 0 && !drawn[parent]) continue;
    drawn[i] = true;
    ++count;
  }
  return drawn;
}

std::string MapBuilder::Title(const MapEntry& entry) const {
  std::string title = entry.path + "\n" + entry.what;
  if (entry.status != EntryStatus::kCounted && entry.status != EntryStatus::kOrphan) {
    title += " (" + std::string(StatusName(entry.status)) + ")";
  }
  title += ": " + Thousands(entry.lines) + (entry.lines == 1 ? " line" : " lines");
  if (entry.level != Level::kModule) {
    title += " in " + Thousands(entry.modules) + (entry.modules == 1 ? " module" : " modules");
  }
  const std::int64_t below = entry.not_counted - (StyleOf(entry.status).stands_out ? 1 : 0);
  if (below > 0) title += "; " + Thousands(below) + " inside not counted";
  return title;
}

void MapBuilder::DrawBox(Markup& svg, std::size_t node, const Box& box) const {
  const MapEntry& entry = entries_[node];
  std::string classes =
      std::string(entry.style->css) + " " + std::string(kLevelClasses(entry.level));
  svg.Open("a", {{"href", "#" + entry.anchor}, {"class", classes}});
  svg.Element("title", {}, Title(entry));
  std::string rect_class;
  if (entry.mark > 0) {
    for (const StatusStyle& status : StatusStyles()) {
      if (status.stands_out && status.rank == entry.mark) {
        rect_class = "mark " + std::string(status.css);
      }
    }
  }
  const std::string x = Coordinate(box.x), y = Coordinate(box.y);
  const std::string width = Coordinate(box.width), height = Coordinate(box.height);
  if (rect_class.empty()) {
    svg.Empty("rect", {{"x", x}, {"y", y}, {"width", width}, {"height", height}});
  } else {
    svg.Empty("rect",
              {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"class", rect_class}});
  }
  const bool banded = entry.level != Level::kModule;
  const bool fits = box.width >= 4 * kCharacterWidth &&
                    box.height >= (banded ? kInsets.header + 2 * kInsets.padding : kLabelSize + 4);
  if (fits) {
    const auto characters = static_cast<std::size_t>((box.width - 6) / kCharacterWidth);
    std::string label(LastPart(entry.path));
    if (entry.mark > 0) label = "\u26a0 " + label;  // a warning sign: something inside stands out
    svg.Element("text", {{"x", Coordinate(box.x + 3)}, {"y", Coordinate(box.y + kLabelSize)}},
                Shortened(label, characters));
  }
  svg.Close("a");
}

std::string MapBuilder::Svg() const {
  const Box bounds{0, 0, kMapWidth, kMapHeight};
  const std::vector<Box> boxes = LayoutTreemap(nodes_, bounds, kInsets);
  const std::vector<bool> drawn = Drawn(boxes);
  Markup svg;
  OpenDrawing(svg, {.css = "map",
                    .id = "map",
                    .width = kMapWidth,
                    .height = kMapHeight,
                    .title = "Map of the estate: each box's area is its lines",
                    .description = "Groups hold projects, projects hold modules; blue boxes are "
                                   "Visual Basic, orange C and C++, grey orphans. Each box links "
                                   "to its row in the tables below.",
                    .image = false});
  svg.Empty(
      "rect",
      {{"class", "ground"}, {"width", Coordinate(kMapWidth)}, {"height", Coordinate(kMapHeight)}});
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (drawn[i]) DrawBox(svg, i, boxes[i]);
  }
  if (std::none_of(drawn.begin(), drawn.end(), [](bool d) { return d; })) {
    svg.Element("text", {{"class", "empty"}, {"x", "20"}, {"y", "40"}},
                "No lines were counted: the map is empty.");
  }
  return svg.Close("svg").Take();
}

std::string MapBuilder::Notes() const {
  Markup html;
  if (noted_.empty()) return {};
  html.Open("p", {{"class", "notes"}});
  html.Text(Thousands(static_cast<std::int64_t>(noted_.size())) +
            (noted_.size() == 1 ? " entry has" : " entries have") +
            " no lines on the map, being missing, failed, skipped or unresolved: ");
  for (std::size_t k = 0; k < noted_.size() && k < kMapNotes; ++k) {
    const MapEntry& entry = entries_[noted_[k]];
    const StatusStyle& status = StyleOf(entry.status);
    html.Element(
        "a",
        {{"class", "chip " + std::string(status.css)},
         {"href", "#" + entry.anchor},
         {"title", entry.path}},
        std::string(LastPart(entry.path)) + " (" + std::string(StatusName(entry.status)) + ")");
    html.Text(" ");
  }
  if (noted_.size() > kMapNotes) {
    html.Text("and " + Thousands(static_cast<std::int64_t>(noted_.size() - kMapNotes)) +
              " more: filter the tables by their status to list them all.");
  }
  return html.Close("p").Take();
}

}  // namespace

std::string EstateMap(const Inventory& inventory) {
  MapBuilder builder(inventory);
  builder.Build();
  Markup html;
  html.Trusted(builder.Svg());
  html.Open("ul", {{"class", "legend"}});
  for (const ModeStyle* style :
       {&StyleOf(Mode::kVisualBasic), &StyleOf(Mode::kC), &OrphanStyle()}) {
    LegendEntry(html, style->css, style->label);
  }
  LegendEntry(html, "marked", "\u26a0 holds something missing, failed, skipped or unresolved");
  html.Close("ul");
  html.Trusted(builder.Notes());
  return html.Take();
}

}  // namespace quorvik
