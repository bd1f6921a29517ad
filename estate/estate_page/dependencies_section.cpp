/*
 * Builds the section of the estate's page on components, declared DLL functions, controls and
 * dependencies between projects, with its figures, tables, drawing and style rules.
 * DependencyTables makes the four tables, and WriteDependencies takes them back by position and
 * sets them among headings, figures and the drawing. Both summarize the same inventory for
 * themselves, so they must be given the same one. The numbering of dependency rows is shared by
 * the table and by the anchors passed to the drawing, through ForEachDependency. DependenciesCss
 * supplies the colours for the classes and row states used here.
 */
#include "estate/estate_page/dependencies_section.h"

#include <algorithm>
#include <map>
#include <set>

#include "estate/data/dependencies.h"
#include "estate/estate_page/dependency_drawing.h"
#include "estate/html/labels.h"
#include "estate/html/styles.h"
#include "support/text.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

// The most components that forms use without their project listing them,
// named under the components' table.
constexpr std::size_t kUnlistedNamed = 60;
// The projects a component's row names before it says how many more.
constexpr std::size_t kProjectsNamed = 3;

// The separator goes before a text only when something already stands in the result, so an empty
// list gives an empty string and one text comes back as it is.
std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (const std::string& text : texts)
    joined += (joined.empty() ? "" : std::string(separator)) + text;
  return joined;
}

// "App.vbp, Lib.vbp, Tools.vbp and 12 more".
std::string SomeProjects(const std::vector<std::string>& projects) {
  std::vector<std::string> names;
  // Up to three names, in the order given. Fifteen projects give three names and "and 12 more";
  // exactly three give the names alone.
  for (std::size_t i = 0; i < projects.size() && i < kProjectsNamed; ++i) {
    names.emplace_back(LastPart(projects[i]));
  }
  std::string text = Joined(names, ", ");
  if (projects.size() > kProjectsNamed) {
    text +=
        " and " + Thousands(static_cast<std::int64_t>(projects.size() - kProjectsNamed)) + " more";
  }
  return text;
}

// A component a form uses that its project does not list.
struct Unlisted {
  // An index, not a pointer, because the project's anchor is made from it. The component pointer
  // leads into the inventory, which must outlive this.
  std::size_t project;
  const InventoryComponent* component;
};

// One entry for each project and component, so a component that two projects fail to list appears
// twice. The figure, the table's last column and the chips all rest on this list.
std::vector<Unlisted> UnlistedComponents(const Inventory& inventory) {
  std::vector<Unlisted> unlisted;
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    for (const InventoryComponent& component : inventory.projects[p].components) {
      if (!component.in_project) unlisted.push_back({p, &component});
    }
  }
  return unlisted;
}

PageTable ComponentsTable(const Inventory& inventory, const EstateDependencies& summary) {
  PageTable table("components", "Components, by the number of projects using them",
                  {{"Component", CellKind::kText},
                   {"File", CellKind::kText},
                   {"Version", CellKind::kText},
                   {"Used by", CellKind::kText},
                   {"Projects", CellKind::kNumber},
                   {"Not listed by", CellKind::kNumber}},
                  {"s-", "listed"});
  std::map<std::string, std::int64_t> not_listed;  // by the upper-case class id
  for (const Unlisted& use : UnlistedComponents(inventory)) {
    // Class ids are compared in upper case, here and at the lookup below, so that two spellings of
    // one id add up together.
    ++not_listed[ToUpperAscii(use.component->guid)];
  }
  std::vector<const ComponentUse*> order;
  for (const ComponentUse& use : summary.components) order.push_back(&use);
  // Most projects first. The sort is stable, so components with equally many keep the order of the
  // summary; it moves pointers, leaving the summary as it was.
  std::stable_sort(order.begin(), order.end(), [](const ComponentUse* a, const ComponentUse* b) {
    return a->projects.size() > b->projects.size();
  });
  for (std::size_t i = 0; i < order.size(); ++i) {
    const ComponentUse& use = *order[i];
    // An id that was never noted comes back as 0, which makes the row a listed one. A single
    // project that does not list the component is enough to mark the row unlisted, however many
    // others do.
    const std::int64_t unlisted = not_listed[ToUpperAscii(use.guid)];
    table.Add({"dc" + std::to_string(i),
               unlisted > 0 ? "unlisted" : "listed",
               {TextCell(use.guid), TextCell(Joined(use.files, ", ")),
                TextCell(Joined(use.versions, ", ")), TextCell(SomeProjects(use.projects)),
                CountCell(static_cast<std::int64_t>(use.projects.size())), CountCell(unlisted)}});
  }
  return table;
}

// A function of a DLL, as the code declares it.
struct Function {
  // Declares, aliases and modules are gathered once for each module file, but projects from every
  // project that holds the module. A file with one declare shared by two projects gives 1 declare,
  // 1 module and 2 projects.
  std::string lib;
  std::string name;
  std::vector<std::string> aliases;
  std::int64_t declares = 0;
  std::set<std::string> modules;
  std::set<std::string> projects;
};

// Each module file once, as the summary counts declares.
std::vector<Function> Functions(const Inventory& inventory) {
  // Keyed by DLL and name exactly as declared, so spellings that differ in case make separate
  // rows.
  std::map<std::pair<std::string, std::string>, Function> functions;
  std::set<std::string> seen;
  for (const InventoryProject& project : inventory.projects) {
    for (const InventoryModule& module : project.modules) {
      // True the first time this file turns up in any project. It is asked for once for each
      // module, before the loop over its declares, so that all the declares of a file share the
      // answer.
      const bool first = seen.insert(module.file).second;
      for (const DeclaredFunction& declared : module.declares) {
        Function& function = functions[{declared.lib, declared.name}];
        function.lib = declared.lib;
        function.name = declared.name;
        // Stands before the test of first, since a shared module must still count for each project
        // that holds it. Modules held under no project file add no project.
        if (!project.file.empty()) function.projects.insert(project.file);
        if (!first) continue;
        ++function.declares;
        function.modules.insert(module.file);
        // Each alias is kept once, in the order met; a declare without an alias adds nothing.
        if (declared.alias && std::find(function.aliases.begin(), function.aliases.end(),
                                        *declared.alias) == function.aliases.end()) {
          function.aliases.push_back(*declared.alias);
        }
      }
    }
  }
  // The sums must be taken before the functions are moved out of the map below, as a moved-from
  // function no longer has a dependable DLL name.
  std::map<std::string, std::int64_t> per_lib;
  for (const auto& [key, function] : functions) per_lib[function.lib] += function.declares;
  std::vector<Function> list;
  for (auto& [key, function] : functions) list.push_back(std::move(function));
  // Sorts by the DLL's total, not the function's own. The list comes from the map ordered by DLL
  // and then name, and the stable sort keeps that order among equals, so the functions of one DLL
  // stay together even when another DLL has the same total.
  std::stable_sort(list.begin(), list.end(), [&](const Function& a, const Function& b) {
    return per_lib[a.lib] > per_lib[b.lib];
  });
  return list;
}

PageTable FunctionsTable(const Inventory& inventory) {
  PageTable table("functions", "The functions of DLLs the code declares, the busiest DLLs first",
                  {{"DLL", CellKind::kText},
                   {"Function", CellKind::kText},
                   {"Alias", CellKind::kText},
                   {"Declares", CellKind::kNumber},
                   {"Modules", CellKind::kNumber},
                   {"Projects", CellKind::kNumber}});
  const std::vector<Function> functions = Functions(inventory);
  for (std::size_t i = 0; i < functions.size(); ++i) {
    const Function& f = functions[i];
    // Every row has the same state, as there is nothing here to tell apart by colour. The id is
    // the row's place in the sorted list.
    table.Add({"dl" + std::to_string(i),
               "counted",
               {TextCell(f.lib), TextCell(f.name), TextCell(Joined(f.aliases, ", ")),
                CountCell(f.declares), CountCell(static_cast<std::int64_t>(f.modules.size())),
                CountCell(static_cast<std::int64_t>(f.projects.size()))}});
  }
  return table;
}

PageTable ControlsTable(const EstateDependencies& summary) {
  PageTable table(
      "controls", "Classes of control, by their uses",
      {{"Class", CellKind::kText}, {"Uses", CellKind::kNumber}, {"Modules", CellKind::kNumber}});
  std::vector<const ControlUse*> order;
  for (const ControlUse& use : summary.controls) order.push_back(&use);
  // Busiest classes first, with equals left in the summary's order.
  std::stable_sort(order.begin(), order.end(),
                   [](const ControlUse* a, const ControlUse* b) { return a->uses > b->uses; });
  for (std::size_t i = 0; i < order.size(); ++i) {
    table.Add({"dk" + std::to_string(i),
               "counted",
               {TextCell(order[i]->control_class), CountCell(order[i]->uses),
                CountCell(order[i]->modules)}});
  }
  return table;
}

// Each dependency's row, and the first row that names each project file
// outside the run.
template <class Each>
void ForEachDependency(const Inventory& inventory, Each each) {
  // Holds one list for each project, running parallel to its depends_on. A target is the index of
  // a project in the inventory, and a negative one means none was found.
  const std::vector<std::vector<int>> targets = DependencyTargets(inventory);
  std::size_t row = 0;
  for (std::size_t p = 0; p < inventory.projects.size(); ++p) {
    for (std::size_t d = 0; d < inventory.projects[p].depends_on.size(); ++d) {
      // The row number runs on across projects: with two dependencies in the first project and one
      // in the second, the rows are 0, 1 and 2. The table and OutsideRows both take their "dd" ids
      // from it, so neither may skip or reorder rows by itself.
      each(row++, p, inventory.projects[p].depends_on[d], targets[p][d]);
    }
  }
}

PageTable DependenciesTable(const Inventory& inventory) {
  PageTable table("dependencies", "Every project file a project depends on",
                  {{"Project", CellKind::kPath},
                   {"Depends on", CellKind::kPath},
                   {"Found in", CellKind::kText},
                   {"Where", CellKind::kText}},
                  {"s-", "inside"});
  ForEachDependency(inventory, [&](std::size_t row, std::size_t p,
                                   const InventoryDependency& dependency, int target) {
    const InventoryProject& project = inventory.projects[p];
    // Both conditions are needed: the target becomes a project's anchor below, and a negative one
    // cast to an unsigned index would name a row that does not exist.
    const bool inside = !dependency.outside && target >= 0;
    table.Add(
        {"dd" + std::to_string(row),
         inside ? "inside" : "outside",
         {TextCell(project.file, ProjectAnchor(p)),
          inside ? TextCell(dependency.project, ProjectAnchor(static_cast<std::size_t>(target)))
                 : TextCell(dependency.project),
          TextCell(ViaText(dependency.via, ", ")),
          TextCell(inside ? "in the run" : "outside the run")}});
  });
  return table;
}

// Maps each project file outside the run to the row of DependenciesTable that names it first, so
// something that stands for the file can lead there.
OutsideAnchors OutsideRows(const Inventory& inventory) {
  OutsideAnchors anchors;
  std::set<std::string> seen;
  ForEachDependency(inventory,
                    [&](std::size_t row, std::size_t, const InventoryDependency& d, int target) {
                      // The exact opposite of the test for inside in DependenciesTable; the two
                      // must change together, or files shown as outside would lack an anchor.
                      if (!d.outside && target >= 0) return;
                      const std::string key = ProjectFileKey(d.project);
                      // Files are compared by ProjectFileKey, not by the path as written. Later
                      // rows naming the same file are passed over, so a file named in rows 2 and 5
                      // leads to "dd2".
                      if (seen.insert(key).second)
                        anchors.emplace_back(key, "dd" + std::to_string(row));
                    });
  return anchors;
}

struct Fact {
  std::string_view key;  // data-dependency, for whoever reads the page by machine
  std::string_view label;
  std::int64_t value;
  bool alert;
};

std::vector<Fact> FactsOf(const Inventory& inventory, const EstateDependencies& summary) {
  std::int64_t declares = 0, uses = 0, edges = 0, outside = 0;
  // The summary keeps declares by DLL and controls by class, so the totals are added up here.
  for (const LibraryUse& use : summary.libraries) declares += use.declares;
  for (const ControlUse& use : summary.controls) uses += use.uses;
  for (const InventoryProject& project : inventory.projects) {
    for (const InventoryDependency& dependency : project.depends_on) {
      ++edges;
      outside += dependency.outside;
    }
  }
  const auto size = [](const auto& list) { return static_cast<std::int64_t>(list.size()); };
  // Only the unlisted components and the cycles are marked for alert, being the two figures that
  // point to trouble; the others merely measure.
  return {{"components", "Components", size(summary.components), false},
          {"unlisted", "Used by forms, not listed", size(UnlistedComponents(inventory)), true},
          {"libraries", "Declared DLLs", size(summary.libraries), false},
          {"declares", "Declare statements", declares, false},
          {"controls", "Classes of control", size(summary.controls), false},
          {"control-uses", "Controls", uses, false},
          {"dependencies", "Dependencies", edges, false},
          {"outside", "Outside the run", outside, false},
          {"cycles", "Cycles", size(summary.cycles), true}};
}

void WriteFacts(Markup& page, const std::vector<Fact>& facts) {
  page.Open("dl", {{"class", "figures"}});
  for (const Fact& fact : facts) {
    // A figure marked for alert still looks plain at zero, so an estate without cycles shows no
    // warning.
    const bool alert = fact.alert && fact.value > 0;
    page.Open("div", {{"class", alert ? "figure alert" : "figure"}, {"data-dependency", fact.key}});
    page.Element("dt", {}, fact.label).Element("dd", {}, Thousands(fact.value));
    page.Close("div");
  }
  page.Close("dl");
}

// A table of the section: its heading and help, and the table whole for a
// reader without script.
void WriteSubTable(Markup& page, const PageTable& table, std::string_view heading,
                   std::string_view help) {
  // The heading's id and the data-table attribute both come from the table's id, which therefore
  // has to be unique on the page.
  page.Element("h3", {{"id", table.id() + "-heading"}}, heading);
  page.Element("p", {{"class", "help"}}, help);
  page.Open("div", {{"class", "table-view"}, {"data-table", table.id()}});
  // The full table sits inside noscript, so a browser that runs scripts does not show it, and the
  // enclosing div is left for the script to fill.
  page.Open("noscript").Trusted(table.Html()).Close("noscript");
  page.Close("div");
}

void WriteUnlisted(Markup& page, const Inventory& inventory) {
  const std::vector<Unlisted> unlisted = UnlistedComponents(inventory);
  // With nothing unlisted, no paragraph is opened at all, so the page has no sentence without an
  // end.
  if (unlisted.empty()) return;
  page.Open("p", {{"class", "notes unlisted"}});
  page.Text("Used by forms but not listed by their project, which then does not build: ");
  // Each chip names one component in one project and leads to that project's row. The class id and
  // the full project path go in the title, leaving the visible text short.
  for (std::size_t i = 0; i < unlisted.size() && i < kUnlistedNamed; ++i) {
    const InventoryProject& project = inventory.projects[unlisted[i].project];
    const InventoryComponent& component = *unlisted[i].component;
    page.Element("a",
                 {{"class", "chip s-unlisted"},
                  {"href", "#" + ProjectAnchor(unlisted[i].project)},
                  {"title", AsUtf8(project.file) + ": " + component.guid}},
                 component.file + " in " + std::string(LastPart(AsUtf8(project.file))));
    page.Text(" ");
  }
  // With 75 unlisted, 60 chips are written and the paragraph ends "and 15 more."; with exactly 60
  // nothing is added.
  if (unlisted.size() > kUnlistedNamed) {
    page.Text("and " + Thousands(static_cast<std::int64_t>(unlisted.size() - kUnlistedNamed)) +
              " more.");
  }
  page.Close("p");
}

}  // namespace

std::vector<PageTable> DependencyTables(const Inventory& inventory) {
  const EstateDependencies summary = SummarizeDependencies(inventory);
  // WriteDependencies picks the tables by their place in this list, so a new table or another
  // order needs a change there too.
  return {ComponentsTable(inventory, summary), FunctionsTable(inventory), ControlsTable(summary),
          DependenciesTable(inventory)};
}

// Needs at least the four tables of DependencyTables, in that order and from this same inventory;
// the span's length is not checked.
void WriteDependencies(Markup& page, const Inventory& inventory,
                       std::span<const PageTable> tables) {
  const EstateDependencies summary = SummarizeDependencies(inventory);
  OpenSection(page, "depends", "What the estate depends on");
  page.Element("p", {{"class", "help"}},
               "What the projects and their modules use beside their own code: the components "
               "(.ocx) their forms hold, the functions of DLLs their code declares, the controls "
               "on their forms, and the project files each depends on.");
  WriteFacts(page, FactsOf(inventory, summary));
  page.Element("h3", {{"id", "dependency-drawing-heading"}}, "Which projects depend on which");
  // The anchors name rows of the dependencies table written further down. They hold because both
  // number the dependencies of one inventory in the same way.
  page.Trusted(DependencyDrawing(inventory, OutsideRows(inventory)));
  constexpr std::string_view kHelp =
      "Sort by any column from its heading; the filter keeps the rows whose text holds what you "
      "type.";
  WriteSubTable(page, tables[0], "Components", kHelp);
  // Written straight after the components' table, whose last column only counts what this
  // paragraph names.
  WriteUnlisted(page, inventory);
  WriteSubTable(page, tables[1], "Declared DLLs and their functions", kHelp);
  WriteSubTable(page, tables[2], "Controls", kHelp);
  WriteSubTable(page, tables[3], "Dependencies", kHelp);
  page.Close("section").Trusted("\n");
}

std::string DependenciesCss() {
  // Cycles and unlisted components borrow the colours of a missing file, and whatever lies outside
  // the run those of a skipped one, so the section follows any change to the status styles.
  const StatusStyle& missing = StyleOf(EntryStatus::kMissing);
  const StatusStyle& skipped = StyleOf(EntryStatus::kSkipped);
  std::string css;
  css += CssRule("svg.dependencies",
                 "display:block;width:100%;height:auto;font-family:\"DejaVu "
                 "Sans\",Verdana,sans-serif");
  // The labels let the pointer through, so it acts on the box under the text.
  css += CssRule(".dependencies text", "font-size:11px;pointer-events:none");
  css += CssRule(".dependencies .node rect", "stroke:var(--ground);stroke-width:1");
  css +=
      CssRule(".dependencies .k-vb rect", "fill:" + Css(StyleOf(Mode::kVisualBasic).project.fill));
  css +=
      CssRule(".dependencies .k-vb text", "fill:" + Css(StyleOf(Mode::kVisualBasic).project.text));
  css += CssRule(".dependencies .k-c rect", "fill:" + Css(StyleOf(Mode::kC).project.fill));
  css += CssRule(".dependencies .k-c text", "fill:" + Css(StyleOf(Mode::kC).project.text));
  // As specific as the rules for the kinds of project above, so its place after them decides: a
  // node with both classes takes the outside look. The cycle rule below likewise overrides the
  // plain stroke of a node by coming later.
  css += CssRule(".dependencies .outside rect", "fill:" + Css(skipped.row.fill) + ";stroke:" +
                                                    Css(skipped.mark) + ";stroke-dasharray:4 3");
  css += CssRule(".dependencies .outside text", "fill:" + Css(skipped.row.text));
  css +=
      CssRule(".dependencies .in-cycle rect", "stroke:" + Css(missing.mark) + ";stroke-width:2.4");
  // The added element in the selector makes this outrank the node rules, so a cycle's box changes
  // its stroke too when pointed at or focused.
  css += CssRule(".dependencies a:hover rect,.dependencies a:focus rect",
                 "stroke:var(--text);stroke-width:2.4");
  css += CssRule(".dependencies .edge .line", "fill:none;stroke:#6b7580;stroke-width:1.2");
  css += CssRule(".dependencies .edge .head", "fill:#6b7580");
  // The extra class outranks the plain edge rule. Dashes mark a cycle's line as well as its
  // colour, so it can be told without seeing the hue.
  css += CssRule(".dependencies .edge.cycle .line",
                 "stroke:" + Css(missing.mark) + ";stroke-dasharray:5 3");
  css += CssRule(".dependencies .edge.cycle .head", "fill:" + Css(missing.mark));
  css += CssRule(".swatch.outside",
                 "background:" + Css(skipped.row.fill) + ";border:1px dashed " + Css(skipped.mark));
  css +=
      CssRule(".swatch.in-cycle", "background:var(--ground);border:2px solid " + Css(missing.mark));
  // Only the states that stand out get a row colour; "listed" and "inside", named as the plain
  // states of their tables, have no rule here.
  css += CssRule("tr.s-unlisted,tr.s-outside", "background:" + Css(skipped.row.fill));
  css += CssRule(".chip.s-unlisted", "background:" + Css(missing.row.fill) +
                                         ";color:" + Css(missing.row.text) +
                                         ";border-color:" + Css(missing.mark));
  return css;
}

}  // namespace quorvik
