// The POSIX host: Windows paths on the native file system, its file layer,
// its temporary folder and its clock.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "host/folders.h"
#include "host/host.h"
#include "tests/common/scoped_temp_dir.h"

namespace quorvik {
namespace {

using testing::OnDriveZ;
using testing::ScopedEnv;
using testing::ScopedTempDir;
using testing::ScopedWorkingFolder;

// Reads in blocks of up to 4096 bytes until Read answers zero. A failure to open passes through to
// the caller.
std::string ReadAll(FileSystem& files, const std::string& path) {
  std::unique_ptr<ByteSource> source = files.OpenForReading(path);
  std::string content;
  char buffer[4096];
  while (std::size_t got = source->Read(buffer, sizeof buffer)) content.append(buffer, got);
  return content;
}

// The failure a call raises; fails the test when it raises none.
template <typename Call>
FileError FailureOf(Call call) {
  // Only a FileError is caught; another kind of exception leaves this function and fails the test
  // by itself.
  try {
    call();
  } catch (const FileError& error) {
    return error;
  }
  // ADD_FAILURE records the failure without leaving the function, so a placeholder error is still
  // returned for the caller's checks.
  ADD_FAILURE() << "no FileError raised";
  return FileError(0, "");
}

// Gives each test a new folder tree mapped as drive C: and a host built on it. The members are
// destroyed in reverse order, so the host goes before the temporary folder it reads.
class PosixHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("Work/App/App.dsp", "# project\r\n");
    dir.Write("Work/App/Main.CPP", "int main() {}\r\n");
    // Writing a file is what brings the folder Empty into being; the lookups that go through it
    // and back by ".." need it.
    dir.Write("Work/Empty/.keep", "");
    // The drive is set before the host is made, since MakeHostServices gets the options as they
    // stand at that moment.
    options.drives['C'] = dir.path();
    host = MakeHostServices(options);
  }
  FileSystem& files() { return *host.files; }

  ScopedTempDir dir;
  HostOptions options;
  HostServices host;
};

// The same files are also mapped as C:, yet stay reachable from the native root through Z:. The
// drive letter may be in either case.
TEST_F(PosixHostTest, NamesTheRootAsDriveZ) {
  std::string path = OnDriveZ(dir.path("Work/App/App.dsp"));
  EXPECT_TRUE(files().FileExists(path)) << path;
  EXPECT_EQ(ReadAll(files(), path), "# project\r\n");
  EXPECT_TRUE(files().FolderExists("Z:\\"));
  EXPECT_TRUE(files().FolderExists("z:\\tmp"));
}

// A path and what it should be found as; with both flags false nothing is there under that name.
struct LookupCase {
  const char* path;
  bool file;
  bool folder;
};

TEST_F(PosixHostTest, FindsPathsOnAMappedDriveWithoutRegardToCase) {
  // The path through EMPTY has to match its names without case and also take ".." and "." out.
  // App.dsp\x finds nothing, as a file has no entries below it.
  const LookupCase cases[] = {
      {"C:\\Work\\App\\App.dsp", true, false},
      {"c:\\work\\app\\APP.DSP", true, false},
      {"C:\\WORK\\App\\main.cpp", true, false},
      {"C:\\Work\\Empty\\..\\App\\App.dsp", true, false},
      {"C:\\work\\EMPTY\\..\\.\\app\\.\\app.dsp", true, false},
      {"C:\\..\\..\\Work\\App\\App.dsp", true, false},  // ".." stops at the root
      {"C:/Work/App/App.dsp", true, false},
      {"C:\\Work\\\\App\\App.dsp", true, false},
      {"C:\\Work\\App\\App.dsp. ", true, false},  // trailing dots and spaces drop
      {"C:\\Work\\App", false, true},
      {"C:\\work\\app\\", false, true},
      {"C:\\", false, true},
      {"C:\\Work\\App\\Gone.dsp", false, false},
      {"C:\\Work\\Gone\\App.dsp", false, false},
      {"C:\\Work\\App\\App.dsp\\x", false, false},
      {"D:\\Work\\App\\App.dsp", false, false},  // no such drive
      {"\\\\server\\share\\App.dsp", false, false},
  };
  // Both questions are put for each path, so a file that also passed for a folder would be
  // noticed.
  for (const LookupCase& c : cases) {
    EXPECT_EQ(files().FileExists(c.path), c.file) << c.path;
    EXPECT_EQ(files().FolderExists(c.path), c.folder) << c.path;
  }
}

TEST_F(PosixHostTest, PrefersTheExactCaseWhenNamesDifferOnlyInCase) {
  // The twins need a native file system that tells case apart; elsewhere the second write would
  // replace the first.
  dir.Write("Work/Twins/a.bas", "small");
  dir.Write("Work/Twins/A.bas", "capital");
  EXPECT_EQ(ReadAll(files(), "C:\\Work\\Twins\\a.bas"), "small");
  EXPECT_EQ(ReadAll(files(), "C:\\Work\\Twins\\A.bas"), "capital");
}

TEST_F(PosixHostTest, SeesFilesMadeAfterTheFolderWasListed) {
  // No entry has exactly this spelling, even later on, so the answer takes a search through the
  // folder's names. A listing kept from this first question must not decide the answers after the
  // file is made or renamed.
  EXPECT_FALSE(files().FileExists("C:\\Work\\App\\LATER.BAS"));
  dir.Write("Work/App/Later.bas", "x");
  EXPECT_TRUE(files().FileExists("C:\\Work\\App\\LATER.BAS"));
  std::filesystem::rename(dir.path("Work/App/Later.bas"), dir.path("Work/App/Renamed.bas"));
  EXPECT_FALSE(files().FileExists("C:\\Work\\App\\LATER.BAS"));
  EXPECT_TRUE(files().FileExists("C:\\Work\\App\\renamed.BAS"));
}

TEST_F(PosixHostTest, TakesRelativePathsAgainstTheWorkingFolder) {
  // This folder lies inside the one mapped to C:, so the current folder is C:\Work\App and C: is
  // the current drive.
  ScopedWorkingFolder working(dir.path("Work/App"));
  EXPECT_TRUE(files().FileExists("App.dsp"));
  EXPECT_TRUE(files().FileExists("..\\app\\main.cpp"));
  EXPECT_TRUE(files().FileExists("c:main.cpp"));  // the current drive's folder
  // A leading backslash names the root of the current drive, here C:.
  EXPECT_TRUE(files().FileExists("\\Work\\App\\App.dsp"));
}

TEST_F(PosixHostTest, TakesALeadingBackslashOnDriveZFromAFolderOutsideTheMappedDrives) {
  ScopedTempDir other;
  // No mapped drive covers this folder, so the current drive is Z: and a leading backslash means
  // the native root.
  ScopedWorkingFolder working(other.path());
  // substr(2) cuts off "Z:" and leaves the path starting at its backslash.
  EXPECT_TRUE(files().FileExists(OnDriveZ(dir.path("Work/App/App.dsp")).substr(2)));
}

TEST_F(PosixHostTest, ReadsLargeFilesWhole) {
  std::string content;
  // Numbered lines make the blocks differ, so one that is lost, repeated or out of place changes
  // the content. At 4096 bytes a read, three million bytes take more than 700 reads.
  for (int k = 0; content.size() < 3'000'000; ++k) content += "line " + std::to_string(k) + "\r\n";
  dir.Write("Work/Big.txt", content);
  EXPECT_EQ(ReadAll(files(), "C:\\work\\big.txt"), content);
}

// Shared by the tests for reading and for writing: a label for messages, the path, and the errno
// value expected.
struct ErrorCase {
  const char* what;
  const char* path;
  int error;
};

TEST_F(PosixHostTest, ReadFailuresCarryTheSystemsErrorAndText) {
  // A path that leads through a file gives ENOTDIR, while one through a folder that does not exist
  // gives ENOENT. A drive that is not mapped counts as not existing.
  const ErrorCase cases[] = {
      {"missing file", "C:\\Work\\App\\Gone.bas", ENOENT},
      {"missing folder", "C:\\Gone\\App.bas", ENOENT},
      {"a folder", "C:\\Work\\App", EISDIR},
      {"a file as folder", "C:\\Work\\App\\App.dsp\\x", ENOTDIR},
      {"no such drive", "Q:\\App.bas", ENOENT},
  };
  for (const ErrorCase& c : cases) {
    // The source is not read from, so the error has to be raised on opening and not by the first
    // Read.
    FileError error = FailureOf([&] { files().OpenForReading(c.path); });
    EXPECT_EQ(error.number(), c.error) << c.what;
    EXPECT_EQ(error.description(), std::strerror(c.error)) << c.what;
  }
}

// Regression: a pipe given as the file blocked the run forever, and a
// device such as /dev/zero grew memory until the allocation failed. Neither
// is a file to count: it is refused at once, and no existence check finds it.
TEST_F(PosixHostTest, RefusesWhatIsNoRegularFile) {
  // Nothing has the pipe open for writing, so an ordinary blocking open for reading would wait for
  // a writer that does not come.
  ASSERT_EQ(::mkfifo(dir.path("pipe.c").c_str(), 0600), 0);
  const std::string cases[] = {OnDriveZ(dir.path("pipe.c")), "Z:\\dev\\zero", "Z:\\dev\\null"};
  ::alarm(20);  // a pipe that blocks ends the test instead of hanging it
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(host.files->FileExists(path));
    const FileError error = FailureOf([&] { host.files->OpenForReading(path); });
    // The number is the system's, but the text is the host's own and not what strerror gives for
    // EINVAL.
    EXPECT_EQ(error.number(), EINVAL);
    EXPECT_EQ(error.description(), "Not a file that can be counted (a device or a pipe)");
  }
  ::alarm(0);
}

TEST_F(PosixHostTest, WritesAndAppendsText) {
  // kOutput replaces what the file held and kAppend adds to its end, which is why both lines are
  // found below.
  files().WriteText("C:\\WORK\\report.tmp", "one\r\n", WriteMode::kOutput);
  files().WriteText("C:\\WORK\\report.tmp", "two\r\n", WriteMode::kAppend);
  // The folder's own spelling is kept, the new file's name as given.
  EXPECT_EQ(dir.Read("Work/report.tmp"), "one\r\ntwo\r\n");
  // The other spelling must find the existing report.tmp and overwrite it, not make a second file
  // beside it.
  files().WriteText("c:\\work\\REPORT.TMP", "new\r\n", WriteMode::kOutput);
  EXPECT_EQ(dir.Read("Work/report.tmp"), "new\r\n");
  // Appending to a file that does not exist creates it.
  files().WriteText("C:\\Work\\fresh.tmp", "appended\r\n", WriteMode::kAppend);
  EXPECT_EQ(dir.Read("Work/fresh.tmp"), "appended\r\n");
}

TEST_F(PosixHostTest, WriteFailuresCarryTheSystemsErrorAndText) {
  const ErrorCase cases[] = {
      {"missing folder", "C:\\Gone\\report.tmp", ENOENT},
      {"a folder", "C:\\Work\\App", EISDIR},
      {"a file as folder", "C:\\Work\\App\\App.dsp\\report.tmp", ENOTDIR},
      {"network share", "\\\\server\\share\\report.tmp", ENOENT},
  };
  // Both modes must fail alike, so the table is run through once for each.
  for (WriteMode mode : {WriteMode::kOutput, WriteMode::kAppend}) {
    for (const ErrorCase& c : cases) {
      FileError error = FailureOf([&] { files().WriteText(c.path, "x", mode); });
      EXPECT_EQ(error.number(), c.error) << c.what;
      EXPECT_EQ(error.description(), std::strerror(c.error)) << c.what;
    }
  }
  // A failed write must not leave behind the folder it lacked.
  EXPECT_FALSE(std::filesystem::exists(dir.path("Gone")));
}

TEST_F(PosixHostTest, AnswersTheTemporaryFolderAsAWindowsPath) {
  ScopedTempDir temp;
  {
    ScopedEnv tmpdir("TMPDIR", temp.path().c_str());
    // The answer ends in a backslash and then a NUL character that is part of the string, so the
    // comparison has to include it.
    EXPECT_EQ(host.temp->TempPath(), OnDriveZ(temp.path()) + "\\" + '\0');
  }
  {
    // The trailing slash must not be doubled, and a folder inside a mapped drive is named by that
    // drive instead of Z:.
    ScopedEnv tmpdir("TMPDIR", (dir.path("Work") + "/").c_str());
    // The literal is made a std::string first: adding '\0' to a bare literal would only move a
    // pointer by zero and append nothing.
    EXPECT_EQ(host.temp->TempPath(), std::string("C:\\Work\\") + '\0');
  }
  {
    // With TMPDIR given as null, the answer falls back to /tmp.
    ScopedEnv tmpdir("TMPDIR", nullptr);
    EXPECT_EQ(host.temp->TempPath(), std::string("Z:\\tmp\\") + '\0');
  }
}

// The viewer is started on the native path, spelt as it is on disk; a
// stand-in for the desktop's opener writes down what it was given.
TEST_F(PosixHostTest, StartsTheViewerOnTheNativePath) {
  ScopedTempDir bin;
  // The script writes the number of its arguments and the first one to a .part file beside itself,
  // then renames it, so the waiting test cannot read a half-written answer. mv is called by its
  // full path because PATH will hold only this folder.
  bin.Write(
      "xdg-open",
      "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.part\" && /bin/mv \"$0.part\" \"$0.seen\"\n");
  std::filesystem::permissions(bin.path("xdg-open"), std::filesystem::perms::owner_all);
  ScopedEnv path("PATH", bin.path().c_str());
  host.viewer->Open("c:\\work\\app\\app.dsp");
  std::optional<std::string> seen;
  // The viewer runs on its own, so the test polls for its answer, 500 times 10 milliseconds or
  // about five seconds at most.
  for (int wait = 0; wait < 500 && !seen; ++wait) {
    seen = bin.Read("xdg-open.seen");
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Exactly one argument, in the spelling on disk and not in the lower case that was asked for.
  EXPECT_EQ(seen, "1|" + dir.path("Work/App/App.dsp"));
}

TEST_F(PosixHostTest, AViewerThatCannotStartIsNoFailure) {
  ScopedTempDir empty;
  // No program can be found in an empty folder, so the first call has nothing to start. The second
  // path is a network share, which the lookups above do not find on this host either.
  ScopedEnv path("PATH", empty.path().c_str());
  EXPECT_NO_THROW(host.viewer->Open("C:\\Work\\App\\App.dsp"));
  EXPECT_NO_THROW(host.viewer->Open("\\\\server\\share\\report.tmp"));
}

TEST(HostPathToWindows, NamesNativePathsAsWindowsPaths) {
  ScopedTempDir dir;
  HostOptions options;
  // The lower-case letter and the trailing slash must both do as well as 'C' and a bare folder.
  options.drives['c'] = dir.path() + "/";
  struct {
    std::string native;
    std::string windows;
  } const cases[] = {
      {"/tmp/x/a.bas", "Z:\\tmp\\x\\a.bas"},
      {"/", "Z:\\"},
      {"/tmp//x/./y/../a.bas", "Z:\\tmp\\x\\a.bas"},
      {dir.path("Work/App.vbp"), "C:\\Work\\App.vbp"},
      {dir.path(), "C:\\"},
      {dir.path() + "-other/App.vbp", OnDriveZ(dir.path() + "-other/App.vbp")},
      {"C:\\Work\\App.vbp", "C:\\Work\\App.vbp"},
      {"d:relative.vbp", "d:relative.vbp"},
      {"\\\\server\\share\\App.vbp", "\\\\server\\share\\App.vbp"},
  };
  // The "-other" row begins with the mapped folder's text but is not inside it, so it has to be
  // named on Z:. Paths already in Windows form come back as they are, even the drive-relative one.
  for (const auto& c : cases) EXPECT_EQ(HostPathToWindows(options, c.native), c.windows);
}

TEST(HostPathToWindows, MakesRelativePathsAbsoluteAgainstTheWorkingFolder) {
  ScopedTempDir dir;
  ScopedWorkingFolder working(dir.path());
  // Without mapped drives the absolute path is named on Z:; below, the same folder mapped as C:
  // gives the short form.
  EXPECT_EQ(HostPathToWindows({}, "App/App.vbp"), OnDriveZ(dir.path("App/App.vbp")));
  EXPECT_EQ(HostPathToWindows({}, "../x.bas"),
            OnDriveZ(std::filesystem::path(dir.path()).parent_path().string() + "/x.bas"));
  HostOptions options;
  options.drives['C'] = dir.path();
  EXPECT_EQ(HostPathToWindows(options, "./App.vbp"), "C:\\App.vbp");
}

TEST(PosixClock, TellsTheLocalTime) {
  HostServices host = MakeHostServices();
  std::time_t before = std::time(nullptr);
  LocalTime now = host.clock->Now();
  std::tm local{};
  ::localtime_r(&before, &local);
  // tm counts years from 1900 and months from 0, whereas LocalTime holds the calendar's numbers.
  // Minutes and seconds are not compared, as they can turn over between the two readings.
  EXPECT_EQ(now.year, local.tm_year + 1900);
  EXPECT_EQ(now.month, local.tm_mon + 1);
  EXPECT_EQ(now.day, local.tm_mday);
  EXPECT_EQ(now.day_of_week, local.tm_wday);
  EXPECT_EQ(now.hour, local.tm_hour);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LT(now.millisecond, 1000);
}

TEST(PosixClock, UsesTheEnglishNamesInTheCLocale) {
  HostServices host = MakeHostServices();
  for (const char* name : {"C", "POSIX"}) {
    // LC_ALL overrides LANG and the other LC_ variables, so the locale of the machine running the
    // test has no say.
    ScopedEnv locale("LC_ALL", name);
    LocaleNames names = host.clock->Names();
    LocaleNames english = EnglishUnitedStatesNames();
    EXPECT_EQ(names.day_names, english.day_names) << name;
    EXPECT_EQ(names.month_abbreviations, english.month_abbreviations) << name;
    EXPECT_EQ(names.am, "AM") << name;
    EXPECT_EQ(names.pm, "PM") << name;
    // The C locale itself defines no thousands separator, so the comma has to come from the
    // English names.
    EXPECT_EQ(names.thousands_separator, ",") << name;
  }
}

}  // namespace
}  // namespace quorvik

namespace quorvik {
namespace {

// Names what the folder holds, including leftovers a test did not expect. Sorted, because
// directory_iterator gives no particular order.
std::vector<std::string> Entries(const testing::ScopedTempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The output of -o is written beside its file and takes its place whole, or
// leaves it as it was.
TEST(PosixOutputFiles, ANewFileTakesThePlaceOfTheOldOnlyWhenCommitted) {
  testing::ScopedTempDir dir;
  dir.Write("out.txt", "old");
  std::unique_ptr<OutputFiles> outputs = MakeOutputFiles();
  {
    // Leaves the block without Commit, so its destructor has to remove the new file and keep the
    // old one.
    std::unique_ptr<PendingFile> dropped = outputs->Create(dir.path("out.txt"));
    dropped->Write("half of it");
    EXPECT_EQ(Entries(dir).size(), 2u);  // the old file and the new one beside it
  }
  EXPECT_EQ(dir.Read("out.txt"), "old");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.txt"});
  std::unique_ptr<PendingFile> whole = outputs->Create(dir.path("out.txt"));
  whole->Write("new ");
  whole->Write("text");
  // Both writes are done, but until Commit a reader of the name still gets the old text.
  EXPECT_EQ(dir.Read("out.txt"), "old");
  whole->Commit();
  EXPECT_EQ(dir.Read("out.txt"), "new text");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.txt"});
  // The name is the name given: no other file is looked up for it.
  std::unique_ptr<PendingFile> upper = outputs->Create(dir.path("OUT.TXT"));
  upper->Write("upper");
  upper->Commit();
  EXPECT_EQ(dir.Read("out.txt"), "new text");
  EXPECT_EQ(dir.Read("OUT.TXT"), "upper");
  // Create itself raises these errors, before there is anything to write or commit.
  EXPECT_EQ(FailureOf([&] { outputs->Create(dir.path()); }).number(), EISDIR);
  EXPECT_EQ(FailureOf([&] { outputs->Create(dir.path("no/such/out.txt")); }).number(), ENOENT);
  // A device is written as it stands, never replaced.
  std::unique_ptr<PendingFile> null = outputs->Create("/dev/null");
  null->Write("gone");
  null->Commit();
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  // Replacing the name by a finished file would have left a regular file here instead of the
  // character device.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // The native path and its Windows form give the same identity, so an output can be compared with
  // a file known through Folders.
  EXPECT_EQ(outputs->Identity(dir.path("out.txt")),
            MakeFolders()->Identity(OnDriveZ(dir.path("out.txt"))));
}

// A path's key is the path with every link on its way resolved, as the
// system's real path gives it, whichever folders are links. A Windows path
// takes its ".." out by name first, as Windows does.
TEST(PosixFolders, APathsKeyResolvesEveryLinkOnItsWay) {
  ScopedTempDir dir;
  dir.Write("real/deep/App.vbp", "");
  dir.Write("other/Lib.vbp", "");
  // The links are of different kinds: one to a folder, one whose target leads through another
  // link, one with a relative target read from inside real, and one to a file. So link/up/Lib.vbp
  // ends at other/Lib.vbp.
  std::filesystem::create_directory_symlink(dir.path("real"), dir.path("link"));
  std::filesystem::create_directory_symlink(dir.path("link/deep"), dir.path("chain"));
  std::filesystem::create_directory_symlink("../other", dir.path("real/up"));
  std::filesystem::create_symlink(dir.path("real/deep/App.vbp"), dir.path("other/App.vbp"));
  std::unique_ptr<Folders> folders = MakeFolders();
  for (const char* path : {"real/deep/App.vbp", "link/deep/App.vbp", "chain/App.vbp",
                           "link/up/Lib.vbp", "real/deep/../up/Lib.vbp", "other/App.vbp"}) {
    // lexically_normal takes ".." out by name before canonical follows links; canonical alone
    // would follow a link first and then go up from its target.
    const std::filesystem::path named = std::filesystem::path(dir.path(path)).lexically_normal();
    const std::string expected = std::filesystem::canonical(named).string();
    // The key is the native path, not a Windows one, so it is compared with canonical's result as
    // it stands.
    EXPECT_EQ(folders->PathKey(OnDriveZ(dir.path(path))), expected) << path;
  }
}

}  // namespace
}  // namespace quorvik
