/*
 * Checks the functions that cut, join and compare Windows paths, and the two questions whether a
 * file or a folder is there. The path functions are run over tables of text and expected answers,
 * with no disk behind them. The existence checks need a fake run: each case gets a new one with
 * the same file and folder in it, asks through a Reading, and then looks at the messages the
 * window was given.
 */
#include "support/path_helpers.h"

#include <gtest/gtest.h>

#include "tests/common/fake_platform.h"

namespace quorvik {
namespace {

struct SplitCase {
  const char* data;
  char separator;
  bool keep_left;
  const char* expected;
};

// The separator belongs to neither side: "a=b=c" gives "a=b" and "c". Without a separator both
// sides are empty, so the answer alone does not tell that from a separator at the edge, as in "=x"
// on the left. Spaces next to the separator are kept.
TEST(SplitAtLast, CutsAtTheLastSeparatorOnly) {
  const SplitCase cases[] = {
      {"C:\\Projects\\App\\App.vbp", '\\', true, "C:\\Projects\\App"},
      {"C:\\Projects\\App\\App.vbp", '\\', false, "App.vbp"},
      {"Module=Module1; Module1.bas", ';', false, " Module1.bas"},
      {"a=b=c", '=', true, "a=b"},
      {"a=b=c", '=', false, "c"},
      {"Form1.frm", '=', true, ""},
      {"Form1.frm", '=', false, ""},
      {"=x", '=', true, ""},
      {"x=", '=', false, ""},
      {"=x", '=', false, "x"},
      {"x=", '=', true, "x"},
      // Case matters: a capital is no separator for its small letter.
      {"aXbxc", 'X', false, "bxc"},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitAtLast(c.data, c.separator, c.keep_left), c.expected)
        << c.data << " at " << c.separator << (c.keep_left ? " left" : " right");
  }
}

// An empty path gets the backslash as well and so comes out as "\".
TEST(AppendBackslash, AddsOneOnlyWhenMissing) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Temp", "C:\\Temp\\"},
      {"C:\\Temp\\", "C:\\Temp\\"},
      {"", "\\"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(AppendBackslash(path), expected) << path;
}

// A pointer to the function lets one table serve all three, which must therefore share this
// signature; the word beside it names the function in a failure.
struct PartCase {
  std::string (*extract)(std::string_view);
  const char* what;
  const char* path;
  const char* expected;
};

// Where there is no backslash or no dot to cut at, the whole path is the answer, so a caller
// cannot take every answer for a bare part. A folder loses its closing backslash except at the
// root: "C:\App.vbp" gives "C:\", since "C:" alone would mean the current folder of that drive.
TEST(ExtractParts, AnswerThePartOrThePathItself) {
  const PartCase cases[] = {
      {ExtractFileName, "name", "C:\\Projects\\App\\App.vbp", "App.vbp"},
      {ExtractFileName, "name", "App.vbp", "App.vbp"},
      {ExtractFileName, "name", "", ""},
      {ExtractFileName, "name", "..\\Shared\\Util.bas", "Util.bas"},
      {ExtractExtension, "extension", "main.CPP", "CPP"},
      {ExtractExtension, "extension", "main.cpp", "cpp"},
      {ExtractExtension, "extension", "C:\\src\\Makefile", "C:\\src\\Makefile"},
      {ExtractExtension, "extension", "h", "h"},
      {ExtractExtension, "extension", "C:\\My.Projects\\App\\App.vbp", "vbp"},
      // A dot in a folder's name is no extension of the file.
      {ExtractExtension, "extension", "C:\\My.Projects\\Makefile", "C:\\My.Projects\\Makefile"},
      {ExtractExtension, "extension", "C:\\src\\archive.tar.gz", "gz"},
      {ExtractFolder, "folder", "C:\\Projects\\App\\App.vbp", "C:\\Projects\\App"},
      {ExtractFolder, "folder", "App.vbp", "App.vbp"},
      {ExtractFolder, "folder", "C:\\App.vbp", "C:\\"},
  };
  for (const PartCase& c : cases) {
    EXPECT_EQ(c.extract(c.path), c.expected) << c.what << " of \"" << c.path << "\"";
  }
}

TEST(ExtractParts, AnswerOfSpacesOnlyStandsForThePath) {
  // The part is blank but for spaces, so the path itself is the answer.
  EXPECT_EQ(ExtractFileName("C:\\Work\\   "), "C:\\Work\\   ");
  // Two spaces follow the last dot, and the extension falls back to the path just as the name
  // does.
  EXPECT_EQ(ExtractExtension("C:\\Work\\App.  "), "C:\\Work\\App.  ");
  // A part with spaces around a name keeps them.
  EXPECT_EQ(ExtractFileName("C:\\Work\\ App.vbp"), " App.vbp");
}

// Capitals and small letters count as the same, as do both kinds of slash, and dot parts are
// worked out before comparing. A bare "r.tmp" is not joined to any folder, so it differs from
// "C:\r.tmp".
TEST(SamePath, ComparesWindowsPathsAsTheyNameFiles) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"C:\\Temp\\r.tmp", "c:\\temp\\R.TMP", true},
      {"C:\\Work\\..\\Temp\\r.tmp", "C:\\Temp\\r.tmp", true},
      {"C:\\Temp\\.\\r.tmp", "C:/Temp/r.tmp", true},
      {"C:\\Temp\\r.tmp", "C:\\Temp\\r.tmp2", false},
      {"C:\\Temp\\r.tmp", "D:\\Temp\\r.tmp", false},
      {"C:\\..\\r.tmp", "C:\\r.tmp", true},  // never above the drive
      {"r.tmp", "C:\\r.tmp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SamePath(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// The entry is read from the folder and the parts are then worked through in order: from
// "C:\Work\App" the two ".." of "..\..\lib/zlib/adler32.c" take away App and Work, leaving
// "C:\lib\zlib\adler32.c". An entry with a drive but no root joins the folder only if the drive is
// the same; "D:x.c" from "C:\Work" starts at the root of D. With no folder the answer stays
// relative.
TEST(FullPath, JoinsAndTakesOutDotPartsAsWindowsDoes) {
  const struct {
    const char* folder;
    const char* entry;
    const char* full;
  } cases[] = {
      {"C:\\Work\\App", "main.c", "C:\\Work\\App\\main.c"},
      {"C:\\Work\\App\\", ".\\main.c", "C:\\Work\\App\\main.c"},
      {"C:\\Work\\App", "..\\..\\lib/zlib/adler32.c", "C:\\lib\\zlib\\adler32.c"},
      {"C:\\Work\\App", "src\\.\\x\\..\\y.c", "C:\\Work\\App\\src\\y.c"},
      {"C:\\Work", "a\\\\b.c", "C:\\Work\\a\\b.c"},  // an empty part goes
      {"C:\\Work", "..\\..\\..\\x.c", "C:\\x.c"},    // never above the drive
      {"C:\\Work", "\\src\\x.c", "C:\\src\\x.c"},    // the folder's drive
      {"C:\\Work", "D:\\Lib\\..\\x.c", "D:\\x.c"},   // full already
      {"C:\\Work", "C:x.c", "C:\\Work\\x.c"},        // the drive's folder
      {"C:\\Work", "D:x.c", "D:\\x.c"},
      {"\\\\srv\\share\\App", "..\\..\\x.c", "\\\\srv\\share\\x.c"},  // nor above the share
      {"\\\\srv\\share\\App", "\\x.c", "\\\\srv\\share\\x.c"},
      {"C:\\Work", "\\\\srv\\share\\.\\x.c", "\\\\srv\\share\\x.c"},
      {"C:\\My (Old) & \"New\"", "a b\\x.c", "C:\\My (Old) & \"New\"\\a b\\x.c"},
      {"C:\\", "x.c", "C:\\x.c"},
      {"C:\\Work", ".", "C:\\Work"},
      {"", "a\\..\\b.c", "b.c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FullPath(c.folder, c.entry), c.full) << c.folder << " + " << c.entry;
  }
}

// The existence checks answer quietly when the file or folder is there, and
// otherwise tell the user once, by the title of what was looked for.
TEST(ExistenceChecks, TellTheUserOnlyOfWhatIsMissing) {
  const struct {
    bool folder;  // FolderFound, else FileFound
    const char* path;
    bool found;
    const char* title;  // of the one message when not found
  } cases[] = {
      {false, "C:\\Work\\App\\App.vbp", true, nullptr},
      {false, "C:\\Work\\App\\Gone.bas", false, "File not found"},
      {false, "C:\\Work\\App", false, "File not found"},  // a folder is no file
      {true, "C:\\Work\\Empty", true, nullptr},
      {true, "C:\\Work\\Gone", false, "Folder not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A new run for each case, so the count of messages starts at zero.
    testing::FakeRun run;
    run.files.AddFile("C:\\Work\\App\\App.vbp", "");
    run.files.AddFolder("C:\\Work\\Empty");
    // The question is asked inside the callback, with the Reading it is handed; the window is
    // looked at only after ReadAndTell has returned.
    const bool found = testing::ReadAndTell(run.engine, [&](Reading& reading) {
      return c.folder ? reading.FolderFound(c.path) : reading.FileFound(c.path);
    });
    EXPECT_EQ(found, c.found);
    // A path that was found has no title in the table, so the case must end here before the title
    // is used.
    if (c.found) {
      EXPECT_TRUE(run.window.messages.empty());
      continue;
    }
    // Without exactly one message there is nothing sound to index below, so the test stops here.
    ASSERT_EQ(run.window.messages.size(), 1u);
    const Message& shown = run.window.messages[0];
    EXPECT_EQ(shown.title, c.title);
    EXPECT_EQ(shown.text, "Cannot locate:\r\n" + std::string(c.path));
    EXPECT_EQ(shown.icon, MessageIcon::kInformation);
    EXPECT_EQ(shown.buttons, MessageButtons::kOk);
  }
}

}  // namespace
}  // namespace quorvik
