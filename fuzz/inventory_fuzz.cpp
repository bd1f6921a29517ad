// The inventory reader and the diff. An input whose first byte is even is
// a document, read as it is: it gives an inventory, which diffed against
// itself changes nothing and which every writer writes, or the reader's
// error naming the file; never anything else. An odd first byte makes the
// rest the choices of two random inventories, with what their projects
// and modules use: each written as JSON must read back as itself, and
// their diff must pair every module of both once, with deltas that add up
// and lists of what was added and removed that do too.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "estate/commands/output_formats.h"
#include "estate/data/inventory_json.h"
#include "estate/diff/diff.h"
#include "estate/diff/report.h"
#include "fuzz/fuzz_support.h"
#include "support/content_hash.h"

namespace quorvik::fuzz {
namespace {

const std::string kSource = "fuzz.json";

void WriteEvery(const InventoryDiff& diff) {
  for (const DiffFormat& format : DiffFormats()) {
    const std::string text = format.write(diff);
    Check(!text.empty(), std::string(format.name) + " wrote nothing");
  }
}

// The reference for what is JSON at all: a second parser, as strict. What
// the reader refuses as no JSON is none to it, and what the reader takes is
// JSON to it; a refusal of another kind may come before a fault further on.
bool IsJson(std::string_view text) { return nlohmann::json::accept(text.begin(), text.end()); }

void CheckDocument(std::string_view text) {
  Inventory inventory;
  try {
    inventory = ReadInventory(text, kSource);
  } catch (const InventoryError& error) {
    const std::string what = error.what();
    Check(what.starts_with(kSource + ": ") && what.size() > kSource.size() + 2,
          "the refusal does not name the file: " + Shown(what));
    if (what.starts_with(kSource + ": not JSON: ")) {
      Check(!IsJson(text), "refused as no JSON, but it is: " + Shown(what));
    }
    return;
  }
  Check(IsJson(text), "read as an inventory, but it is no JSON");
  const InventoryDiff diff = DiffInventories(inventory, inventory);
  Check(!AnythingChanged(diff), "an inventory against itself changed");
  WriteEvery(diff);
}

// ---- random inventories ------------------------------------------------------

// Few names, so that keys meet: the same file in two projects, in other case
// or with other slashes, under several roots.
std::string PickPath(FuzzedDataProvider& input) {
  static const char* const kFolders[] = {"r/", "r/a/", "R\\A\\", "r/b/", "s/", "C:\\R\\"};
  static const char* const kNames[] = {"m.bas", "M.BAS", "x.cls",       "f.frm",
                                       "c.c",   "h.h",   "\xc3\xa9.bas"};
  return std::string(input.PickValueInArray(kFolders)) + input.PickValueInArray(kNames);
}

std::string PickHash(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return "";
    case 1:
      return FormatContentHash(ContentHashOf(""));
    case 2:
      return FormatContentHash(input.ConsumeIntegralInRange<std::uint64_t>(0, 3));
    default:
      return FormatContentHash(input.ConsumeIntegral<std::uint64_t>());
  }
}

CountTotals PickCounts(FuzzedDataProvider& input, Mode mode) {
  CountTotals counts;
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    if (mode == Mode::kC && kCountColumns[i].visual_basic_only) continue;
    counts.counts[i] = input.ConsumeIntegralInRange<std::int64_t>(0, 1'000'000);
  }
  return counts;
}

// What a counted Visual Basic module uses: a few classes, each once, and
// declares, one of them maybe twice.
void PickUses(FuzzedDataProvider& input, InventoryModule& module) {
  static const char* const kClasses[] = {"VB.Form", "VB.CommandButton", "MSComctlLib.ListView",
                                         "{C0E45035-5775-11D0-B388-00A0C9055D8E}"};
  static const DeclaredFunction kDeclares[] = {{"kernel32.dll", "Sleep", std::nullopt},
                                               {"user32.dll", "MessageBox", "MessageBoxA"},
                                               {"user32.dll", "MessageBox", "MessageBoxW"},
                                               {"..\\zip.dll", "Zip&", ""}};
  for (const char* control_class : kClasses) {
    if (input.ConsumeBool()) {
      module.controls.push_back({control_class, input.ConsumeIntegralInRange<std::int64_t>(1, 3)});
    }
  }
  for (int d = input.ConsumeIntegralInRange(0, 3); d > 0; --d) {
    module.declares.push_back(input.PickValueInArray(kDeclares));
  }
}

// What a project's file says: type libraries and components of a Visual
// Basic project, each class id once; dependencies, each project once, on
// projects of the inventory or not; libraries, each once, in lower case.
void PickFacts(FuzzedDataProvider& input, InventoryProject& project) {
  static const char* const kTypes[] = {"", "Exe", "OleDll", "StaticLibrary"};
  static const char* const kGuids[] = {"{A}", "{B}", "{a}", "{C}"};
  static const char* const kTargets[] = {"r/p.vbp", "r/a/q.dsp", "s/t.mak", "r/gone.vbp"};
  static const char* const kLibraries[] = {"ws2_32.lib", "..\\lib\\z.lib", "$(extra)", "a.obj"};
  project.type = input.PickValueInArray(kTypes);
  if (project.mode == Mode::kVisualBasic) {
    std::set<std::string> guids;
    for (int r = input.ConsumeIntegralInRange(0, 2); r > 0; --r) {
      project.references.push_back({input.PickValueInArray(kGuids), "1.0", "a.tlb", "A, #1"});
    }
    for (int c = input.ConsumeIntegralInRange(0, 2); c > 0; --c) {
      const std::string guid = input.PickValueInArray(kGuids);
      if (!guids.insert(LowerText(guid)).second) continue;
      project.components.push_back(
          {guid, input.ConsumeBool() ? "1.0" : "2.0", "x.ocx", input.ConsumeBool()});
    }
  }
  std::set<std::string> targets;
  for (int d = input.ConsumeIntegralInRange(0, 2); d > 0; --d) {
    const std::string target = input.PickValueInArray(kTargets);
    if (!targets.insert(target).second) continue;
    std::vector<DependencyVia> via;
    for (DependencyVia where :
         {DependencyVia::kSolution, DependencyVia::kProject, DependencyVia::kWorkspace}) {
      if (input.ConsumeBool()) via.push_back(where);
    }
    if (via.empty()) via.push_back(DependencyVia::kProject);
    project.depends_on.push_back({target, via, input.ConsumeBool()});
  }
  for (const char* library : kLibraries) {
    if (input.ConsumeBool()) project.libraries.push_back(library);
  }
}

InventoryModule PickModule(FuzzedDataProvider& input, Mode mode, bool orphan) {
  static const EntryStatus kListed[] = {EntryStatus::kCounted,    EntryStatus::kCounted,
                                        EntryStatus::kMissing,    EntryStatus::kFailed,
                                        EntryStatus::kUnresolved, EntryStatus::kExcluded,
                                        EntryStatus::kGenerated};
  static const char* const kFrom[] = {"r/a.idl", "$(IntDir)", "$(OutDir)"};
  InventoryModule module;
  module.file = PickPath(input);
  module.status = orphan ? (input.ConsumeBool() ? EntryStatus::kOrphan : EntryStatus::kFailed)
                         : input.PickValueInArray(kListed);
  if (module.HasCounts()) {
    module.counts = PickCounts(input, mode);
    module.hash = PickHash(input);
    module.out_of_date = mode == Mode::kVisualBasic && input.ConsumeBool();
    if (mode == Mode::kVisualBasic) PickUses(input, module);
    // A file the build makes, found and counted.
    if (!orphan && input.ConsumeBool()) {
      module.generated = true;
      module.from = input.PickValueInArray(kFrom);
    }
  }
  if (module.status == EntryStatus::kExcluded) module.reason = input.ConsumeBool() ? "*.c" : "r/**";
  if (module.status == EntryStatus::kGenerated) {
    module.reason = std::string(kReasonGenerated);
    module.from = input.PickValueInArray(kFrom);
  }
  return module;
}

std::string PickRoot(FuzzedDataProvider& input) {
  static const char* const kRoots[] = {"", "r", "R", "r/a", "C:\\R", "s"};
  return input.PickValueInArray(kRoots);
}

Inventory PickInventory(FuzzedDataProvider& input) {
  static const EntryStatus kProjectStatuses[] = {EntryStatus::kCounted, EntryStatus::kMissing,
                                                 EntryStatus::kFailed, EntryStatus::kSkipped,
                                                 EntryStatus::kExcluded};
  static const EntryStatus kGroupStatuses[] = {EntryStatus::kCounted, EntryStatus::kMissing,
                                               EntryStatus::kFailed, EntryStatus::kSkipped};
  static const char* const kLanguages[] = {"C#", "web site", "other"};
  static const char* const kProjects[] = {"", "r/p.vbp", "r/a/q.dsp", "R\\P.VBP", "s/t.mak"};
  Inventory inventory;
  inventory.version = "1.0";
  inventory.hash_algorithm = std::string(kContentHashName);
  inventory.options.inclusion = {input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool()};
  if (input.ConsumeBool()) {
    inventory.options.mode = input.ConsumeBool() ? Mode::kC : Mode::kVisualBasic;
  }
  inventory.options.configuration = input.ConsumeBool() ? "Release" : "";
  const int groups = input.ConsumeIntegralInRange(0, 2);
  for (int g = 0; g < groups; ++g) {
    inventory.groups.push_back({"r/g" + std::to_string(g) + ".vbg", Mode::kVisualBasic,
                                input.PickValueInArray(kGroupStatuses)});
  }
  const int projects = input.ConsumeIntegralInRange(0, 5);
  for (int p = 0; p < projects; ++p) {
    InventoryProject& project = inventory.projects.emplace_back();
    project.file = input.PickValueInArray(kProjects);
    project.mode = input.ConsumeBool() ? Mode::kC : Mode::kVisualBasic;
    project.group = project.file.empty() ? -1 : input.ConsumeIntegralInRange(-1, groups - 1);
    project.status = input.PickValueInArray(kProjectStatuses);
    project.root = PickRoot(input);
    if (project.status == EntryStatus::kExcluded) {
      project.reason = "*.vbp";
      continue;
    }
    // A solution's project of another language, which has no kind, or
    // one the configuration does not build.
    if (project.status == EntryStatus::kSkipped && input.ConsumeBool()) {
      if (input.ConsumeBool()) {
        project.mode = Mode::kC;
        project.language = input.PickValueInArray(kLanguages);
      } else {
        project.reason = std::string(kReasonConfiguration);
      }
      continue;
    }
    const int modules = input.ConsumeIntegralInRange(0, 4);
    for (int m = 0; m < modules; ++m) {
      project.modules.push_back(PickModule(input, project.mode, false));
    }
    if (!project.file.empty() && project.status != EntryStatus::kMissing) {
      PickFacts(input, project);
    }
  }
  const int orphans = input.ConsumeIntegralInRange(0, 2);
  for (int o = 0; o < orphans; ++o) {
    const Mode mode = input.ConsumeBool() ? Mode::kC : Mode::kVisualBasic;
    InventoryModule module = PickModule(input, mode, true);
    inventory.orphans.push_back({mode, PickRoot(input), std::move(module)});
  }
  if (input.ConsumeBool()) inventory.failures.push_back({PickPath(input), "Permission denied"});
  // A document records whether orphans were looked for; one that lists some
  // says they were.
  inventory.options.orphans = !inventory.orphans.empty() || input.ConsumeBool();
  inventory.unique_totals = EstateTotals(inventory);
  return inventory;
}

std::size_t ModulesOf(const Inventory& inventory) {
  std::size_t modules = inventory.orphans.size();
  for (const InventoryProject& project : inventory.projects) modules += project.modules.size();
  return modules;
}

void CheckDiff(const Inventory& before, const Inventory& after) {
  const InventoryDiff diff = DiffInventories(before, after);
  std::size_t old_sides = 0;
  std::size_t new_sides = 0;
  CountTotals project_deltas;
  for (const ModuleDiff& module : diff.modules) {
    old_sides += module.old_side.has_value();
    new_sides += module.new_side.has_value();
    if (module.change == ModuleChange::kSame) {
      Check(module.delta == CountTotals(), "a module the same has a delta");
    }
  }
  Check(old_sides == ModulesOf(before) && new_sides == ModulesOf(after),
        "the diff did not pair every module once");
  for (const ContainerDiff& project : diff.projects) project_deltas.Add(project.delta);
  Check(project_deltas == diff.totals_delta, "the projects' deltas do not add up to the estate's");
  // Each side of a project stands in one of the diff's projects: what was
  // added less what was removed is what the new side has more.
  auto sum = [](const Inventory& inventory, auto size) {
    std::int64_t total = 0;
    for (const InventoryProject& project : inventory.projects) total += size(project);
    return total;
  };
  std::int64_t components = 0, dependencies = 0, libraries = 0;
  for (const ContainerDiff& project : diff.projects) {
    const FactsChange& facts = project.facts;
    components += std::ssize(facts.components_added) - std::ssize(facts.components_removed);
    dependencies += std::ssize(facts.dependencies_added) - std::ssize(facts.dependencies_removed);
    libraries += std::ssize(facts.libraries_added) - std::ssize(facts.libraries_removed);
  }
  Check(components == sum(after, [](const auto& p) { return std::ssize(p.components); }) -
                          sum(before, [](const auto& p) { return std::ssize(p.components); }),
        "the components added and removed do not add up");
  Check(dependencies == sum(after, [](const auto& p) { return std::ssize(p.depends_on); }) -
                            sum(before, [](const auto& p) { return std::ssize(p.depends_on); }),
        "the dependencies added and removed do not add up");
  Check(libraries == sum(after, [](const auto& p) { return std::ssize(p.libraries); }) -
                         sum(before, [](const auto& p) { return std::ssize(p.libraries); }),
        "the libraries added and removed do not add up");
  for (const ModuleDiff& module : diff.modules) {
    const auto declares = [](const std::optional<ModuleSide>& side) {
      return side ? std::ssize(side->declares) : std::ptrdiff_t{0};
    };
    Check(std::ssize(module.uses.declares_added) - std::ssize(module.uses.declares_removed) ==
              declares(module.new_side) - declares(module.old_side),
          "a module's declares added and removed do not add up");
  }
  WriteEvery(diff);
}

void CheckInventories(FuzzedDataProvider& input) {
  const Inventory first = PickInventory(input);
  const Inventory second = PickInventory(input);
  Inventory inventories[2];
  for (int i = 0; i < 2; ++i) {
    const Inventory& picked = i == 0 ? first : second;
    const std::string text = JsonText(picked);
    try {
      inventories[i] = ReadInventory(text, kSource);
    } catch (const InventoryError& error) {
      Fail(std::string("a written inventory was refused: ") + error.what() + "\n" + text);
    }
    Inventory named = picked;
    named.source = kSource;
    Check(inventories[i] == named, "an inventory read back is not the one written:\n" + text);
    Check(!AnythingChanged(DiffInventories(inventories[i], inventories[i])),
          "an inventory against itself changed");
  }
  CheckDiff(inventories[0], inventories[1]);
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    quorvik::fuzz::CheckDocument(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  } else {
    FuzzedDataProvider input(data + 1, size - 1);
    quorvik::fuzz::CheckInventories(input);
  }
  return 0;
}
