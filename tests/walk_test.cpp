// Walking folders through a fake of the platform's folders.
#include "estate/walk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/text.h"

namespace quorvik {
namespace {

// Folders as a map from a folder's path to its entries.
class FakeFolders final : public Folders {
 public:
  // The path is lower-cased here and in each lookup, so "C:\E\A" and "c:\e\a" are one folder.
  // Nothing else is evened out: a closing backslash is part of the key. Adding a folder again
  // replaces its entries.
  void Add(const std::string& folder, std::vector<FolderEntry> entries) {
    folders_[ToLowerAscii(folder)] = std::move(entries);
  }
  void Fail(const std::string& folder) { failing_.push_back(ToLowerAscii(folder)); }

  EntryType TypeOf(const std::string& path) override {
    // Knows folders only: the path of a file that is merely an entry of some folder answers
    // kMissing.
    return folders_.count(ToLowerAscii(path)) ? EntryType::kFolder : EntryType::kMissing;
  }
  std::vector<FolderEntry> List(const std::string& folder) override {
    // Counted before the check for failing folders, so a listing that throws is counted too.
    ++listed;
    for (const std::string& failing : failing_) {
      if (failing == ToLowerAscii(folder)) throw FileError(5, "Access is denied");
    }
    // at() throws std::out_of_range for a folder that was never added, so a walk into "C:\E\loop"
    // does not pass for an empty folder.
    return folders_.at(ToLowerAscii(folder));
  }
  std::string Canonical(const std::string& path) override { return path; }
  std::string Identity(const std::string& path) override { return ToLowerAscii(path); }
  std::string NativeForm(const std::string& path) override { return Canonical(path); }
  std::string NativeWorkingFolder() override { return {}; }

  int listed = 0;

 private:
  std::map<std::string, std::vector<FolderEntry>> folders_;
  std::vector<std::string> failing_;
};

constexpr EntryType kFile = EntryType::kFile;
constexpr EntryType kFolder = EntryType::kFolder;
constexpr EntryType kLink = EntryType::kLink;

TEST(Walk, FindsProjectAndModuleFilesInCaseBlindOrderWithoutFollowingLinks) {
  FakeFolders folders;
  // The entries stand in no useful order on purpose of the check. Two are links, one is neither
  // file nor folder, and "odd\name.bas" holds a backslash in its name: none of these may turn up
  // in the results, although two end in a wanted extension.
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
  std::vector<std::string> failures;
  WalkFolder(folders, "C:\\E", result,
             [&](const std::string& folder, const FileError&) { failures.push_back(folder); });
  // A folder takes its place among the files beside it by name: below A, "build.mak" comes before
  // all of "deep", and "deep" before "Suite.vbg".
  EXPECT_EQ(
      result.project_files,
      (std::vector<std::string>{"C:\\E\\A\\build.mak", "C:\\E\\A\\deep\\p.dsp",
                                "C:\\E\\A\\Suite.vbg", "C:\\E\\b\\app.DSW", "C:\\E\\zeta.VBP"}));
  EXPECT_EQ(result.module_files,
            (std::vector<std::string>{"C:\\E\\A\\deep\\c.ctl", "C:\\E\\A\\deep\\d.dsr",
                                      "C:\\E\\A\\deep\\f.frm", "C:\\E\\A\\deep\\k.cls",
                                      "C:\\E\\A\\deep\\s.cpp", "C:\\E\\b\\x.c", "C:\\E\\b\\y.HPP",
                                      "C:\\E\\Main.Bas"}));
  EXPECT_TRUE(failures.empty());
  // The four are C:\E, A, A\deep and b.
  EXPECT_EQ(folders.listed, 4);  // the linked folder was never listed
}

TEST(Walk, AFolderThatCannotBeReadIsToldAndTheWalkGoesOn) {
  FakeFolders folders;
  // The root ends in a backslash here. Joining with a second one would ask the fake for
  // "C:\E\\open", which it does not have.
  folders.Add("C:\\E\\", {{"locked", kFolder}, {"open", kFolder}});
  folders.Add("C:\\E\\locked", {});
  folders.Add("C:\\E\\open", {{"a.vbp", kFile}});
  folders.Fail("C:\\E\\locked");
  WalkResult result;
  std::vector<std::string> failures;
  WalkFolder(folders, "C:\\E\\", result, [&](const std::string& folder, const FileError& error) {
    failures.push_back(folder + " " + error.description());
  });
  // "locked" sorts before "open", so finding a.vbp shows that the walk went on after the failure.
  EXPECT_EQ(result.project_files, std::vector<std::string>{"C:\\E\\open\\a.vbp"});
  EXPECT_EQ(failures, std::vector<std::string>{"C:\\E\\locked Access is denied"});
}

TEST(Walk, RolesFollowTheExtensionWhateverItsCase) {
  struct Case {
    const char* path;
    // Two paths have a dot in a folder's name. Only the last part of the path counts:
    // "C:\x.y\a.FRM" is a module file, while "C:\x.bas\noext" has no extension at all.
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
