// The estate's run in the process, on the real host: what becomes of a
// run whose writer fails where no command line can make it fail.
#include "estate/commands/estate_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "estate/commands/output_formats.h"
#include "host/folders.h"
#include "host/host.h"
#include "tests/common/scoped_temp_dir.h"
#include "tools/console_window.h"

namespace quorvik::testing {
namespace {

// The test keeps the suite of the command's tests of hostile trees, where
// it was found; the thread sanitizer's preset picks that suite by name.
// Regression: running out of memory while the data were written ended the
// process (std::bad_alloc escaped); it is one message, exit 3, and no file.
TEST(HostileTrees, OutOfMemoryWhileWritingTheDataIsOneMessageAndNoFile) {
  ScopedTempDir dir;
  dir.Write("p/p.vbp", "Type=Exe\r\nModule=m; m.bas\r\n");
  dir.Write("p/m.bas", "Attribute VB_Name = \"m\"\r\nx = 1\r\n");
  const OutputFormat greedy{"greedy", "", [](const Inventory&, const TextOut& out) {
                              out("kind,group\n");
                              throw std::bad_alloc();
                            }};
  HostServices host = MakeHostServices();
  std::unique_ptr<Folders> folders = MakeFolders();
  std::unique_ptr<OutputFiles> outputs = MakeOutputFiles();
  std::ostringstream messages;
  ConsoleWindow window(messages);
  Platform platform{window, *host.files, *host.temp, *host.clock, *host.viewer};
  std::ostringstream out;
  std::ostringstream errors;
  EstateServices services{platform, *folders, *outputs, out, errors, nullptr};
  EstateOptions options;
  options.inputs.push_back({OnDriveZ(dir.path("p")), false, dir.path("p")});
  options.format = &greedy;
  options.output = OutputTarget::kFile;
  options.output_file = dir.path("out.csv");
  EXPECT_EQ(RunEstate(options, services), kExitAbandoned);
  EXPECT_EQ(messages.str(), "");
  EXPECT_EQ(errors.str(),
            "quorvik-report: " + dir.path("out.csv") + ": cannot be written: out of memory\n");
  EXPECT_FALSE(dir.Read("out.csv"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);  // p/ alone
}

// The host's files, but the opening of one of them is a Ctrl-C.
class InterruptingFiles final : public FileSystem {
 public:
  InterruptingFiles(FileSystem& inner, std::string name, std::atomic<bool>& interrupted)
      : inner_(inner), name_(std::move(name)), interrupted_(interrupted) {}
  bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return inner_.FolderExists(path); }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    if (path.ends_with(name_)) interrupted_ = true;
    return inner_.OpenForReading(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return inner_.ListFolder(folder);
  }
  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
    inner_.WriteText(path, text, mode);
  }

 private:
  FileSystem& inner_;
  std::string name_;
  std::atomic<bool>& interrupted_;
};

// Standard output, where the first report that arrives is a Ctrl-C.
class InterruptingOutput final : public std::stringbuf {
 public:
  explicit InterruptingOutput(std::atomic<bool>& interrupted) : interrupted_(interrupted) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    interrupted_ = true;
    return std::stringbuf::xsputn(text, size);
  }

 private:
  std::atomic<bool>& interrupted_;
};

// An interrupted run's standard output ends with the last whole report: the
// one being written when Ctrl-C came is left out, whether it came inside
// that report or just after the one before it.
TEST(EstateRun, AnInterruptedRunWritesOnlyWholeReports) {
  ScopedTempDir dir;
  for (const char* name : {"a", "b", "c"}) {
    dir.Write(std::string(name) + ".vbp",
              "Type=Exe\r\nModule=" + std::string(name) + "; " + name + ".bas\r\n");
    dir.Write(std::string(name) + ".bas", "x = 1\r\ny = 2\r\n");
  }
  struct Case {
    const char* name;
    bool on_open_of_b;  // else on the first report written
    int jobs;
  };
  for (const Case& c : {Case{"inside b", true, 1}, Case{"after a", false, 1},
                        Case{"after a, counting ahead", false, 4}}) {
    std::atomic<bool> interrupted{false};
    HostServices host = MakeHostServices();
    InterruptingFiles files(*host.files, "b.bas", interrupted);
    std::unique_ptr<Folders> folders = MakeFolders();
    std::unique_ptr<OutputFiles> outputs = MakeOutputFiles();
    std::ostringstream messages;
    ConsoleWindow window(messages);
    Platform platform{window, c.on_open_of_b ? files : *host.files, *host.temp, *host.clock,
                      *host.viewer};
    InterruptingOutput buffer(interrupted);
    std::ostringstream plain;
    std::ostream out(c.on_open_of_b ? plain.rdbuf() : &buffer);
    std::ostringstream errors;
    EstateServices services{platform, *folders, *outputs, out, errors, nullptr};
    services.interrupted = &interrupted;
    if (c.jobs > 1) services.make_files = [] { return MakeHostFileSystem({}); };
    EstateOptions options;
    for (const char* name : {"a", "b", "c"}) {
      const std::string path = dir.path(std::string(name) + ".vbp");
      options.inputs.push_back({OnDriveZ(path), false, path});
    }
    options.jobs = c.jobs;
    options.format = &TextFormat();
    EXPECT_EQ(RunEstate(options, services), kExitAbandoned) << c.name;
    const std::string written = c.on_open_of_b ? plain.str() : buffer.str();
    const std::size_t headers = [&] {
      std::size_t n = 0;
      for (std::size_t at = 0; (at = written.find("Lines of Code Report on", at)) != written.npos;
           ++at) {
        ++n;
      }
      return n;
    }();
    EXPECT_EQ(headers, 1u) << c.name << "\n" << written;
    EXPECT_NE(written.find(OnDriveZ(dir.path("a.vbp"))), std::string::npos) << c.name;
    EXPECT_TRUE(written.ends_with(std::string(70, '*') + "\r\n")) << c.name << "\n" << written;
    EXPECT_NE(errors.str().find("interrupted; the output ends with the last whole report"),
              std::string::npos)
        << c.name << errors.str();
  }
}

}  // namespace
}  // namespace quorvik::testing
