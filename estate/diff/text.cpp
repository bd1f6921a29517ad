// The diff as a table a person reads at a glance: what changed by project,
// the largest change first, then the estate's totals.
#include <algorithm>

#include "estate/diff/file_text.h"
#include "estate/diff/order.h"
#include "estate/diff/report.h"
#include "estate/diff/uses.h"

namespace quorvik {
namespace {

// The estate's table takes 15 + 6 * 14 = 99 columns while no number outgrows its cell, so it fits
// this rule.
const std::string kRule(100, '-');
// Room for the longest of the count heads, Modified, with one column to spare.
constexpr std::size_t kCountWidth = 9;
constexpr std::size_t kUniqueWidth = 14;

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += '\n';
}

// Returns a view, not a copy; the callers use it up in the statement that builds the line, while
// the container still lives.
std::string_view NameOfContainer(const ContainerDiff& container, std::string_view none) {
  return container.File().empty() ? none : std::string_view(container.File());
}

// The notes after a project's or group's name.
std::string ContainerNotes(const ContainerDiff& container) {
  // The notes are independent and add up in this order, so an added project that also has a new
  // group can carry both.
  std::string notes;
  if (container.change == ContainerChange::kAdded) notes += " (added)";
  if (container.change == ContainerChange::kRemoved) notes += " (removed)";
  // A status is compared only when both sides have one. A project counted before and missing now
  // gets "(now missing, was counted)".
  if (container.old_status && container.new_status &&
      container.old_status != container.new_status) {
    notes += " (now " + std::string(StatusName(*container.new_status)) + ", was " +
             std::string(StatusName(*container.old_status)) + ")";
  }
  if (container.group_changed) {
    notes += container.new_group.empty() ? " (no longer in a group)"
                                         : " (now in " + container.new_group + ")";
  }
  return notes;
}

// The cells must keep the order and widths of TableHead: five counts, the old and new totals, the
// signed change, then two spaces and the name with its notes.
std::string ContainerRow(const ContainerDiff& container, std::string_view name) {
  const ChangeCounts& counts = container.modules;
  std::string row;
  for (std::int64_t count :
       {counts.same, counts.modified, counts.added, counts.removed, counts.renamed}) {
    row += Padded(std::to_string(count), kCountWidth);
  }
  row += Padded(std::to_string(container.old_totals.total()), kLinesWidth);
  row += Padded(std::to_string(container.new_totals.total()), kLinesWidth);
  row += Padded(Signed(container.delta.total()), kLinesWidth);
  return row + "  " + std::string(name) + ContainerNotes(container);
}

// A side that is absent or has no counts gives an empty cell rather than 0, so that it does not
// read as a file with no lines.
std::string TotalOf(const std::optional<ModuleSide>& side) {
  return side && side->has_counts ? std::to_string(side->counts.total()) : "";
}

// The side must be there, as it is read unchecked; ModuleText asks only after it has looked at
// both sides.
std::string WhereTo(const std::optional<ModuleSide>& side) {
  return side->project.empty() ? "the modules named alone" : side->project;
}

// What a module row says of the module after its status word, as seen
// from the project it is listed under.
std::string ModuleText(const ModuleDiff& module, bool listed_under_new) {
  std::string text;
  // listed_under_new has to match a side the module really has, since that side is read without a
  // test.
  const ModuleSide& shown = listed_under_new ? *module.new_side : *module.old_side;
  if (module.change == ModuleChange::kRenamed) {
    // A rename names both files whichever side the module is listed under, so both sides must be
    // present.
    text = module.old_side->file + " -> " + module.new_side->file;
  } else {
    text = shown.file;
  }
  // A move to or from the orphans says so in its membership note.
  const bool between_projects =
      module.crossed && !module.old_side->orphan && !module.new_side->orphan;
  // The note names the other end of the move. For a module that went from A to B, the row under B
  // says "(from A)" and the row under A says "(to B)".
  if (between_projects) {
    text += listed_under_new ? " (from " + WhereTo(module.old_side) + ")"
                             : " (to " + WhereTo(module.new_side) + ")";
  }
  for (std::string_view name : MembershipNames(module.membership)) {
    // The position of the name in kMembershipNames picks the words for it, so the two arrays must
    // stay in the same order and every name MembershipNames returns must be in the first.
    const auto at = std::find(kMembershipNames.begin(), kMembershipNames.end(), name);
    text += " (" + std::string(kMembershipWords[at - kMembershipNames.begin()]) + ")";
  }
  return text;
}

std::string ModuleRow(const ModuleDiff& module, bool listed_under_new) {
  // A single module has no counts by status, so 45 blanks fill the five count columns and its
  // totals fall under those of its project.
  std::string row(5 * kCountWidth, ' ');
  row += Padded(TotalOf(module.old_side), kLinesWidth);
  row += Padded(TotalOf(module.new_side), kLinesWidth);
  row += Padded(Signed(module.delta.total()), kLinesWidth);
  std::string status(ChangeName(module.change));
  // resize pads a short status to 10 characters so that the file names line up; a longer word
  // would be cut. The four spaces before it set a module two columns further in than its project's
  // name.
  status.resize(10, ' ');
  return row + "    " + status + ModuleText(module, listed_under_new);
}

// Each entry holds an index into diff.modules, so the container must come from this same diff. The
// entry's side decides which file and which direction of a move the row shows.
void AddModuleRows(std::string& text, const InventoryDiff& diff, const ContainerDiff& container) {
  for (const ContainerDiff::Entry& entry : ChangedModulesInOrder(diff, container)) {
    AddLine(text, ModuleRow(diff.modules[entry.module], entry.new_side));
  }
}

std::string TableHead(std::string_view last) {
  std::string head;
  for (std::string_view name : {"Same", "Modified", "Added", "Removed", "Renamed"}) {
    head += Padded(std::string(name), kCountWidth);
  }
  for (std::string_view name : {"Old", "New", "Delta"})
    head += Padded(std::string(name), kLinesWidth);
  return head + "  " + std::string(last);
}

// The array is indexed by the numeric value of ContainerChange, while the text has an order of its
// own with the unchanged ones last.
std::string Tally(const std::array<std::int64_t, kContainerChanges.size()>& counts) {
  return std::to_string(counts[static_cast<std::size_t>(ContainerChange::kAdded)]) + " added, " +
         std::to_string(counts[static_cast<std::size_t>(ContainerChange::kRemoved)]) +
         " removed, " +
         std::to_string(counts[static_cast<std::size_t>(ContainerChange::kChanged)]) +
         " changed, " + std::to_string(counts[static_cast<std::size_t>(ContainerChange::kSame)]) +
         " the same";
}

// The distinct files, whatever projects list them: those that changed.
void AddFiles(std::string& text, const InventoryDiff& diff, const DiffSummary& summary) {
  AddLine(text, "Files (each once): " + FileTally(summary.files));
  const std::vector<const FileDiff*> changed = ChangedFilesInOrder(diff);
  // The tally above is written in any case; the rules and the table come only when there is
  // something to put between them. The projects and groups below do the same.
  if (changed.empty()) return;
  AddLine(text, kRule);
  AddLine(text, FileTableHead());
  for (const FileDiff* file : changed) AddLine(text, FileRow(*file));
  AddLine(text, kRule);
}

void AddProjects(std::string& text, const InventoryDiff& diff, const DiffSummary& summary) {
  AddLine(text, "Projects: " + Tally(summary.projects));
  const auto changed = ChangedInOrder(diff.projects);
  if (changed.empty()) return;
  AddLine(text, kRule);
  AddLine(text, TableHead("Project / module"));
  for (const ContainerDiff* project : changed) {
    AddLine(text,
            ContainerRow(*project, NameOfContainer(*project, "(modules named on their own)")));
    // The module rows follow their project's row directly, which is all that ties them to it: they
    // do not repeat its name.
    AddModuleRows(text, diff, *project);
  }
  AddLine(text, kRule);
}

// Groups get their own rows but no module rows, unlike the projects and the orphans.
void AddGroups(std::string& text, const InventoryDiff& diff, const DiffSummary& summary) {
  AddLine(text, "Groups: " + Tally(summary.groups));
  const auto changed = ChangedInOrder(diff.groups);
  if (changed.empty()) return;
  AddLine(text, kRule);
  AddLine(text, TableHead("Group"));
  for (const ContainerDiff* group : changed) AddLine(text, ContainerRow(*group, group->File()));
  AddLine(text, kRule);
}

void AddOrphans(std::string& text, const InventoryDiff& diff) {
  const ContainerDiff& orphans = diff.orphans;
  const ChangeCounts& counts = orphans.modules;
  // Renamed orphans count as changed here: two modified and one renamed give "3 changed". The
  // table's row below keeps the two apart.
  AddLine(text, "Orphans: " + std::to_string(counts.added) + " added, " +
                    std::to_string(counts.removed) + " removed, " +
                    std::to_string(counts.modified + counts.renamed) + " changed, " +
                    std::to_string(counts.same) + " the same");
  // The orphans are one container, not a list, so its own change value decides whether a table
  // follows.
  if (orphans.change == ContainerChange::kSame) return;
  AddLine(text, kRule);
  AddLine(text, TableHead("Orphans / module"));
  AddLine(text, ContainerRow(orphans, "Orphans"));
  AddModuleRows(text, diff, orphans);
  AddLine(text, kRule);
}

// A line of what a project or module uses: its change, then the entry.
void AddUseLine(std::string& text, std::string_view indent, std::string_view change,
                const std::string& entry) {
  std::string line(indent);
  line += change;
  // The entries start 20 columns after the indent. The longest label, "dependency removed", has 18
  // characters and leaves two spaces; a label of more than 20 would be cut.
  line.resize(indent.size() + 20, ' ');
  AddLine(text, line + entry);
}

// Writes nothing for empty lists, so AddDependencies can call it for a container where only the
// modules' uses changed.
void AddFactLines(std::string& text, const FactsChange& facts) {
  constexpr std::string_view kIndent = "    ";
  for (const auto& r : facts.references_added)
    AddUseLine(text, kIndent, "reference added", DescribeReference(r));
  for (const auto& r : facts.references_removed)
    AddUseLine(text, kIndent, "reference removed", DescribeReference(r));
  for (const auto& c : facts.components_added)
    AddUseLine(text, kIndent, "component added", DescribeComponent(c));
  for (const auto& c : facts.components_removed)
    AddUseLine(text, kIndent, "component removed", DescribeComponent(c));
  for (const auto& l : facts.libraries_added) AddUseLine(text, kIndent, "library added", l);
  for (const auto& l : facts.libraries_removed) AddUseLine(text, kIndent, "library removed", l);
  for (const auto& d : facts.dependencies_added)
    AddUseLine(text, kIndent, "dependency added", DescribeDependency(d));
  for (const auto& d : facts.dependencies_removed)
    AddUseLine(text, kIndent, "dependency removed", DescribeDependency(d));
}

// The module's file stands at four spaces and its entries at six, which sets them apart from the
// project's own facts at four. The module needs at least one side, and the new one is preferred.
void AddUsesLines(std::string& text, const ModuleDiff& module) {
  constexpr std::string_view kIndent = "      ";
  const ModuleSide& shown = module.new_side ? *module.new_side : *module.old_side;
  AddLine(text, "    " + shown.file);
  for (const auto& d : module.uses.declares_added)
    AddUseLine(text, kIndent, "declare added", DescribeDeclare(d));
  for (const auto& d : module.uses.declares_removed)
    AddUseLine(text, kIndent, "declare removed", DescribeDeclare(d));
  for (const ControlChange& c : module.uses.controls) {
    AddUseLine(
        text, kIndent, "controls",
        c.control_class + " " + std::to_string(c.old_count) + " -> " + std::to_string(c.new_count));
  }
}

// What the projects and modules depend on that changed; nothing when
// nothing did, or when a side does not say.
void AddDependencies(std::string& text, const InventoryDiff& diff) {
  // Counts each project and module with a change once, however many entries changed. One project
  // and three modules give "1 project and 3 modules changed what they use".
  std::int64_t projects = 0;
  std::int64_t modules = 0;
  for (const ContainerDiff& project : diff.projects) projects += project.facts.Any();
  for (const ModuleDiff& module : diff.modules) modules += module.uses.Any();
  // Nothing at all is written here, not even a blank line, so the estate follows the orphans
  // without a gap of two.
  if (projects == 0 && modules == 0) return;
  AddLine(text, "Dependencies: " + std::to_string(projects) +
                    (projects == 1 ? " project" : " projects") + " and " + std::to_string(modules) +
                    (modules == 1 ? " module" : " modules") + " changed what they use");
  AddLine(text, kRule);
  // Pointers into the diff put the projects and the orphans in one list without copying them; the
  // orphans come last.
  std::vector<const ContainerDiff*> containers;
  for (const ContainerDiff& project : diff.projects) containers.push_back(&project);
  containers.push_back(&diff.orphans);
  for (const ContainerDiff* container : containers) {
    // A project can be here for its modules alone, or for its own facts alone; it is skipped only
    // when both are unchanged.
    const std::vector<std::size_t> changed = ModulesWhoseUsesChanged(diff, *container);
    if (!container->facts.Any() && changed.empty()) continue;
    // The orphans are told apart by address, so the list above must hold a pointer to diff.orphans
    // itself and not to a copy.
    const bool orphans = container == &diff.orphans;
    AddLine(text, "  " + std::string(orphans ? "Orphans"
                                             : NameOfContainer(*container,
                                                               "(modules named on their own)")));
    AddFactLines(text, container->facts);
    for (std::size_t module : changed) AddUsesLines(text, diff.modules[module]);
  }
  AddLine(text, kRule);
  // The section ends with its own blank line, because DiffText cannot tell whether the section was
  // written.
  AddLine(text, "");
}

// Gives two sets of totals side by side. A file of 100 lines listed by three projects adds 100 to
// the lines counted once and 300 to the lines as listed.
void AddEstate(std::string& text, const InventoryDiff& diff, const DiffSummary& summary) {
  AddLine(text, "Estate");
  AddLine(text, "  Lines (each file once): " +
                    Change(diff.old_unique_totals.total(), diff.new_unique_totals.total()));
  AddLine(text, "  Lines as listed: " + Change(diff.old_totals.total(), diff.new_totals.total()));
  AddLine(text, "  Files: " + FileTally(summary.files));
  std::string modules = "  Modules:";
  // A comma follows every status but kMoved, so kMoved has to stay last in kModuleChanges for the
  // line to read as a list.
  for (ModuleChange change : kModuleChanges) {
    modules += " " + std::to_string(summary.modules[static_cast<std::size_t>(change)]) + " " +
               std::string(ChangeName(change)) + (change == ModuleChange::kMoved ? "" : ",");
  }
  AddLine(text, modules);
  // The four places of summary.membership have a fixed meaning here, so their order must match the
  // one Summarize fills them in.
  AddLine(text, "  Membership: " + std::to_string(summary.membership[0]) + " became missing, " +
                    std::to_string(summary.membership[1]) + " no longer missing, " +
                    std::to_string(summary.membership[2]) + " became an orphan, " +
                    std::to_string(summary.membership[3]) + " no longer an orphan");
  AddLine(text,
          "  Each file once: a file once, however many projects list it; as listed: once per "
          "project.");
  AddLine(text, kRule);
  std::string head = "  Category     ";
  for (std::string_view name : {"Old once", "New once", "Delta once"}) {
    head += Padded(std::string(name), kUniqueWidth);
  }
  for (std::string_view name : {"Old listed", "New listed", "Delta listed"}) {
    head += Padded(std::string(name), kUniqueWidth);
  }
  AddLine(text, head);
  // One index serves kCountColumns and all six sets of counts, so a category must have the same
  // place in each of them.
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    std::string row = "  " + std::string(kCountColumns[i].name);
    // 15 is the length of the head's first part, "  Category     ". Two of those columns are the
    // indent, so a category name of more than 13 characters would be cut.
    row.resize(15, ' ');
    row += Padded(std::to_string(diff.old_unique_totals.counts[i]), kUniqueWidth);
    row += Padded(std::to_string(diff.new_unique_totals.counts[i]), kUniqueWidth);
    row += Padded(Signed(diff.unique_totals_delta.counts[i]), kUniqueWidth);
    row += Padded(std::to_string(diff.old_totals.counts[i]), kUniqueWidth);
    row += Padded(std::to_string(diff.new_totals.counts[i]), kUniqueWidth);
    row += Padded(Signed(diff.totals_delta.counts[i]), kUniqueWidth);
    AddLine(text, row);
  }
  AddLine(text, kRule);
}

// Values that were not set are put into words: no mode reads "each file's own" and an empty
// configuration reads "every one".
std::string OptionsLine(const InventoryOptions& options) {
  auto on_off = [](bool on) { return on ? "on" : "off"; };
  std::string line =
      std::string("  options: auto ") + on_off(options.inclusion.auto_generated) + ", blank " +
      on_off(options.inclusion.blank) + ", comments " + on_off(options.inclusion.comments) +
      ", mode " + (options.mode ? std::string(ModeName(*options.mode)) : "each file's own") +
      ", configuration " + (options.configuration.empty() ? "every one" : options.configuration) +
      ", orphans " + on_off(options.orphans);
  return line;
}

}  // namespace

// The summary is made once and handed to the sections that print tallies, so the file tally near
// the top and the one under Estate come from the same numbers.
std::string DiffText(const InventoryDiff& diff) {
  const DiffSummary summary = Summarize(diff);
  std::string text;
  AddLine(text, "Inventory diff: " + HeadlineTotals(diff));
  AddLine(text, "  old: " + diff.old_source);
  AddLine(text, "  new: " + diff.new_source);
  AddLine(text, OptionsLine(diff.options));
  AddLine(text, AnythingChanged(diff) ? "  something changed" : "  nothing changed");
  AddLine(text, "");
  AddFiles(text, diff, summary);
  AddLine(text, "");
  AddProjects(text, diff, summary);
  AddLine(text, "");
  AddGroups(text, diff, summary);
  AddLine(text, "");
  AddOrphans(text, diff);
  AddLine(text, "");
  // No blank line is added after this call, unlike the others, since the section brings its own
  // when it has anything to say.
  AddDependencies(text, diff);
  AddEstate(text, diff, summary);
  return text;
}

}  // namespace quorvik
