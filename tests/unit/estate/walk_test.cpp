// Walking folders through a fake of the platform's folders.
#include "estate/plan/walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/text.h"
#include "tests/common/fake_platform.h"

namespace quorvik {
namespace {

// Folders as a map from a folder's path to its entries.
class FakeFolders final : public Folders {
 public:
  // Stores the entries under the lower-cased path, so a folder is found whatever case it is asked
  // for in. Adding the same folder again replaces its entries.
  void Add(const std::string& folder, std::vector<FolderEntry> entries) {
    folders_[ToLowerAscii(folder)] = std::move(entries);
  }
  // Makes List throw for this folder even when it was also given entries, because List looks here
  // first.
  void Fail(const std::string& folder) { failing_.push_back(ToLowerAscii(folder)); }

  // Knows folders only: a file added as an entry answers kMissing here.
  EntryType TypeOf(const std::string& path) override {
    return folders_.count(ToLowerAscii(path)) ? EntryType::kFolder : EntryType::kMissing;
  }
  std::vector<FolderEntry> List(const std::string& folder) override {
    // Counted before a failure is thrown, so a folder that cannot be read counts as listed too.
    ++listed;
    for (const std::string& failing : failing_) {
      if (failing == ToLowerAscii(folder)) throw FileError(5, "Access is denied");
    }
    // at() throws std::out_of_range for a folder that was not added, so a walk into an unexpected
    // folder does not pass for a walk into an empty one.
    return folders_.at(ToLowerAscii(folder));
  }
  std::string Canonical(const std::string& path) override { return path; }
  EntryType TargetTypeOf(const std::string& path) override { return TypeOf(path); }
  // Identity and PathKey fold case as the map's keys do, so two spellings of one folder compare
  // equal.
  std::string Identity(const std::string& path) override { return ToLowerAscii(path); }
  std::string PathKey(const std::string& path) override { return ToLowerAscii(path); }
  std::string NativeForm(const std::string& path) override { return Canonical(path); }
  std::string NativeWorkingFolder() override { return {}; }

  // Belongs to this object alone: a copy of the fake goes on counting for itself.
  int listed = 0;

 private:
  std::map<std::string, std::vector<FolderEntry>> folders_;
  std::vector<std::string> failing_;
};

// Walks with every listing on the test's thread.
void WalkFolder(FakeFolders& folders, const std::string& folder, WalkResult& result,
                const WalkFilter& excluded = {}) {
  testing::FakeFileSystem files;
  PlanWorkers serial(files, folders);
  // The qualified name reaches the function under test, not this wrapper of the same name.
  quorvik::WalkFolder(serial, folder, result, excluded);
}

constexpr EntryType kFile = EntryType::kFile;
constexpr EntryType kFolder = EntryType::kFolder;
constexpr EntryType kLink = EntryType::kLink;

TEST(Walk, FindsProjectAndModuleFilesInCaseBlindOrderWithoutFollowingLinks) {
  FakeFolders folders;
  // The entries stand out of order and in mixed case, so the order of the results has to come from
  // the walk.
  folders.Add("C:\\E", {{"zeta.VBP", kFile},
                        {"b", kFolder},
                        {"A", kFolder},
                        {"loop", kLink},
                        {"linked.vbp", kLink},
                        {"readme.txt", kFile},
                        {"odd\\name.bas", kFile},
                        {"Main.Bas", kFile},
                        {"dev", EntryType::kOther}});
  folders.Add("C:\\E\\b", {{"app.DSW", kFile}, {"x.c", kFile}, {"y.HPP", kFile}});
  folders.Add("C:\\E\\A", {{"Suite.vbg", kFile}, {"build.mak", kFile}, {"deep", kFolder}});
  folders.Add("C:\\E\\A\\deep", {{"p.dsp", kFile},
                                 {"f.frm", kFile},
                                 {"c.ctl", kFile},
                                 {"d.dsr", kFile},
                                 {"k.cls", kFile},
                                 {"s.cpp", kFile}});
  WalkResult result;
  WalkFolder(folders, "C:\\E", result);
  // By byte value "Suite.vbg" would come before "build.mak", since capitals sort first. Case
  // blind, the order inside A is build.mak, deep, Suite.vbg, and the files of deep stand where the
  // folder's name falls.
  EXPECT_EQ(
      result.project_files,
      (std::vector<std::string>{"C:\\E\\A\\build.mak", "C:\\E\\A\\deep\\p.dsp",
                                "C:\\E\\A\\Suite.vbg", "C:\\E\\b\\app.DSW", "C:\\E\\zeta.VBP"}));
  EXPECT_EQ(result.module_files,
            (std::vector<std::string>{"C:\\E\\A\\deep\\c.ctl", "C:\\E\\A\\deep\\d.dsr",
                                      "C:\\E\\A\\deep\\f.frm", "C:\\E\\A\\deep\\k.cls",
                                      "C:\\E\\A\\deep\\s.cpp", "C:\\E\\b\\x.c", "C:\\E\\b\\y.HPP",
                                      "C:\\E\\Main.Bas"}));
  ASSERT_EQ(result.problems.size(), 1u);  // the name with a backslash
  EXPECT_EQ(result.problems[0].name, "odd\\name.bas");
  EXPECT_EQ(folders.listed, 4);  // the linked folder was never listed
}

TEST(Walk, AFolderThatCannotBeReadIsToldAndTheWalkGoesOn) {
  FakeFolders folders;
  // The root is added with its trailing backslash, so the walk must list it as it was spelt and
  // still join names to it with a single backslash.
  folders.Add("C:\\E\\", {{"locked", kFolder}, {"open", kFolder}});
  folders.Add("C:\\E\\locked", {});
  folders.Add("C:\\E\\open", {{"a.vbp", kFile}});
  folders.Fail("C:\\E\\locked");
  WalkResult result;
  WalkFolder(folders, "C:\\E\\", result);
  EXPECT_EQ(result.project_files, std::vector<std::string>{"C:\\E\\open\\a.vbp"});
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].folder, "C:\\E\\locked");
  // The name is empty because the listing itself failed, not one entry; the folder is the locked
  // one, not its parent.
  EXPECT_EQ(result.problems[0].name, "");
  EXPECT_EQ(result.problems[0].error.description(), "Access is denied");
}

// Regression: "e\..." names "e" again once Windows drops the dots, so the
// walk listed e for ever; "dir." beside "dir" read dir in its place.
TEST(Walk, NamesNoWindowsPathCanHoldAreProblemsAndNeverWalked) {
  FakeFolders folders;
  folders.Add("C:\\E", {{"...", kFolder},
                        {"dir.", kFolder},
                        {"dir", kFolder},
                        {"space ", kFolder},
                        {"a\\b", kFolder},
                        {"p.vbp.", kFile},
                        {"q.vbp ", kFile}});
  // Only "dir" is given contents. The fake does not drop dots, so listing "dir." would end in at()
  // throwing.
  folders.Add("C:\\E\\dir", {{"p.vbp", kFile}});
  WalkResult result;
  WalkFolder(folders, "C:\\E", result);
  EXPECT_EQ(result.project_files, std::vector<std::string>{"C:\\E\\dir\\p.vbp"});
  std::vector<std::string> problems;
  for (const WalkProblem& problem : result.problems) {
    EXPECT_EQ(problem.folder, "C:\\E");
    // One number serves all three reasons; the description tells a dot, a space and a backslash
    // apart.
    EXPECT_EQ(problem.error.number(), 123);
    problems.push_back(problem.name + ": " + problem.error.description());
  }
  const std::string kCannot = ": The name cannot be written as a Windows path: it ";
  // The problems come in order of name, not of listing: "a\b" was added fifth and stands second.
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "..." + kCannot + "ends in a dot", "a\\b" + kCannot + "holds a backslash",
                "dir." + kCannot + "ends in a dot", "p.vbp." + kCannot + "ends in a dot",
                "q.vbp " + kCannot + "ends in a space", "space " + kCannot + "ends in a space"}));
  EXPECT_EQ(folders.listed, 2);
}

// Compares name by name, not character by character along the whole path. The character '7' sorts
// before a backslash, so a plain comparison would put Alone7z\a.c ahead of alone\b.c; by names,
// "alone" is the start of "Alone7z" and goes first.
TEST(Walk, PathsAreOrderedFolderByFolderEachNameCaseBlind) {
  std::vector<std::string> paths{"C:\\E\\CPP\\a.c",   "C:\\E\\c\\z.c",     "C:\\E\\Alone7z\\a.c",
                                 "C:\\E\\alone\\b.c", "C:\\E\\alone\\A.c", "C:\\E\\b.c"};
  std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return WalkOrderBefore(a, b);
  });
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\E\\alone\\A.c", "C:\\E\\alone\\b.c",
                                             "C:\\E\\Alone7z\\a.c", "C:\\E\\b.c", "C:\\E\\c\\z.c",
                                             "C:\\E\\CPP\\a.c"}));
  // A folder's path goes before the paths below it.
  EXPECT_TRUE(WalkOrderBefore("C:\\E", "C:\\E\\a"));
  EXPECT_FALSE(WalkOrderBefore("C:\\E\\a", "C:\\E"));
  // Paths that differ only in case are equal, so neither goes before the other, as a sort's
  // ordering requires.
  EXPECT_FALSE(WalkOrderBefore("C:\\E\\a", "C:\\e\\A"));
}

TEST(Walk, TheFilterPassesOverEntriesAndWhatIsBelowThem) {
  FakeFolders folders;
  // The folder "skip" is deliberately not added to the fake: an attempt to list it would throw.
  folders.Add("C:\\E",
              {{"skip", kFolder}, {"keep", kFolder}, {"old.vbp", kFile}, {"new.vbp", kFile}});
  folders.Add("C:\\E\\keep", {{"a.vbp", kFile}, {"b.bas", kFile}});
  std::vector<std::string> asked;
  WalkResult result;
  // The filter gets the path below the walked folder and the bare name, and answers true to leave
  // the entry out. It does so here in three ways: a folder by name, a file by relative path and a
  // file by name.
  WalkFolder(folders, "C:\\E", result, [&](std::string_view relative, std::string_view name) {
    asked.push_back(std::string(relative) + "|" + std::string(name));
    return name == "skip" || relative == "keep\\b.bas" || name == "old.vbp";
  });
  EXPECT_EQ(result.project_files,
            (std::vector<std::string>{"C:\\E\\keep\\a.vbp", "C:\\E\\new.vbp"}));
  // b.bas is the only module file in the tree, so an empty list shows that the relative path was
  // matched.
  EXPECT_TRUE(result.module_files.empty());
  EXPECT_EQ(folders.listed, 2);  // never into skip
  // Looks for one question among the others, so the order in which the filter is asked stays open.
  EXPECT_NE(std::find(asked.begin(), asked.end(), "keep\\a.vbp|a.vbp"), asked.end());
}

// A tree of folders eight deep, each with files of every role, some names
// that differ only in case, a folder that cannot be read and a name no
// Windows path can hold: listed by four threads at once, it walks to what
// one thread finds, in the same order, whichever thread lists what.
TEST(Walk, FoldersListedAtOnceByManyThreadsWalkAsOneThreadWalks) {
  FakeFolders folders;
  // Built level by level: each round adds the folders of one depth and collects their subfolders
  // for the next. That gives 1 + 3 + 9 and so on up to 2187, or 3280 folders.
  std::vector<std::string> level{"C:\\E"};
  for (int depth = 0; depth < 8; ++depth) {
    std::vector<std::string> next;
    for (const std::string& folder : level) {
      std::vector<FolderEntry> entries{{"m.bas", kFile}, {"M.BAS", kFile}, {"p.vbp", kFile},
                                       {"s.c", kFile},   {"bad.", kFile},  {"notes.txt", kFile}};
      // The deepest folders get no subfolders, so no entry names a folder that was not added.
      if (depth < 7) {
        for (const char* sub : {"a", "B", "c"}) {
          entries.push_back({sub, kFolder});
          next.push_back(folder + "\\" + sub);
        }
      }
      folders.Add(folder, entries);
    }
    level = std::move(next);
  }
  // Takes 364 folders out of the walk: this one at depth 2 and its descendants down to depth 7.
  folders.Fail("C:\\E\\a\\B");
  WalkResult alone;
  WalkFolder(folders, "C:\\E", alone);
  // Keeps the comparison below from passing on two nearly empty walks. The 2916 folders left hold
  // three module names each.
  ASSERT_GT(alone.module_files.size(), 3000u);

  testing::FakeFileSystem files;
  // The factories make separate fakes, so threads need not share one listing counter. The copies
  // are taken from folders once it is fully set up, and it outlives the workers that refer to it.
  PlanWorkers four(
      4, files, folders, [] { return std::make_unique<testing::FakeFileSystem>(); },
      [&folders] { return std::make_unique<FakeFolders>(folders); });
  // The same workers are used again with a fresh result each round, which gives the threads three
  // chances to interleave differently.
  for (int round = 0; round < 3; ++round) {
    WalkResult together;
    quorvik::WalkFolder(four, "C:\\E", together);
    EXPECT_EQ(together.project_files, alone.project_files);
    EXPECT_EQ(together.module_files, alone.module_files);
    ASSERT_EQ(together.problems.size(), alone.problems.size());
    for (std::size_t i = 0; i < alone.problems.size(); ++i) {
      EXPECT_EQ(together.problems[i].folder, alone.problems[i].folder);
      EXPECT_EQ(together.problems[i].name, alone.problems[i].name);
    }
  }
}

// The extension is that of the last name only: the dot in C:\x.bas\noext belongs to a folder, so
// the path has no role, and C:\x.y\a.FRM goes by its .FRM.
TEST(Walk, RolesFollowTheExtensionWhateverItsCase) {
  struct Case {
    const char* path;
    WalkRole role;
  } cases[] = {
      {"a.VBG", WalkRole::kProjectFile}, {"a.dsw", WalkRole::kProjectFile},
      {"a.Vbp", WalkRole::kProjectFile}, {"a.DSP", WalkRole::kProjectFile},
      {"a.mak", WalkRole::kProjectFile}, {"C:\\x.y\\a.FRM", WalkRole::kModuleFile},
      {"a.dsr", WalkRole::kModuleFile},  {"a.H", WalkRole::kModuleFile},
      {"a.hpp", WalkRole::kModuleFile},  {"a.cxx", WalkRole::kModuleFile},
      {"a.C++", WalkRole::kModuleFile},  {"a.inl", WalkRole::kModuleFile},
      {"a.rc", WalkRole::kNone},         {"C:\\x.bas\\noext", WalkRole::kNone},
      {"makefile", WalkRole::kNone},
  };
  for (const Case& item : cases) EXPECT_EQ(WalkRoleOf(item.path), item.role) << item.path;
}

}  // namespace
}  // namespace quorvik
