// How the estate's page names files in little room: labels that tell each
// file from the others, names cut to the width they are drawn in, and the
// folder the tables write their paths below.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "estate/html/labels.h"
#include "estate/html/root_folder.h"
#include "estate/html/text_width.h"

namespace quorvik {
namespace {

using Strings = std::vector<std::string>;

Strings Labels(const std::vector<std::string_view>& paths) { return UniqueLabels(paths); }

TEST(PageLabels, ANameSharedBySeveralFilesTakesAsManyFoldersAsTellThemApart) {
  const struct Case {
    const char* what;
    std::vector<std::string_view> paths;
    Strings labels;
  } cases[] = {
      {"a name alone", {"tree/a/Project1.vbp", "tree/b/Other.vbp"}, {"Project1.vbp", "Other.vbp"}},
      {"one folder tells them apart",
       {"test/Basic/Project1.vbp", "test/Chat/Project1.vbp", "x.vbp"},
       {"Basic/Project1.vbp", "Chat/Project1.vbp", "x.vbp"}},
      {"two folders for two of them, one for the third",
       {"a/test/P.vbp", "b/test/P.vbp", "c/P.vbp"},
       {"a/test/P.vbp", "b/test/P.vbp", "c/P.vbp"}},
      {"the same file twice keeps one label",
       {"x/P.vbp", "x/P.vbp", "y/P.vbp"},
       {"x/P.vbp", "x/P.vbp", "y/P.vbp"}},
      {"a path that is all of another's end", {"P.vbp", "a/P.vbp"}, {"P.vbp", "a/P.vbp"}},
      {"Windows separators", {"w\\a\\M.bas", "w\\b\\M.bas"}, {"a\\M.bas", "b\\M.bas"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Labels(c.paths), c.labels) << c.what;
}

TEST(PageLabels, ANameIsCutToItsWidthBetweenCharactersWithAnEllipsis) {
  constexpr double kSize = 12;
  const std::string whole = "a_rather_long_module_name.bas";
  EXPECT_EQ(FitText(whole, TextWidth(whole, kSize), kSize), whole);
  for (double width : {150.0, 80.0, 40.0, 25.0}) {
    const std::string cut = FitText(whole, width, kSize);
    ASSERT_FALSE(cut.empty()) << width;
    EXPECT_TRUE(cut.ends_with("\u2026")) << cut;
    EXPECT_TRUE(whole.starts_with(cut.substr(0, cut.size() - 3))) << cut;
    EXPECT_LE(TextWidth(cut, kSize), width) << cut;
  }
  EXPECT_EQ(FitText(whole, 5, kSize), "");  // not even a letter and the ellipsis
  // Bold is wider; a character of two bytes is kept whole or left out.
  EXPECT_GT(TextWidth(whole, kSize, FontWeight::kBold), TextWidth(whole, kSize));
  const std::string accented = "mod\xc3\xa9t\xc3\xa9.bas";
  for (double width = 10; width < TextWidth(accented, kSize); width += 1) {
    const std::string cut = FitText(accented, width, kSize);
    if (cut.empty()) continue;
    const std::string start = cut.substr(0, cut.size() - 3);
    EXPECT_TRUE(accented.starts_with(start)) << width;
    EXPECT_NE(start.back(), '\xc3') << width;
  }
}

// The folders that tell a label from the others are those nearest its
// name: a label too wide loses its start, and its name only when the name
// alone is too wide.
TEST(PageLabels, ALabelTooWideLosesItsStartFirst) {
  constexpr double kSize = 11;
  const std::string label = "a_folder_with_a_long_name/Basic/Project1.vbp";
  EXPECT_EQ(FitLabel(label, TextWidth(label, kSize), kSize), label);
  EXPECT_EQ(FitLabel(label, TextWidth("\u2026me/Basic/Project1.vbp", kSize), kSize),
            "\u2026me/Basic/Project1.vbp");
  const std::string name = FitLabel(label, TextWidth("Project1.vbp", kSize) - 1, kSize);
  EXPECT_TRUE(name.starts_with("Proj") && name.ends_with("\u2026")) << name;
  EXPECT_EQ(FitLabel("Project1.vbp", 40, kSize), FitText("Project1.vbp", 40, kSize));
}

InventoryModule Module(std::string file) { return {std::move(file), EntryStatus::kCounted}; }

TEST(PageRootFolder, IsTheDeepestFolderEveryInputAndFileStandsIn) {
  Inventory estate;
  estate.groups = {{"trees/vb/Suite.vbg", Mode::kVisualBasic, EntryStatus::kCounted}};
  InventoryProject app{"trees/vb/App/App.vbp", Mode::kVisualBasic, 0, EntryStatus::kCounted};
  app.root = "trees";
  app.modules = {Module("trees/vb/App/a.bas"), Module("trees/vb/shared/s.bas")};
  estate.projects = {app};
  // The input named was trees: the root is trees/, though every file is
  // below trees/vb/.
  EXPECT_EQ(RootFolder(estate), "trees/");
  estate.projects[0].root = "trees/vb";
  EXPECT_EQ(RootFolder(estate), "trees/vb/");
  // A file elsewhere narrows it; a folder that only begins alike does not
  // count as the same.
  estate.projects[0].modules.push_back(Module("trees/vbx/b.bas"));
  EXPECT_EQ(RootFolder(estate), "trees/");
  estate.projects[0].modules.push_back(Module("other/c.bas"));
  EXPECT_EQ(RootFolder(estate), "");
  // A project of another language may be named by an address: it counts
  // for nothing.
  Inventory site;
  InventoryProject web{"http://localhost/Site", Mode::kC, -1, EntryStatus::kSkipped};
  web.language = "web site";
  InventoryProject c{"Z:\\src\\zlib\\zlib.dsp", Mode::kC, -1, EntryStatus::kCounted};
  c.modules = {Module("Z:\\src\\zlib\\adler32.c"), Module("Z:\\src\\zlib\\contrib\\x.c")};
  site.projects = {web, c};
  EXPECT_EQ(RootFolder(site), "Z:\\src\\zlib\\");
}

TEST(PageRootFolder, APathIsWrittenBelowItOnlyWhenItStandsInIt) {
  const struct Case {
    const char* path;
    const char* root;
    const char* below;
  } cases[] = {
      {"trees/vb/App.vbp", "trees/", "vb/App.vbp"},
      {"Z:\\src\\zlib\\a.c", "Z:\\src\\", "zlib\\a.c"},
      {"treesx/a.c", "trees/", "treesx/a.c"},
      {"trees/", "trees/", "trees/"},
      {"a.c", "", "a.c"},
  };
  for (const Case& c : cases) EXPECT_EQ(BelowRoot(c.path, c.root), c.below) << c.path;
}

}  // namespace
}  // namespace quorvik
