#include "run/looked_up.h"

#include <gtest/gtest.h>

#include "tests/common/fake_platform.h"

namespace quorvik {
namespace {

using testing::FakeFileSystem;

// A folder the walk listed answers for the names in it, in any case, and
// for those not in it, without a look at the disk; whatever a listing
// cannot tell, and every path outside the folders listed, is looked up
// once.
TEST(LookedUp, AListedFolderAnswersForItsNamesAndTheRestIsLookedUpOnce) {
  FakeFileSystem files;
  files.AddFile("C:\\src\\Main.c", "");
  files.AddFile("C:\\src\\lib\\a.h", "");
  files.AddFile("C:\\other\\b.h", "");
  LookedUp looked_up;
  looked_up.AddListing("C:\\src\\", {{"Main.c", EntryType::kFile},
                                     {"lib", EntryType::kFolder},
                                     {"link.h", EntryType::kLink},
                                     {"twice", EntryType::kFile},
                                     {"TWICE", EntryType::kFolder}});
  const struct {
    const char* path;
    bool file;
    bool exists;
    int looks;  // calls to the file system it costs
  } cases[] = {
      {"C:\\src\\Main.c", true, true, 0},
      {"c:\\SRC\\main.C", true, true, 0},
      {"C:\\src\\Directory.Build.props", true, false, 0},
      {"C:\\src\\lib", true, false, 0},
      {"C:\\src\\lib", false, true, 0},
      {"C:\\src\\Main.c", false, false, 0},
      {"C:\\src\\link.h", true, false, 1},     // a link: the system follows it
      {"C:\\src\\twice", true, false, 1},      // two entries differ in case only
      {"C:\\src\\.\\Main.c", true, false, 1},  // not a plain path: the system's answer
      {"C:\\src\\lib\\a.h", true, true, 1},   // a folder not listed
      {"C:\\src\\lib\\a.h", true, true, 0},   // and not again
      {"C:\\other\\gone.h", true, false, 1},
      {"C:\\other\\gone.h", true, false, 0},
  };
  for (const auto& c : cases) {
    const int before = files.exists_calls + files.folder_exists_calls;
    const bool exists =
        c.file ? looked_up.FileExists(files, c.path) : looked_up.FolderExists(files, c.path);
    EXPECT_EQ(exists, c.exists) << c.path;
    EXPECT_EQ(files.exists_calls + files.folder_exists_calls - before, c.looks) << c.path;
  }
}

}  // namespace
}  // namespace quorvik
