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
#include "estate/html/text_width.h"
#include "support/enum_names.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

constexpr TreemapInsets kInsets{15, 2};
constexpr double kLabelSize = 11;       // the names in bands and boxes, in map units
constexpr double kLabelInset = 3;       // between a name and the sides of its box
constexpr std::size_t kLeastShown = 3;  // characters of a cut name: fewer tell nothing

enum class Level { kGroup, kProject, kModule };

// The characters of UTF-8 text.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
  return count;
}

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
  std::string Svg();
  // The line under the map on what it leaves unlabelled or undrawn.
  std::string Unlabelled() const;
  // What the colours and marks of the boxes drawn mean.
  std::string Legend() const;
  std::string Notes() const;

 private:
  int Add(int parent, MapEntry entry, double weight = 0);
  void AddProject(std::size_t index, std::size_t& module_number,
                  const std::vector<int>& group_nodes);
  void Roll();
  void FoldTop();
  std::vector<bool> Drawn(const std::vector<Box>& boxes) const;
  std::string ShownName(std::size_t node, const Box& box, std::string_view label) const;
  void DrawBox(Markup& svg, std::size_t node, const Box& box, std::string_view name) const;
  std::string Title(const MapEntry& entry) const;

  const Inventory& inventory_;
  std::vector<TreemapNode> nodes_;
  std::vector<MapEntry> entries_;
  // Entries that stand out, in the inventory's order, for the notes.
  std::vector<std::size_t> noted_;
  std::size_t unlabelled_ = 0;            // boxes drawn with no room for their names
  std::size_t undrawn_ = 0;               // entries with lines but no box of their own
  std::vector<const ModeStyle*> styles_;  // of the boxes drawn, each once
  bool marked_ = false;                   // a box drawn is marked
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
  FoldTop();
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

// Thousands of projects in no list would each take a sliver of the top of
// the map, and most would not be drawn, leaving its ground bare: past the
// kMapTopBoxes largest, the entries at the top share one box, which holds
// them as a group holds its projects. The share goes first, so that it
// comes before its members as a parent must.
void MapBuilder::FoldTop() {
  std::vector<std::size_t> top;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].parent < 0) top.push_back(i);
  }
  if (top.size() <= kMapTopBoxes) return;
  std::stable_sort(top.begin(), top.end(), [&](std::size_t a, std::size_t b) {
    return entries_[a].lines > entries_[b].lines;
  });
  for (TreemapNode& node : nodes_) node.parent += node.parent >= 0;
  for (std::size_t& noted : noted_) ++noted;
  const std::size_t folded = top.size() - kMapTopBoxes;
  MapEntry share{Level::kGroup, &StyleOf(Mode::kC),
                 Thousands(static_cast<std::int64_t>(folded)) + " smaller entries", "projects",
                 "projects and lists too small to stand at the top of the map"};
  std::size_t visual_basic = 0;
  for (std::size_t k = kMapTopBoxes; k < top.size(); ++k) {
    const MapEntry& entry = entries_[top[k]];
    nodes_[top[k]].parent = 0;  // the share, once it is put first
    visual_basic += entry.style == &StyleOf(Mode::kVisualBasic);
    share.lines += entry.lines;
    share.modules += entry.modules;
    share.not_counted += entry.not_counted;
    share.mark = std::max(share.mark, entry.mark);
  }
  if (2 * visual_basic > folded) share.style = &StyleOf(Mode::kVisualBasic);
  nodes_.insert(nodes_.begin(), TreemapNode{-1, 0});
  entries_.insert(entries_.begin(), std::move(share));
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
    if (count == kMapBoxes) break;
    if (boxes[i].width < 1 || boxes[i].height < 1) continue;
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

// The name a box has room for: its label whole, or cut with at least a
// few of its characters left; none when it has not that room.
std::string MapBuilder::ShownName(std::size_t node, const Box& box, std::string_view label) const {
  if (label.empty() || box.height < kLabelSize + 4) return {};
  const MapEntry& entry = entries_[node];
  // A warning sign: something inside stands out.
  const std::string sign = entry.mark > 0 ? "\u26a0 " : "";
  const FontWeight weight = entry.level == Level::kModule ? FontWeight::kNormal : FontWeight::kBold;
  const double room =
      box.width - 2 * kLabelInset - (sign.empty() ? 0 : TextWidth(sign, kLabelSize, weight));
  const std::string shown = FitLabel(label, room, kLabelSize, weight);
  if (shown.empty() || (shown != label && Characters(shown) < kLeastShown + 1)) return {};
  return sign + shown;
}

// A cut name that boxes of two files would show tells neither apart: it
// is left out, and the box named on hover only.
void DropAmbiguous(std::vector<std::string>& names, std::span<const std::string_view> paths) {
  std::unordered_map<std::string_view, std::pair<std::string_view, bool>> shown_by;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (names[k].empty()) continue;
    const auto [at, fresh] = shown_by.try_emplace(names[k], paths[k], false);
    if (!fresh && at->second.first != paths[k]) at->second.second = true;
  }
  std::vector<bool> ambiguous(names.size(), false);
  for (std::size_t k = 0; k < names.size(); ++k) {
    ambiguous[k] = !names[k].empty() && shown_by.at(names[k]).second;
  }
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (ambiguous[k]) names[k].clear();
  }
}

void MapBuilder::DrawBox(Markup& svg, std::size_t node, const Box& box,
                         std::string_view name) const {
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
  if (!name.empty()) {
    svg.Element("text",
                {{"x", Coordinate(box.x + kLabelInset)}, {"y", Coordinate(box.y + kLabelSize)}},
                name);
  }
  svg.Close("a");
}

std::string MapBuilder::Svg() {
  const Box bounds{0, 0, kMapWidth, kMapHeight};
  const std::vector<Box> boxes = LayoutTreemap(nodes_, bounds, kInsets);
  const std::vector<bool> drawn = Drawn(boxes);
  // A box whose children are drawn over the whole of it, band and all,
  // would hide its name: it has none.
  std::vector<bool> covered(boxes.size(), false);
  std::vector<std::size_t> shown;
  std::vector<std::string_view> paths;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!drawn[i]) {
      undrawn_ += entries_[i].lines > 0;
      continue;
    }
    shown.push_back(i);
    paths.push_back(entries_[i].path);
    marked_ = marked_ || entries_[i].mark > 0;
    if (std::find(styles_.begin(), styles_.end(), entries_[i].style) == styles_.end()) {
      styles_.push_back(entries_[i].style);
    }
    const int parent = nodes_[i].parent;
    if (parent < 0 || covered[parent]) continue;
    const Box room = ChildRoom(boxes[parent], kInsets);
    covered[parent] = room.width == boxes[parent].width && room.height == boxes[parent].height;
  }
  // Names that tell each box from the others: Project1.vbp in two folders
  // is Basic/Project1.vbp and Chat/Project1.vbp.
  const std::vector<std::string> labels = UniqueLabels(paths);
  std::vector<std::string> names(shown.size());
  for (std::size_t k = 0; k < shown.size(); ++k) {
    if (!covered[shown[k]]) names[k] = ShownName(shown[k], boxes[shown[k]], labels[k]);
  }
  DropAmbiguous(names, paths);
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
  for (std::size_t k = 0; k < shown.size(); ++k) {
    DrawBox(svg, shown[k], boxes[shown[k]], names[k]);
    unlabelled_ += names[k].empty();
  }
  if (shown.empty()) {
    svg.Element("text", {{"class", "empty"}, {"x", "20"}, {"y", "40"}},
                "No lines were counted: the map is empty.");
  }
  return svg.Close("svg").Take();
}

std::string MapBuilder::Unlabelled() const {
  std::string text;
  if (unlabelled_ > 0) {
    text = "Boxes too small for a label: " + Thousands(static_cast<std::int64_t>(unlabelled_)) +
           "; hover for their names.";
  }
  if (undrawn_ > 0) {
    text += std::string(text.empty() ? "" : " ") +
            "Too small for a box of their own: " + Thousands(static_cast<std::int64_t>(undrawn_)) +
            ", each part of the box that holds it.";
  }
  if (text.empty()) return {};
  Markup html;
  html.Element("p", {{"class", "map-note"}}, text);
  return html.Take();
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

std::string MapBuilder::Legend() const {
  Markup html;
  html.Open("ul", {{"class", "legend"}});
  for (const ModeStyle* style :
       {&StyleOf(Mode::kVisualBasic), &StyleOf(Mode::kC), &OrphanStyle()}) {
    if (std::find(styles_.begin(), styles_.end(), style) == styles_.end()) continue;
    LegendEntry(html, style->css, style->label);
  }
  if (marked_) {
    LegendEntry(html, "marked", "\u26a0 holds something missing, failed, skipped or unresolved");
  }
  return html.Close("ul").Take();
}

}  // namespace

std::string EstateMap(const Inventory& inventory) {
  MapBuilder builder(inventory);
  builder.Build();
  Markup html;
  html.Trusted(builder.Svg());
  html.Trusted(builder.Unlabelled());
  html.Trusted(builder.Legend());
  html.Trusted(builder.Notes());
  return html.Take();
}

}  // namespace quorvik
