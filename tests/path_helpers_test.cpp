/*
 * Checks the helpers that take paths apart and those that look for a file or folder. The first
 * group are plain functions from text to text, tested by tables; their edge cases are a missing
 * separator, an empty part and a part of spaces only. The second group works on a fake run, whose
 * file system is filled before each test and whose window collects the messages. Something found
 * must leave that window empty, and something missing must show exactly one message.
 */
#include "support/path_helpers.h"

#include <gtest/gtest.h>

#include "fake_platform.h"

namespace quorvik {
namespace {

struct SplitCase {
  const char* data;
  char separator;
  bool keep_left;
  const char* expected;
};

// Without the separator both sides are empty, not the whole text. An empty side looks the same, so
// a caller cannot tell "=x" from "Form1.frm" by the left part alone.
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

// An empty path becomes "\\", which names the root of the current drive and no longer "no folder".
TEST(AppendBackslash, AddsOneOnlyWhenMissing) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Temp", "C:\\Temp\\"},
      {"C:\\Temp\\", "C:\\Temp\\"},
      {"", "\\"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(AppendBackslash(path), expected) << path;
}

struct PartCase {
  // A plain function pointer lets one table run all three extractors, which share this signature.
  std::string (*extract)(std::string_view);
  const char* what;
  const char* path;
  const char* expected;
};

// When there is no such part, the answer is the whole path, never an empty text, except for an
// empty path. "h" as an extension may therefore be a file named h. The folder of "C:\\App.vbp"
// keeps its backslash, since "C:" alone would mean the drive's current folder.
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
  // The text after the last dot is two spaces, which counts as no extension.
  EXPECT_EQ(ExtractExtension("C:\\Work\\App.  "), "C:\\Work\\App.  ");
  // A part with spaces around a name keeps them.
  EXPECT_EQ(ExtractFileName("C:\\Work\\ App.vbp"), " App.vbp");
}

// GoogleTest builds a new fixture object for each test, so the message list starts empty and no
// test sees the files or messages of another.
class ExistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.files.AddFile("C:\\Work\\App\\App.vbp", "");
    run.files.AddFolder("C:\\Work\\Empty");
  }
  // The path must stand alone on the second line of the message, exactly as it was passed in.
  void ExpectOneMessage(const std::string& title, const std::string& path) {
    // A failed ASSERT leaves this helper before the index below would read an empty list; the
    // calling test itself goes on.
    ASSERT_EQ(run.window.messages.size(), 1u);
    const Message& shown = run.window.messages[0];
    EXPECT_EQ(shown.title, title);
    EXPECT_EQ(shown.text, "Cannot locate:\r\n" + path);
    EXPECT_EQ(shown.icon, MessageIcon::kInformation);
    EXPECT_EQ(shown.buttons, MessageButtons::kOk);
  }
  testing::FakeRun run;
};

TEST_F(ExistenceTest, FileFoundIsQuietForAnExistingFile) {
  EXPECT_TRUE(FileFound(run.engine, "C:\\Work\\App\\App.vbp"));
  EXPECT_TRUE(run.window.messages.empty());
}

TEST_F(ExistenceTest, FileFoundTellsTheUserOfAMissingFile) {
  EXPECT_FALSE(FileFound(run.engine, "C:\\Work\\App\\Gone.bas"));
  ExpectOneMessage("File not found", "C:\\Work\\App\\Gone.bas");
}

// The path is the folder of the file added in SetUp. FileFound must not accept it merely because
// the path leads somewhere.
TEST_F(ExistenceTest, FileFoundTakesAFolderForNoFile) {
  EXPECT_FALSE(FileFound(run.engine, "C:\\Work\\App"));
  ExpectOneMessage("File not found", "C:\\Work\\App");
}

// The folder holds no file, so existence must not be judged by the files below it.
TEST_F(ExistenceTest, FolderFoundIsQuietForAnExistingFolder) {
  EXPECT_TRUE(FolderFound(run.engine, "C:\\Work\\Empty"));
  EXPECT_TRUE(run.window.messages.empty());
}

TEST_F(ExistenceTest, FolderFoundTellsTheUserOfAMissingFolder) {
  // Nothing in SetUp adds this path, and the message differs from that for a file only in its
  // title.
  EXPECT_FALSE(FolderFound(run.engine, "C:\\Work\\Gone"));
  ExpectOneMessage("Folder not found", "C:\\Work\\Gone");
}

}  // namespace
}  // namespace quorvik
