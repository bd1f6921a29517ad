// Inputs no development environment writes, as they turn up in old trees:
// binary bytes, lone line ends, projects and groups that list themselves,
// entries far too long, devices, folders, a project of a million entries.
// Each run ends, with the counts and messages the rules give.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "projects/vb_project_reader.h"
#include "run/module_runs.h"
#include "run/project_list_runs.h"
#include "run/project_runs.h"
#include "support/sort.h"
#include "tests/common/crafted_sort_order.h"
#include "tests/common/project_fixture.h"
#include "tests/common/scoped_temp_dir.h"

namespace quorvik::testing {
namespace {

using Names = std::vector<std::string>;

const std::string kReport = "C:\\Temp\\r.tmp";

ModuleTally CountC(FakeRun& run, const std::string& content) {
  run.files.AddFile("C:\\Work\\x.c", content);
  ResetModuleTally(run.state);
  CountCModule(run.engine, "C:\\Work\\x.c", kReport);
  return run.state.tally;
}

TEST(HostileInputs, LoneCrAndLoneLfEndLinesAsCrLfDoes) {
  for (const char* end : {"\r", "\n", "\r\n"}) {
    SCOPED_TRACE(static_cast<int>(end[0]));
    std::string content;
    for (const char* line : {"int a;", "", "// note", "/* open", "still", "*/", "}"}) {
      content += std::string(line) + end;
    }
    FakeRun run;
    const ModuleTally t = CountC(run, content);
    EXPECT_EQ(t.misc, 1);
    EXPECT_EQ(t.blank, 1);
    EXPECT_EQ(t.comments, 4);
    EXPECT_TRUE(run.window.messages.empty());
  }
}

// Bytes of every value, NUL among them: every line is counted once at the
// most, and the run neither fails nor tells the user anything.
TEST(HostileInputs, BinaryBytesCountWithoutAMessage) {
  std::mt19937 random(404);
  for (int round = 0; round < 20; ++round) {
    std::string content(1 + random() % 200'000, '\0');
    for (char& c : content) c = static_cast<char>(random() % (round % 2 ? 256 : 16));
    const auto lines =
        static_cast<std::int64_t>(std::count(content.begin(), content.end(), '\n') +
                                  std::count(content.begin(), content.end(), '\r') + 1);
    FakeRun run;
    const ModuleTally c = CountC(run, content);
    EXPECT_LE(c.misc + c.blank + c.comments, lines);
    run.files.AddFile("C:\\Work\\x.bas", content);
    ResetModuleTally(run.state);
    CountVBModule(run.engine, "C:\\Work\\x.bas", kReport);
    const ModuleTally& vb = run.state.tally;
    EXPECT_LE(vb.misc + vb.blank + vb.comments + vb.auto_generated + vb.subs + vb.functions +
                  vb.declares + vb.constants + vb.types + vb.property_lets + vb.property_gets +
                  vb.property_sets,
              lines);
    EXPECT_TRUE(run.window.messages.empty()) << "round " << round;
    EXPECT_FALSE(run.state.aborted);
  }
}

TEST(HostileInputs, AProjectListingItselfCountsItOnceAsAModule) {
  FakeRun run;
  run.files.AddFile("C:\\Work\\App.vbp", "Module=App; App.vbp\r\n");
  run.state.full_path = "C:\\Work\\App.vbp";
  ReportVBProject(run.engine, kReport);
  EXPECT_EQ(ModuleNames(run.files.Content(kReport).value_or("")), Names{"C:\\Work\\App.vbp"});
  EXPECT_TRUE(run.window.messages.empty());
  EXPECT_FALSE(run.state.aborted);
}

// A group file read as a project lists no module: no project key names one.
TEST(HostileInputs, AGroupListingItselfOrAnotherGroupEnds) {
  FakeRun run;
  run.files.AddFile("C:\\Work\\Suite.vbg", "Project=Suite.vbg\r\nProject=Other.vbg\r\n");
  run.files.AddFile("C:\\Work\\Other.vbg", "Project=Suite.vbg\r\n");
  run.state.full_path = "C:\\Work\\Suite.vbg";
  LoadProjectGroup(run.engine);
  ASSERT_FALSE(run.state.aborted);
  ReportProjectGroup(run.engine, kReport);
  const std::string report = run.files.Content(kReport).value_or("");
  EXPECT_NE(report.find("   VBP Name:  C:\\Work\\Other.vbg\r\n"), std::string::npos);
  EXPECT_NE(report.find("   VBP Name:  C:\\Work\\Suite.vbg\r\n"), std::string::npos);
  EXPECT_TRUE(ModuleNames(report).empty());
  EXPECT_TRUE(run.window.messages.empty());
}

TEST(HostileInputs, AnEntryOfFiveThousandCharactersIsNamedAndPassedOver) {
  const std::string entry(5'000, 'x');
  FakeRun run;
  run.files.AddFile("C:\\Work\\App.vbp", "Form=" + entry + ".frm\r\n");
  run.files.AddFile("C:\\Work\\App.dsp", "SOURCE=" + entry + ".c\r\n");
  run.state.full_path = "C:\\Work\\App.vbp";
  ReportVBProject(run.engine, kReport);
  run.state.full_path = "C:\\Work\\App.dsp";
  ReportCProject(run.engine, kReport);
  EXPECT_EQ(MessageTexts(run.window), (Names{"Cannot locate:\r\nC:\\Work\\" + entry + ".frm",
                                             "Cannot locate:\r\nC:\\Work\\" + entry + ".c"}));
  EXPECT_FALSE(run.state.aborted);
}

// On the real file system: a folder, devices and a pipe are no modules.
TEST(HostileInputs, FoldersDevicesAndPipesListedAsModulesAreNotFound) {
  ScopedTempDir dir;
  dir.Write("App/Sub/.keep", "");
  ASSERT_EQ(::mkfifo(dir.path("App/pipe.bas").c_str(), 0600), 0);
  dir.Write("App/App.vbp", CrLf({"Module=F; Sub", "Module=P; pipe.bas", "Module=Z; Z:\\dev\\zero",
                                 "Module=N; Z:\\dev\\null"}));
  HostOptions options;
  options.drives['C'] = dir.path();
  HostRun run(options);
  run.state.full_path = "C:\\App\\App.vbp";
  ReportVBProject(run.engine, "C:\\r.tmp");
  EXPECT_EQ(MessageTexts(run.window),
            (Names{"Cannot locate:\r\nC:\\App\\Sub", "Cannot locate:\r\nC:\\App\\pipe.bas",
                   "Cannot locate:\r\nZ:\\dev\\zero", "Cannot locate:\r\nZ:\\dev\\null"}));
  EXPECT_FALSE(run.state.aborted);
}

// Every module of the million exists and is empty; its report goes nowhere.
class MillionModules : public FileSystem {
 public:
  explicit MillionModules(std::string project) : project_(std::move(project)) {}
  bool FileExists(const std::string& path) override { return path.ends_with(".bas"); }
  bool FolderExists(const std::string&) override { return true; }
  std::vector<FolderEntry> ListFolder(const std::string&) override { return {}; }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    return std::make_unique<Text>(path.ends_with(".vbp") ? project_ : std::string());
  }
  void WriteText(const std::string&, std::string_view text, WriteMode) override {
    written += text.size();
  }
  std::size_t written = 0;

 private:
  class Text : public ByteSource {
   public:
    explicit Text(std::string text) : text_(std::move(text)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      const std::size_t n = std::min(size, text_.size() - at_);
      std::copy_n(text_.data() + at_, n, buffer);
      at_ += n;
      return n;
    }

   private:
    std::string text_;
    std::size_t at_ = 0;
  };
  std::string project_;
};

std::string CraftedProject(std::size_t entries) {
  std::string project;
  for (const std::string& path : CraftedSortOrder(entries)) project += "Module=M; " + path + "\r\n";
  return project;
}

// A project of a million entries, in the order that once made the sort
// recurse once per entry: the list is read and sorted. Under the
// sanitizers, whose every allocation costs many times more, a fiftieth
// (the sort's own test sorts a hundred thousand there).
TEST(HostileInputs, AProjectOfAMillionEntriesInTheCraftedOrderIsReadAndSorted) {
#ifdef NDEBUG
  constexpr std::size_t kEntries = 1'000'000;
#else
  constexpr std::size_t kEntries = 20'000;
#endif
  FakeRun run;
  MillionModules files(CraftedProject(kEntries));
  Platform platform{run.window, files, run.temp, run.clock, run.viewer};
  Engine engine(run.state, platform);
  std::vector<std::string> modules = ReadAndTell(
      engine, [](Reading& reading) { return ReadVBProjectModules(reading, "C:\\P\\Big.vbp"); });
  ASSERT_EQ(modules.size(), kEntries);
  QuickSortStrings(modules, 0, static_cast<std::int64_t>(modules.size()) - 1);
  EXPECT_EQ(modules.front(), "C:\\P\\M0000000.bas");
  EXPECT_TRUE(std::is_sorted(modules.begin(), modules.end()));
  EXPECT_TRUE(run.window.messages.empty());
}

// The whole run of such a project counts every module, in sorted order.
TEST(HostileInputs, AProjectInTheCraftedOrderIsCountedInOrder) {
  constexpr std::size_t kEntries = 20'000;
  FakeRun run;
  MillionModules files(CraftedProject(kEntries));
  Platform platform{run.window, files, run.temp, run.clock, run.viewer};
  Engine engine(run.state, platform);
  run.state.full_path = "C:\\P\\Big.vbp";
  ReportVBProject(engine, kReport);
  EXPECT_TRUE(run.window.messages.empty());
  EXPECT_FALSE(run.state.aborted);
  ASSERT_EQ(run.window.progress.size(), kEntries);
  EXPECT_EQ(run.window.progress.front(), "\r\nC:\\P\\M0000000.bas");
  EXPECT_TRUE(std::is_sorted(run.window.progress.begin(), run.window.progress.end()));
}

}  // namespace
}  // namespace quorvik::testing
