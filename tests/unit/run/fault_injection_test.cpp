// Every file operation a run makes, failed in turn: for every N, the Nth
// existence check, open, read, report write or report append of a small
// group run and a small C project run; and the temporary folder and file.
// Each run must end as the rules say, with the messages they name, and
// with no exception passing out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/dispatch.h"
#include "run/project_runs.h"
#include "tests/common/project_fixture.h"

namespace quorvik::testing {
namespace {

enum class Operation { kExists, kOpen, kRead, kWrite, kAppend };

// One operation the run made: its kind and the path it named.
struct Made {
  Operation operation;
  std::string path;
};

// The in-memory files, with every operation logged and the Nth of one kind
// failed: an existence check then answers "not there", as the system does
// when it cannot look; the others fail with an error of the file layer.
class FaultyFiles : public FileSystem {
 public:
  FaultyFiles(FakeFileSystem& files, Operation failing, int nth)
      : files_(files), failing_(failing), nth_(nth) {}

  bool FileExists(const std::string& path) override {
    if (Fails(Operation::kExists, path)) return false;
    return files_.FileExists(path);
  }
  bool FolderExists(const std::string& path) override {
    if (Fails(Operation::kExists, path)) return false;
    return files_.FolderExists(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return files_.ListFolder(folder);
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    if (Fails(Operation::kOpen, path)) throw FileError(70, "Permission denied");
    return std::make_unique<LoggedSource>(*this, path, files_.OpenForReading(path));
  }
  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
    const bool append = mode == WriteMode::kAppend;
    if (Fails(append ? Operation::kAppend : Operation::kWrite, path)) {
      throw FileError(61, "Disk full");
    }
    files_.WriteText(path, text, mode);
    written.emplace_back(text);
  }

  std::vector<Made> log;
  std::vector<std::string> written;  // the text of every write that succeeded
  std::string failed_path;           // what the failing operation named
  std::size_t failed_at = 0;         // where it stands in the log

 private:
  class LoggedSource : public ByteSource {
   public:
    LoggedSource(FaultyFiles& files, std::string path, std::unique_ptr<ByteSource> inner)
        : files_(files), path_(std::move(path)), inner_(std::move(inner)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      if (files_.Fails(Operation::kRead, path_)) throw FileError(57, "Device I/O error");
      return inner_->Read(buffer, size);
    }

   private:
    FaultyFiles& files_;
    std::string path_;
    std::unique_ptr<ByteSource> inner_;
  };

  bool Fails(Operation operation, const std::string& path) {
    log.push_back({operation, path});
    if (operation != failing_ || ++seen_ != nth_) return false;
    failed_path = path;
    failed_at = log.size() - 1;
    return true;
  }

  FakeFileSystem& files_;
  Operation failing_;
  int nth_;
  int seen_ = 0;
};

// A run of a selection on the faulty files.
struct FaultyRun {
  FaultyRun(Operation failing, int nth) : files(run.files, failing, nth) {}
  FakeRun run;
  FaultyFiles files;
  Platform platform{run.window, files, run.temp, run.clock, run.viewer};
  Engine engine{run.state, platform};
};

const std::string kGroup = "C:\\Work\\Suite.vbg";
const std::string kClient = "C:\\Work\\Client\\Client.vbp";
const std::string kServer = "C:\\Work\\Server\\Server.vbp";
const std::string kDsp = "C:\\Work\\Native\\Native.dsp";

// Two projects of two modules; one module of the second is missing.
void AddGroup(FakeRun& run) {
  run.files.AddFile(kGroup, CrLf({"Project=Client\\Client.vbp", "Project=Server\\Server.vbp"}));
  run.files.AddFile(kClient, CrLf({"Form=frmMain.frm", "Module=modUtil; modUtil.bas"}));
  run.files.AddFile("C:\\Work\\Client\\frmMain.frm", VbModule(3));
  run.files.AddFile("C:\\Work\\Client\\modUtil.bas", VbModule(2));
  run.files.AddFile(kServer, CrLf({"Class=clsData; clsData.cls", "Module=Gone; Gone.bas"}));
  run.files.AddFile("C:\\Work\\Server\\clsData.cls", VbModule(4));
  run.state.mode = Mode::kVisualBasic;
  run.state.kind = FileKind::kVbGroup;
  run.state.full_path = kGroup;
}

// Three sources, all there.
void AddCProject(FakeRun& run) {
  run.files.AddFile(kDsp, CrLf({"SOURCE=.\\a.c", "SOURCE=.\\b.h", "SOURCE=.\\c.cpp"}));
  run.files.AddFile("C:\\Work\\Native\\a.c", CSource(2));
  run.files.AddFile("C:\\Work\\Native\\b.h", CSource(1));
  run.files.AddFile("C:\\Work\\Native\\c.cpp", CSource(5));
  run.state.mode = Mode::kC;
  run.state.kind = FileKind::kDspProject;
  run.state.full_path = kDsp;
}

using Fixture = void (*)(FakeRun&);

bool IsModule(const std::string& path) {
  return !path.ends_with(".vbp") && !path.ends_with(".vbg") && !path.ends_with(".dsp");
}

// The label with which the procedure that opens the file names it.
std::string LabelOf(const std::string& path) {
  if (path.ends_with(".vbg")) return "VBG File: ";
  if (path.ends_with(".vbp")) return "VBP File: ";
  if (path.ends_with(".dsp")) return "DSP File: ";
  return "Input File: ";
}

int CountOf(const std::vector<Made>& log, Operation operation) {
  return static_cast<int>(std::count_if(log.begin(), log.end(),
                                        [&](const Made& m) { return m.operation == operation; }));
}

// The report as the failure left it; the run itself must not throw.
std::string RunFailing(FaultyRun& faulty) {
  EXPECT_NO_THROW(StartRun(faulty.engine));
  return faulty.run.files.Content(faulty.run.temp.created.at(0)).value_or("");
}

struct Clean {
  std::vector<Made> log;
  std::vector<std::string> messages;
  std::vector<std::string> modules;
  std::string report;
  std::vector<std::string> written;
  std::string notes;  // the closing block after its grand total, the same in every run
};

Clean CleanRun(Fixture fixture) {
  FaultyRun faulty(Operation::kExists, 0);  // fails nothing
  fixture(faulty.run);
  Clean clean;
  clean.report = RunFailing(faulty);
  clean.log = faulty.files.log;
  clean.messages = MessageTexts(faulty.run.window);
  clean.modules = ModuleNames(clean.report);
  clean.written = faulty.files.written;
  const std::string& closing = clean.written.back();
  clean.notes = closing.substr(closing.find("\r\n", closing.find("\r\n") + 2) + 2);
  return clean;
}

constexpr Fixture kFixtures[] = {AddGroup, AddCProject};

TEST(FaultInjection, AFailedExistenceCheckSkipsThatFileWithOneMessage) {
  for (Fixture fixture : kFixtures) {
    const Clean clean = CleanRun(fixture);
    for (int nth = 1; nth <= CountOf(clean.log, Operation::kExists); ++nth) {
      FaultyRun faulty(Operation::kExists, nth);
      fixture(faulty.run);
      const std::string report = RunFailing(faulty);
      const std::string& path = faulty.files.failed_path;
      SCOPED_TRACE(path);
      const std::vector<std::string> messages = MessageTexts(faulty.run.window);
      EXPECT_NE(std::find(messages.begin(), messages.end(), "Cannot locate:\r\n" + path),
                messages.end());
      EXPECT_FALSE(faulty.run.state.aborted) << "a missing file is no failure";
      const std::vector<std::string> modules = ModuleNames(report);
      const bool missing_anyway = std::find(clean.messages.begin(), clean.messages.end(),
                                            "Cannot locate:\r\n" + path) != clean.messages.end();
      if (missing_anyway) {
        EXPECT_EQ(messages, clean.messages);
        EXPECT_EQ(modules, clean.modules);
      } else if (path == "C:\\Work") {
        // The group's folder: the project is then looked for as the group
        // file writes it, relative to nothing, and is not found.
        EXPECT_LT(modules.size(), clean.modules.size());
      } else if (path.ends_with(".vbp")) {
        const std::string folder = path.substr(0, path.rfind('\\') + 1);
        for (const std::string& module : modules) EXPECT_FALSE(module.starts_with(folder));
      } else {
        EXPECT_EQ(messages.size(), clean.messages.size() + 1);
        EXPECT_EQ(std::count(modules.begin(), modules.end(), path), 0);
        EXPECT_EQ(modules.size() + 1, clean.modules.size());
      }
      EXPECT_TRUE(report.ends_with(clean.notes)) << "the closing block ends it";
    }
  }
}

TEST(FaultInjection, AFailedOpenOrReadIsOneMessageAndTheRunGoesOn) {
  for (Fixture fixture : kFixtures) {
    const Clean clean = CleanRun(fixture);
    for (Operation operation : {Operation::kOpen, Operation::kRead}) {
      for (int nth = 1; nth <= CountOf(clean.log, operation); ++nth) {
        FaultyRun faulty(operation, nth);
        fixture(faulty.run);
        const std::string report = RunFailing(faulty);
        const std::string& path = faulty.files.failed_path;
        SCOPED_TRACE(path + (operation == Operation::kOpen ? " open " : " read ") +
                     std::to_string(nth));
        const std::vector<std::string> messages = MessageTexts(faulty.run.window);
        std::vector<std::string> failures;
        for (const Message& message : faulty.run.window.messages) {
          if (message.title == "File I/O errors") failures.push_back(message.text);
        }
        ASSERT_EQ(failures.size(), 1u);
        const std::string error = operation == Operation::kOpen ? "Error: 70  Permission denied"
                                                                : "Error: 57  Device I/O error";
        EXPECT_TRUE(failures[0].starts_with(error + "\r\n" + LabelOf(path) + path + "\r\n"))
            << failures[0];
        EXPECT_TRUE(faulty.run.state.aborted);
        EXPECT_TRUE(faulty.run.viewer.opened.empty());
        if (path == kGroup) {
          // The group's list could not be read: no report is made from it.
          EXPECT_EQ(report, "");
          continue;
        }
        if (IsModule(path)) {
          EXPECT_TRUE(failures[0].ends_with("\r\nOutput File: " + faulty.run.temp.created[0]));
          std::vector<std::string> modules = ModuleNames(report);
          EXPECT_EQ(std::count(modules.begin(), modules.end(), path), 0) << "no block of it";
          EXPECT_EQ(modules.size() + 1, clean.modules.size()) << "every other module counted";
        }
        EXPECT_TRUE(report.ends_with(clean.notes)) << "the run still ends its report";
      }
    }
  }
}

TEST(FaultInjection, AReportThatCannotBeWrittenEndsTheRunAtItsFirstFailure) {
  for (Fixture fixture : kFixtures) {
    const Clean clean = CleanRun(fixture);
    const int writes =
        CountOf(clean.log, Operation::kWrite) + CountOf(clean.log, Operation::kAppend);
    ASSERT_EQ(CountOf(clean.log, Operation::kWrite), 1) << "the opening block only";
    for (int nth = 0; nth < writes; ++nth) {
      // Write 0 is the opening block; append n the nth block after it.
      FaultyRun faulty(nth == 0 ? Operation::kWrite : Operation::kAppend, nth == 0 ? 1 : nth);
      fixture(faulty.run);
      const std::string report = RunFailing(faulty);
      SCOPED_TRACE("write " + std::to_string(nth));
      std::vector<std::string> failures;
      for (const Message& message : faulty.run.window.messages) {
        if (message.title == "File I/O errors") failures.push_back(message.text);
      }
      ASSERT_EQ(failures.size(), 1u) << "one message, whatever is left to write";
      EXPECT_TRUE(failures[0].starts_with("Error: 61  Disk full\r\n"));
      EXPECT_TRUE(failures[0].ends_with(faulty.run.temp.created[0])) << "it names the report";
      EXPECT_TRUE(faulty.run.state.aborted);
      EXPECT_TRUE(faulty.run.viewer.opened.empty());
      // The report holds the blocks written before the failure, nothing after.
      std::string expected;
      for (int k = 0; k < nth; ++k) expected += clean.written[static_cast<std::size_t>(k)];
      EXPECT_EQ(report, expected);
      // Nothing more is read once the report is lost.
      const std::size_t failed_at = faulty.files.failed_at;
      for (std::size_t k = failed_at + 1; k < faulty.files.log.size(); ++k) {
        EXPECT_NE(faulty.files.log[k].operation, Operation::kOpen) << faulty.files.log[k].path;
      }
    }
  }
}

// Regression: a report that could no longer be written (a full disk) raised
// one message for every module left: 109 for a 200-module project.
TEST(FaultInjection, AFullDiskShowsOneMessageForAProjectOfManyModules) {
  FaultyRun faulty(Operation::kAppend, 1);
  std::string project;
  for (int k = 0; k < 200; ++k) {
    const std::string name = "m" + std::to_string(k) + ".bas";
    project += "Module=M; " + name + "\r\n";
    faulty.run.files.AddFile("C:\\Work\\Big\\" + name, VbModule(1));
  }
  faulty.run.files.AddFile("C:\\Work\\Big\\Big.vbp", project);
  faulty.run.state.kind = FileKind::kVbProject;
  faulty.run.state.full_path = "C:\\Work\\Big\\Big.vbp";
  RunFailing(faulty);
  EXPECT_EQ(faulty.run.window.messages.size(), 1u);
  EXPECT_EQ(CountOf(faulty.files.log, Operation::kOpen), 2) << "the project and one module";
}

// Regression: a report written over its own input emptied it, and the run
// then counted 0 lines and said it had finished. The report is never an
// input: a selection that is the report starts no run, a listed module that
// is the report is passed over with a message.
TEST(ReportIsNoInput, AReportNamedAsItsOwnInputLeavesTheInputAlone) {
  FakeRun run;
  run.files.AddFile("C:\\Work\\v.bas", "x = 1\r\n");
  run.state.full_path = "C:\\Work\\v.bas";
  RunSelection(run.engine, "c:\\work\\V.BAS");
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_EQ(run.window.messages[0].title, "Invalid file");
  EXPECT_EQ(run.window.messages[0].text,
            "C:\\Work\\v.bas\r\nis the report being written and cannot be counted");
  EXPECT_TRUE(run.state.aborted);
  EXPECT_EQ(run.files.Content("C:\\Work\\v.bas"), "x = 1\r\n");
  EXPECT_EQ(run.files.writes, 0);
}

TEST(ReportIsNoInput, AProjectListingTheReportCountsEverythingElse) {
  FakeRun run;
  run.files.AddFile("C:\\Work\\App.vbp", "Module=A; a.bas\r\nModule=R; C:\\Temp\\R.TMP\r\n");
  run.files.AddFile("C:\\Work\\a.bas", VbModule(2));
  run.files.AddFile("C:\\Temp\\r.tmp", "");
  run.state.full_path = "C:\\Work\\App.vbp";
  ReportVBProject(run.engine, "C:\\Temp\\r.tmp");
  EXPECT_EQ(MessageTexts(run.window),
            (std::vector<std::string>{
                "C:\\Temp\\R.TMP\r\nis the report being written and cannot be counted"}));
  EXPECT_EQ(ModuleNames(run.files.Content("C:\\Temp\\r.tmp").value_or("")),
            (std::vector<std::string>{"C:\\Work\\a.bas"}));
  EXPECT_EQ(run.state.grand_total, 2);
}

// A module whose reading fails with an error that is no file error.
class ThrowingFiles : public FileSystem {
 public:
  ThrowingFiles(FakeFileSystem& files, std::function<void()> fail)
      : files_(files), fail_(std::move(fail)) {}
  bool FileExists(const std::string& path) override { return files_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return files_.FolderExists(path); }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return files_.ListFolder(folder);
  }
  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
    files_.WriteText(path, text, mode);
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    if (!path.ends_with(".vbp")) fail_();
    return files_.OpenForReading(path);
  }

 private:
  FakeFileSystem& files_;
  std::function<void()> fail_;
};

// Regression: an error other than a file error showed "Error: 0" and no
// text; it shows its own text, and a failed allocation stays "Out of memory".
TEST(FaultInjection, AnErrorOtherThanAFileErrorShowsItsOwnText) {
  const struct {
    std::function<void()> fail;
    const char* error;
  } cases[] = {
      {[] { throw std::runtime_error("the network went away"); },
       "Error: 0  the network went away"},
      {[] { throw std::out_of_range("position 24 past the end"); },
       "Error: 0  position 24 past the end"},
      {[] { throw std::bad_alloc(); }, "Error: 7  Out of memory"},
  };
  for (const auto& c : cases) {
    FakeRun run;
    run.files.AddFile("C:\\Work\\App.vbp", "Module=M; m.bas\r\n");
    run.files.AddFile("C:\\Work\\m.bas", VbModule(1));
    ThrowingFiles files(run.files, c.fail);
    Platform platform{run.window, files, run.temp, run.clock, run.viewer};
    Engine engine(run.state, platform);
    run.state.full_path = "C:\\Work\\App.vbp";
    EXPECT_NO_THROW(ReportVBProject(engine, "C:\\Temp\\r.tmp"));
    ASSERT_EQ(run.window.messages.size(), 1u);
    EXPECT_EQ(run.window.messages[0].text, std::string(c.error) +
                                               "\r\nInput File: C:\\Work\\m.bas"
                                               "\r\nOutput File: C:\\Temp\\r.tmp");
  }
}

}  // namespace
}  // namespace quorvik::testing
