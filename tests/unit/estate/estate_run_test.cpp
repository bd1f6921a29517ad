// The estate's run in the process, on the real host: what becomes of a
// run whose writer fails where no command line can make it fail.
#include "estate/commands/estate_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string>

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
  EXPECT_EQ(messages.str(), "File I/O errors | Error: 7  Out of memory / Output File: " +
                                dir.path("out.csv") + "\n");
  EXPECT_FALSE(dir.Read("out.csv"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);  // p/ alone
}

}  // namespace
}  // namespace quorvik::testing
