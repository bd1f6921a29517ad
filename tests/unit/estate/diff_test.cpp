// The pairing of two inventories and what it makes of each module,
// project and group: the fixture's release (diff_fixture.h), its reverse,
// checkouts in other places, the first layout, and small inventories made
// here for the keys and the tie-breaks of renames.
#include "estate/diff/diff.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "estate/diff/keys.h"
#include "estate/diff/report.h"
#include "tests/common/diff_fixture.h"

namespace quorvik::testing {
namespace {

// Runs pairs of inventories through DiffInventories and checks the modules, projects, groups,
// orphans and totals of the result. The inventories come from the shared fixture, from a golden
// file, or from MadeProject and MadeInventory, which fill in little more than path, line total and
// hash. Changes flattens a diff's module list to strings, so a single comparison pins status,
// paths, membership and order together. Totals and container counts are checked on the diff itself
// or through Summarize, and a few tests also look for a phrase in DiffText.
std::string Golden(const std::string& name) {
  // Binary mode keeps line ends as they are on disk on Windows too. A file that cannot be opened
  // gives an empty string here, not an error.
  std::ifstream in(std::string(QUORVIK_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The enumerator's value is the index, so summary.modules must keep its slots in the order of
// ModuleChange.
std::int64_t Of(const DiffSummary& summary, ModuleChange change) {
  return summary.modules[static_cast<std::size_t>(change)];
}

// Each module that is not the same, as "status old -> new (membership)".
std::vector<std::string> Changes(const InventoryDiff& diff) {
  std::vector<std::string> changes;
  for (const ModuleDiff& module : diff.modules) {
    // A module can be the same and still have its membership changed; such a one is listed, with
    // "same" as its status.
    if (module.change == ModuleChange::kSame && !module.membership.Any()) continue;
    // A side that is absent leaves its path empty but keeps the spaces around it: an added module
    // reads "added  -> path" with two spaces, a removed one ends in "-> " with a trailing space.
    // The expected strings below depend on both.
    std::string line = std::string(ChangeName(module.change)) + " " +
                       (module.old_side ? module.old_side->file : "") + " -> " +
                       (module.new_side ? module.new_side->file : "");
    for (std::string_view name : MembershipNames(module.membership)) {
      line += " " + std::string(name);
    }
    changes.push_back(line);
  }
  return changes;
}

class FixtureRelease : public ::testing::Test {
 protected:
  // Old and New return by value, so a test may rewrite its inventory, as the one with the moved
  // checkout does, and the next call still gives the fixture's own.
  Inventory Old() const { return Named(fixture_.OldInventory(), "old.json"); }
  Inventory New() const { return Named(fixture_.NewInventory(), "new.json"); }
  DiffFixture fixture_;
};

TEST_F(FixtureRelease, EveryModuleGetsWhatBefellIt) {
  // Both arguments are temporaries that end with this statement, yet the checks below read paths
  // through old_side and new_side. A diff must therefore not depend on its arguments staying
  // alive.
  const InventoryDiff diff = DiffInventories(Old(), New());
  // modShared.bas stands here twice because two projects list it and the list has an entry per
  // listing. core.h and legacy.bas keep their paths: they are moved because the project that lists
  // them is another, or none. The escapes in one name are the UTF-8 bytes of an accented e.
  EXPECT_EQ(Changes(diff),
            (std::vector<std::string>{
                "removed estate/c/build/tool.cpp -> ",
                "moved estate/c/core/core.h -> estate/c/core/core.h",
                "modified estate/shared/modShared.bas -> estate/shared/modShared.bas",
                "modified estate/vb/App/frmMain.frm -> estate/vb/App/frmMain.frm",
                "added  -> estate/vb/App/modNew.bas",
                "modified estate/shared/modShared.bas -> estate/shared/modShared.bas",
                "renamed estate/vb/Lib/clsItem.cls -> estate/vb/Lib/clsEntry.cls",
                "modified estate/vb/Lib/mod\xc3\xa9t\xc3\xa9.bas -> "
                "estate/vb/Lib/mod\xc3\xa9t\xc3\xa9.bas became_missing",
                "added  -> estate/vb/Tools/modTools.bas",
                "removed estate/dead/stale.c -> ",
                "moved estate/vb/old/legacy.bas -> estate/vb/old/legacy.bas "
                "became_orphan",
            }));
  const DiffSummary summary = Summarize(diff);
  EXPECT_EQ(Of(summary, ModuleChange::kSame), 6);
  // The four numbers add up to 8, the number of projects that the table of the next test goes
  // through.
  EXPECT_EQ(summary.projects,
            (std::array<std::int64_t, 4>{2, 4, 1, 1}));  // same, changed, added, removed
  EXPECT_EQ(summary.groups, (std::array<std::int64_t, 4>{0, 2, 0, 0}));
  EXPECT_TRUE(AnythingChanged(diff));
}

TEST_F(FixtureRelease, ProjectsCountModulesMovedInAsAddedAndMovedOutAsRemoved) {
  const InventoryDiff diff = DiffInventories(Old(), New());
  // An unknown file is recorded as a failure and answered with the first project, so the caller
  // still has a valid reference and the remaining cases run. This needs a diff with at least one
  // project.
  auto project = [&](std::string_view file) -> const ContainerDiff& {
    for (const ContainerDiff& container : diff.projects) {
      if (container.File() == file) return container;
    }
    ADD_FAILURE() << "no project " << file;
    return diff.projects.front();
  };
  // The module counts run same, modified, added, removed, renamed. For App.vbp, {1, 2, 1, 0, 0} is
  // one module left alone, modShared.bas and frmMain.frm modified, and modNew.bas added. For
  // tool.mak, {1, 0, 1, 1, 0} has core.h as its added one and tool.cpp as its removed one.
  struct Case {
    std::string_view file;
    ContainerChange change;
    ChangeCounts modules;
    std::int64_t delta;
  } cases[] = {
      {"estate/c/build/tool.mak", ContainerChange::kChanged, {1, 0, 1, 1, 0}, -3},
      {"estate/c/util/util.dsp", ContainerChange::kChanged, {1, 0, 0, 1, 0}, -1},
      {"estate/c/core/core.dsp", ContainerChange::kSame, {2, 0, 0, 0, 0}, 0},
      {"estate/vb/App/App.vbp", ContainerChange::kChanged, {1, 2, 1, 0, 0}, 4},
      {"estate/vb/Lib/Lib.vbp", ContainerChange::kChanged, {0, 2, 0, 0, 1}, -4},
      {"estate/vb/Gone/Gone.vbp", ContainerChange::kSame, {0, 0, 0, 0, 0}, 0},
      {"estate/vb/old/Legacy.mak", ContainerChange::kRemoved, {0, 0, 0, 1, 0}, -2},
      {"estate/vb/Tools/Tools.vbp", ContainerChange::kAdded, {0, 0, 1, 0, 0}, 2},
  };
  std::int64_t sum = 0;
  for (const Case& item : cases) {
    const ContainerDiff& found = project(item.file);
    EXPECT_EQ(found.change, item.change) << item.file;
    const ChangeCounts& got = found.modules;
    // Tying the five fields compares them in one step without needing an equality operator on
    // ChangeCounts.
    EXPECT_EQ(std::tie(got.same, got.modified, got.added, got.removed, got.renamed),
              std::tie(item.modules.same, item.modules.modified, item.modules.added,
                       item.modules.removed, item.modules.renamed))
        << item.file;
    EXPECT_EQ(found.delta.counts[0], item.delta) << item.file;
    sum += found.delta.counts[0];
  }
  // The loop finds the projects of the table in the diff; the equal size shows that the diff holds
  // no further one.
  EXPECT_EQ(diff.projects.size(), std::size(cases));
  // -3 - 1 + 0 + 4 - 4 + 0 - 2 + 2 = -4, the figure that the next test expects for the estate.
  EXPECT_EQ(sum, diff.totals_delta.counts[0]);  // every project's delta adds up to the estate's
  EXPECT_EQ(diff.orphans.modules.added, 1);     // legacy.bas
  EXPECT_EQ(diff.orphans.modules.removed, 1);   // stale.c
}

// modShared.bas gains a constant: a line more in each of the two projects
// that list it, but one more file line.
TEST_F(FixtureRelease, ASharedModuleChangesTheTotalsOncePerProjectAndTheUniqueTotalsOnce) {
  const InventoryDiff diff = DiffInventories(Old(), New());
  // The index of the column that the new constant's line is counted in; index 0 is the total of
  // lines.
  const std::size_t kConst = 8;
  std::int64_t per_module = 0;
  for (const ModuleDiff& module : diff.modules) per_module += module.delta.counts[kConst];
  EXPECT_EQ(per_module, 2);
  EXPECT_EQ(diff.totals_delta.counts[kConst], 2);
  EXPECT_EQ(diff.unique_totals_delta.counts[kConst], 1);
  EXPECT_EQ(diff.totals_delta.counts[0], -4);
  // One less than the figure above: the line added to modShared.bas counts twice there, once for
  // each project that lists it, and once here.
  EXPECT_EQ(diff.unique_totals_delta.counts[0], -5);
}

TEST_F(FixtureRelease, TheReverseDiffUndoesEachChange) {
  const InventoryDiff forward = DiffInventories(Old(), New());
  const InventoryDiff back = DiffInventories(New(), Old());
  const DiffSummary there = Summarize(forward);
  const DiffSummary again = Summarize(back);
  // Swapping the inputs turns added into removed and the other way round; the four statuses in the
  // loop below have a module on both sides, so their counts must stay as they were.
  EXPECT_EQ(Of(again, ModuleChange::kAdded), Of(there, ModuleChange::kRemoved));
  EXPECT_EQ(Of(again, ModuleChange::kRemoved), Of(there, ModuleChange::kAdded));
  for (ModuleChange change : {ModuleChange::kSame, ModuleChange::kModified, ModuleChange::kRenamed,
                              ModuleChange::kMoved}) {
    EXPECT_EQ(Of(again, change), Of(there, change)) << ChangeName(change);
  }
  // became missing, no longer missing, became an orphan, no longer an orphan
  EXPECT_EQ(again.membership, (std::array<std::int64_t, 4>{0, 1, 0, 1}));
  // All columns are checked, not the total alone, since two wrong columns could cancel out in a
  // sum.
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    EXPECT_EQ(back.totals_delta.counts[i], -forward.totals_delta.counts[i]);
    EXPECT_EQ(back.unique_totals_delta.counts[i], -forward.unique_totals_delta.counts[i]);
  }
}

TEST_F(FixtureRelease, AnInventoryAgainstItselfIsTheSameThroughout) {
  for (const Inventory& inventory : {Old(), New()}) {
    // The same object is passed as both sides, so the diff must not take or alter one side while
    // it still reads the other.
    const InventoryDiff diff = DiffInventories(inventory, inventory);
    EXPECT_FALSE(AnythingChanged(diff));
    EXPECT_TRUE(Changes(diff).empty());
    for (const ContainerDiff& project : diff.projects) {
      EXPECT_EQ(project.change, ContainerChange::kSame) << project.File();
    }
    EXPECT_NE(DiffText(diff).find("  nothing changed\n"), std::string::npos);
  }
}

// The same estate counted from another place, on Windows: other case,
// backslashes, a drive; it pairs module for module.
TEST_F(FixtureRelease, TwoCheckoutsInDifferentPlacesPair) {
  Inventory elsewhere = Old();
  // Puts the new prefix in place of the leading "estate" and turns the slashes round:
  // "estate/vb/App/App.vbp" becomes "D:\Builds\ESTATE\vb\App\App.vbp". The path must begin with
  // "estate"; one shorter than those six characters would make substr throw.
  auto move = [](std::string& path) {
    std::string moved = "D:\\Builds\\ESTATE";
    for (char c : path.substr(std::string("estate").size())) moved += c == '/' ? '\\' : c;
    path = moved;
  };
  // The roots have to move together with the files. Keys are relative to the root, so a file moved
  // without its root would get another key and pair with nothing.
  for (InventoryProject& project : elsewhere.projects) {
    move(project.file);
    move(project.root);
    for (InventoryModule& module : project.modules) move(module.file);
  }
  for (InventoryGroup& group : elsewhere.groups) move(group.file);
  for (InventoryOrphan& orphan : elsewhere.orphans) {
    move(orphan.root);
    move(orphan.module.file);
  }
  // Shows that the rewriting really took place; otherwise the check after it would compare the old
  // inventory with an equal one and prove nothing.
  EXPECT_EQ(elsewhere.projects[4].modules[1].file, "D:\\Builds\\ESTATE\\vb\\App\\frmMain.frm");
  EXPECT_FALSE(AnythingChanged(DiffInventories(Old(), elsewhere)));
  // The paths of the two diffs are spelled differently on the old side, so the statuses alone are
  // compared, in their order.
  auto statuses = [](const InventoryDiff& diff) {
    std::vector<std::string> names;
    for (const ModuleDiff& module : diff.modules) names.emplace_back(ChangeName(module.change));
    return names;
  };
  EXPECT_EQ(statuses(DiffInventories(elsewhere, New())), statuses(DiffInventories(Old(), New())));
}

// The first layout has no roots and no hashes: it is keyed below the
// common folder of its paths, and nothing is renamed.
TEST_F(FixtureRelease, AnInventoryOfTheFirstLayoutPairsBelowItsCommonFolder) {
  const Inventory first = ReadInventory(Golden("diff/estate_v1.json"), "estate_v1.json");
  // One side has no hashes and the other does, and still nothing counts as changed: a hash that is
  // absent is no difference.
  EXPECT_FALSE(AnythingChanged(DiffInventories(first, Old())));
  const std::vector<std::string> changes = Changes(DiffInventories(first, New()));
  EXPECT_NE(std::find(changes.begin(), changes.end(), "removed estate/vb/Lib/clsItem.cls -> "),
            changes.end());
  EXPECT_NE(std::find(changes.begin(), changes.end(), "added  -> estate/vb/Lib/clsEntry.cls"),
            changes.end());
  // The rename of clsItem.cls needs a hash on both sides. Without one it falls apart into a
  // removed and an added line, so 11 changes become 12.
  EXPECT_EQ(changes.size(), Changes(DiffInventories(Old(), New())).size() + 1);
}

TEST(DiffKeys, PathsRelativeToTheRootCaseBlindWithEitherSlash) {
  struct Case {
    const char* path;
    const char* root;
    const char* key;
  } cases[] = {
      {"estate/vb/App/App.vbp", "estate", "vb/app/app.vbp"},
      {"C:\\Work\\Estate\\VB\\App.vbp", "c:/work/estate", "vb/app.vbp"},
      {"/home/a/estate/x.bas", "/home/a/estate/", "x.bas"},
      {"estate/shared/modShared.bas", "estate/vb", "../shared/modshared.bas"},
      {"estate/./vb/../shared//m.bas", "estate", "shared/m.bas"},
      {"D:\\other\\m.bas", "C:\\estate", "d:/other/m.bas"},
      {"/srv/m.bas", "C:\\estate", "/srv/m.bas"},
      {"other/m.bas", "estate", "../other/m.bas"},
      {"m.bas", "", "m.bas"},
      {"\\\\server\\share\\m.bas", "\\\\server\\share", "m.bas"},
  };
  for (const Case& item : cases) {
    // The root is split into parts first and the path is then expressed from there. From
    // "estate/vb" to "estate/shared/modShared.bas" the shared part is "estate", so one ".." leaves
    // "vb" and the key is "../shared/modshared.bas". Where drives differ, no such way exists and
    // the key is the whole path, folded to lower case with forward slashes.
    EXPECT_EQ(PathKey(item.path, KeyParts(item.root)), item.key)
        << item.path << " in " << item.root;
  }
}

TEST(DiffKeys, TheCommonFolderOfAnInventorysPaths) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(CommonFolder({"estate/vb/App/App.vbp", "estate/c/core/core.c", "estate/x.bas"}),
            (Parts{"estate"}));
  EXPECT_EQ(CommonFolder({"Estate\\VB\\a.bas", "estate/vb/b.bas"}), (Parts{"estate", "vb"}));
  // Different drives have no folder in common, so the result is empty, as it is for no paths at
  // all.
  EXPECT_EQ(CommonFolder({"C:\\a\\x.bas", "D:\\a\\y.bas"}), Parts{});
  // The last part of a path is the file and never belongs to the folder, even when a single path
  // would otherwise match itself whole.
  EXPECT_EQ(CommonFolder({"only/one.bas"}), (Parts{"only"}));
  EXPECT_EQ(CommonFolder({}), Parts{});
}

// ---- small inventories made here ------------------------------------------

struct Made {
  // The defaults let a table name just a path where total and hash do not matter. Parameters and
  // members share their names; inside the initializers' parentheses the parameter is meant.
  Made(std::string file, std::int64_t total = 1, std::string hash = "")
      : file(std::move(file)), total(total), hash(std::move(hash)) {}
  std::string file;
  std::int64_t total;
  std::string hash;  // empty: none recorded
};

// group is an index into the inventory's groups, with -1 for none. The default root "r" goes with
// paths that begin with "r/", which gives keys such as "a/x.bas".
InventoryProject MadeProject(const std::string& file, const std::vector<Made>& modules,
                             int group = -1, const std::string& root = "r") {
  InventoryProject project;
  project.file = file;
  project.group = group;
  project.root = root;
  for (const Made& made : modules) {
    InventoryModule module{made.file, EntryStatus::kCounted, {}, made.hash};
    // The total is the single column filled in; the others stay zero.
    module.counts.counts[0] = made.total;
    project.modules.push_back(module);
  }
  return project;
}

Inventory MadeInventory(std::vector<InventoryProject> projects,
                        std::vector<InventoryGroup> groups = {}) {
  Inventory inventory;
  inventory.projects = std::move(projects);
  inventory.groups = std::move(groups);
  // Worked out from the projects, so it has to follow their assignment. A test that changes counts
  // or statuses of modules afterwards sets unique_totals again itself.
  inventory.unique_totals = EstateTotals(inventory);
  return inventory;
}

std::string Hash(std::string_view bytes) { return HashOfBytes(bytes); }

TEST(DiffRenames, OfSeveralPathsOfTheSameHashTheLikeliestPairs) {
  const std::string h = Hash("Sub Main()\r\nEnd Sub\r\n");
  // The expected lines follow the key of the new path, or of the old one where nothing is new.
  // Keys ignore case, so "p.bas" comes before "Q.bas" although a comparison of bytes would put the
  // capital first. In the case of the path that stays, y.bas pairs with y.bas by key before hashes
  // are looked at, which leaves x.bas without a partner.
  struct Case {
    const char* what;
    std::vector<Made> before;
    std::vector<Made> after;
    std::vector<std::string> changes;
  } cases[] = {
      {"the same name first: a folder moved",
       {{"r/a/x.bas", 1, h}},
       {{"r/a/y.bas", 1, h}, {"r/b/x.bas", 1, h}},
       {"added  -> r/a/y.bas", "renamed r/a/x.bas -> r/b/x.bas"}},
      {"then the same folder: a file renamed in place",
       {{"r/a/x.bas", 1, h}},
       {{"r/c/z.bas", 1, h}, {"r/a/y.bas", 1, h}},
       {"renamed r/a/x.bas -> r/a/y.bas", "added  -> r/c/z.bas"}},
      {"then the order of the keys",
       {{"r/a/x.bas", 1, h}},
       {{"r/c/Q.bas", 1, h}, {"r/c/p.bas", 1, h}},
       {"renamed r/a/x.bas -> r/c/p.bas", "added  -> r/c/Q.bas"}},
      {"two old paths, one new: the first old one",
       {{"r/b/x.bas", 1, h}, {"r/a/x.bas", 1, h}},
       {{"r/c/x.bas", 1, h}},
       {"removed r/b/x.bas -> ", "renamed r/a/x.bas -> r/c/x.bas"}},
      {"an empty file is no evidence",
       {{"r/a/x.bas", 0, Hash("")}},
       {{"r/a/y.bas", 0, Hash("")}},
       {"removed r/a/x.bas -> ", "added  -> r/a/y.bas"}},
      {"no hash, no rename",
       {{"r/a/x.bas", 1, ""}},
       {{"r/a/y.bas", 1, h}},
       {"removed r/a/x.bas -> ", "added  -> r/a/y.bas"}},
      {"another hash, no rename",
       {{"r/a/x.bas", 1, h}},
       {{"r/a/y.bas", 1, Hash("other")}},
       {"removed r/a/x.bas -> ", "added  -> r/a/y.bas"}},
      {"a path that stays is not renamed",
       {{"r/a/x.bas", 1, h}, {"r/a/y.bas", 1, Hash("y")}},
       {{"r/a/y.bas", 1, h}},
       {"removed r/a/x.bas -> ", "modified r/a/y.bas -> r/a/y.bas"}},
      {"the same counts, another hash: modified",
       {{"r/a/x.bas", 1, h}},
       {{"r/a/x.bas", 1, Hash("other")}},
       {"modified r/a/x.bas -> r/a/x.bas"}},
  };
  for (const Case& item : cases) {
    // Both sides have the same single project, so the modules alone can differ.
    const InventoryDiff diff = DiffInventories(MadeInventory({MadeProject("r/p.vbp", item.before)}),
                                               MadeInventory({MadeProject("r/p.vbp", item.after)}));
    EXPECT_EQ(Changes(diff), item.changes) << item.what;
  }
}

// A shared module renamed: each project's module pairs with its own.
TEST(DiffRenames, ASharedModuleRenamedPairsProjectByProject) {
  const std::string h = Hash("shared");
  // All four modules have the same hash, so the hash alone would also allow the module of a.vbp to
  // pair with that of b.vbp.
  const InventoryDiff diff =
      DiffInventories(MadeInventory({MadeProject("r/a.vbp", {{"r/s.bas", 1, h}}),
                                     MadeProject("r/b.vbp", {{"r/s.bas", 1, h}})}),
                      MadeInventory({MadeProject("r/a.vbp", {{"r/t.bas", 1, h}}),
                                     MadeProject("r/b.vbp", {{"r/t.bas", 1, h}})}));
  ASSERT_EQ(diff.modules.size(), 2u);
  for (const ModuleDiff& module : diff.modules) {
    EXPECT_EQ(module.change, ModuleChange::kRenamed);
    EXPECT_EQ(module.old_side->project, module.new_side->project);
    EXPECT_FALSE(module.crossed);
  }
}

// Regression: a file renamed and its new name given to one project, while
// another still names the old one, missing, was no rename: the old path
// was taken to be there still.
TEST(DiffRenames, APathThatOtherProjectsStillNameMissingIsGone) {
  const std::string h = Hash("renamed");
  Inventory after = MadeInventory(
      {MadeProject("r/a.vbp", {{"r/y.bas", 1, h}}), MadeProject("r/b.vbp", {{"r/x.bas", 0, ""}})});
  // MadeProject marks its modules as counted, so the status is set afterwards.
  after.projects[1].modules[0].status = EntryStatus::kMissing;
  after.unique_totals = after.projects[0].modules[0].counts;
  const InventoryDiff diff =
      DiffInventories(MadeInventory({MadeProject("r/a.vbp", {{"r/x.bas", 1, h}}),
                                     MadeProject("r/b.vbp", {{"r/x.bas", 1, h}})}),
                      after);
  // The module of b.vbp still pairs with itself by key and turns missing, while that of a.vbp is
  // free to pair with y.bas by its hash.
  EXPECT_EQ(Changes(diff),
            (std::vector<std::string>{"renamed r/x.bas -> r/y.bas",
                                      "modified r/x.bas -> r/x.bas became_missing"}));
}

// Two inputs whose roots give the same relative paths: each key is held
// twice, and pairs in the order the inventory lists them; nothing is lost.
TEST(DiffPairing, KeysHeldTwicePairInTheirOrder) {
  // Relative to their own roots, "a/m.bas" and "b/m.bas" both have the key "m.bas", and the two
  // projects both have "p.vbp".
  auto two = [](std::int64_t second) {
    return MadeInventory({MadeProject("a/p.vbp", {{"a/m.bas", 5}}, -1, "a"),
                          MadeProject("b/p.vbp", {{"b/m.bas", second}}, -1, "b")});
  };
  const InventoryDiff same = DiffInventories(two(7), two(7));
  EXPECT_FALSE(AnythingChanged(same));
  EXPECT_EQ(same.modules.size(), 2u);
  // The first holders pair, 5 with 5, then the second ones, 7 with 9, so one module is modified.
  // No hashes are recorded here: the differing totals alone make it so.
  const InventoryDiff changed = DiffInventories(two(7), two(9));
  EXPECT_EQ(Changes(changed), (std::vector<std::string>{"modified b/m.bas -> b/m.bas"}));
  EXPECT_EQ(changed.projects.size(), 2u);
}

TEST(DiffPairing, ProjectsAndGroupsThatCameAndWent) {
  const InventoryDiff diff = DiffInventories(
      MadeInventory({MadeProject("r/p.vbp", {{"r/m.bas", 3}}, 0)},
                    {{"r/Old.vbg", Mode::kVisualBasic, EntryStatus::kCounted}}),
      MadeInventory({MadeProject("r/p.vbp", {{"r/m.bas", 3}}, 0), MadeProject("r/q.vbp", {}, 0)},
                    {{"r/New.vbg", Mode::kVisualBasic, EntryStatus::kCounted}}));
  ASSERT_EQ(diff.groups.size(), 2u);
  // The groups come in the order of their keys, so New.vbg stands before Old.vbg although it is
  // the one added.
  EXPECT_EQ(diff.groups[0].File(), "r/New.vbg");
  EXPECT_EQ(diff.groups[0].change, ContainerChange::kAdded);
  // m.bas itself is unchanged, but the new group did not have it before: it counts as added here
  // and as removed from the old group, while its project below counts it as the same.
  EXPECT_EQ(diff.groups[0].modules.added, 1);
  EXPECT_EQ(diff.groups[1].change, ContainerChange::kRemoved);
  EXPECT_EQ(diff.groups[1].modules.removed, 1);
  ASSERT_EQ(diff.projects.size(), 2u);
  EXPECT_EQ(diff.projects[0].change, ContainerChange::kChanged);  // now in another group
  EXPECT_TRUE(diff.projects[0].group_changed);
  EXPECT_EQ(diff.projects[0].modules.same, 1);
  EXPECT_EQ(diff.projects[1].change, ContainerChange::kAdded);  // a project with no module
  // No module has changed, so the list of changes is empty, yet groups and projects that changed
  // are enough for AnythingChanged.
  EXPECT_TRUE(Changes(diff).empty());
  EXPECT_TRUE(AnythingChanged(diff));
}

// A project whose own status changed changed, with no module in it.
TEST(DiffPairing, AProjectThatWentMissingChanged) {
  InventoryProject gone = MadeProject("r/p.vbp", {});
  gone.status = EntryStatus::kMissing;
  const InventoryDiff diff =
      DiffInventories(MadeInventory({MadeProject("r/p.vbp", {})}), MadeInventory({gone}));
  // The size is asserted, not merely expected, because the lines after it index into the list.
  ASSERT_EQ(diff.projects.size(), 1u);
  EXPECT_EQ(diff.projects[0].change, ContainerChange::kChanged);
  EXPECT_NE(DiffText(diff).find("r/p.vbp (now missing, was counted)"), std::string::npos);
}

// A module passed over by an --exclude, or one the build makes and that is
// not there yet, is no missing one: --strict lets it by, and it did not
// become missing; one that really went missing did.
TEST(DiffPairing, AModuleExcludedOrMadeByTheBuildIsNotMissing) {
  const Inventory before = MadeInventory({MadeProject("r/p.vcxproj", {{"r/a.c"}, {"r/b_i.c"}})});
  struct Case {
    EntryStatus status;
    bool missing;
  } cases[] = {
      {EntryStatus::kExcluded, false},
      {EntryStatus::kGenerated, false},
      {EntryStatus::kMissing, true},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that no status carries over from the case before.
    Inventory after = before;
    for (InventoryModule& module : after.projects[0].modules) {
      module.status = c.status;
      module.counts = {};
    }
    // The counts were just cleared, so the totals made with the first inventory no longer fit and
    // are worked out again.
    after.unique_totals = EstateTotals(after);
    const InventoryDiff diff = DiffInventories(before, after);
    EXPECT_EQ(NewlyMissingOrFailed(diff), c.missing) << StatusName(c.status);
    ASSERT_EQ(diff.modules.size(), 2u);
    // In all three cases the module is modified, since its status and counts differ; whether it
    // became missing is a separate flag, and that is what sets the cases apart.
    EXPECT_EQ(diff.modules[0].change, ModuleChange::kModified) << StatusName(c.status);
    EXPECT_EQ(diff.modules[0].membership.became_missing, c.missing) << StatusName(c.status);
  }
}

// The modules named on their own are one project with no file.
TEST(DiffPairing, ModulesNamedAloneAreOneProject) {
  // Two projects with an empty file name go in on each side, and the diff must fold them into one.
  auto alone = [](std::int64_t total) {
    return MadeInventory(
        {MadeProject("", {{"r/a.bas", 1}}), MadeProject("", {{"r/b.bas", total}})});
  };
  const InventoryDiff diff = DiffInventories(alone(2), alone(4));
  ASSERT_EQ(diff.projects.size(), 1u);
  EXPECT_EQ(diff.projects[0].File(), "");
  EXPECT_EQ(diff.projects[0].modules.same, 1);
  EXPECT_EQ(diff.projects[0].modules.modified, 1);
  // a.bas stays at 1 and b.bas goes from 2 to 4, so the joint project grows by 2.
  EXPECT_EQ(diff.projects[0].delta.counts[0], 2);
  EXPECT_NE(DiffText(diff).find("(modules named on their own)"), std::string::npos);
}

}  // namespace
}  // namespace quorvik::testing
