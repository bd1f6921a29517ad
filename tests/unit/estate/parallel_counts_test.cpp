// The counts made ahead of an estate run: each distinct file counted once,
// by the workers or by the run itself, whatever the number of listings;
// failures handed to every listing; the workers no further ahead than their
// window, woken a few counts at a time.
#include "estate/commands/counts_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/byte_source.h"
#include "tests/common/fake_platform.h"

namespace quorvik::testing {
namespace {

// Files shared by every worker's file system, and the opens of each,
// counted under a lock.
struct SharedFiles {
  // Filled before the workers start and only read while they run, so lookups in it take no lock.
  // The counters below change during the run and are touched under the mutex while workers live.
  std::map<std::string, std::string> contents;
  std::mutex mutex;
  std::map<std::string, int> opens;
  int total = 0;

  // Looking up a path never opened adds an entry of zero for it, so a test can ask about any path
  // and get 0.
  int Opens(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    return opens[path];
  }
  int Total() {
    std::lock_guard<std::mutex> lock(mutex);
    return total;
  }
};

class CountingFiles final : public FileSystem {
 public:
  explicit CountingFiles(SharedFiles& shared) : shared_(shared) {}
  bool FileExists(const std::string& path) override { return shared_.contents.count(path) > 0; }
  bool FolderExists(const std::string&) override { return false; }
  // The try is counted before the file is looked up, so opening a missing file counts too: the
  // test of a file that is gone relies on it to see one try and not two. The inner braces release
  // the lock before the lookup.
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    {
      std::lock_guard<std::mutex> lock(shared_.mutex);
      ++shared_.opens[path];
      ++shared_.total;
    }
    const auto found = shared_.contents.find(path);
    if (found == shared_.contents.end()) throw FileError(53, "File not found");
    return std::make_unique<PieceSource>(found->second, 7);
  }
  std::vector<FolderEntry> ListFolder(const std::string&) override { return {}; }
  void WriteText(const std::string&, std::string_view, WriteMode) override {}

 private:
  SharedFiles& shared_;
};

const std::string kModule =
    CrLf({"Attribute VB_Name = \"m\"", "Sub Main()", "    ' greet", "    MsgBox 1", "End Sub"});

class ParallelCounting : public ::testing::Test {
 protected:
  // Each file system made here is a new object over the same files_, so opens add up in one place
  // whoever makes them.
  std::unique_ptr<ParallelCounts> Make(std::vector<PlannedCount> plan, int workers) {
    return std::make_unique<ParallelCounts>(
        std::move(plan), workers, [this] { return std::make_unique<CountingFiles>(files_); },
        never_);
  }
  // A member of the fixture, so it outlives the counts a test holds in its body, and with them the
  // workers' references to it.
  SharedFiles files_;
  // No test sets this, so it stays false throughout.
  std::atomic<bool> never_{false};
};

TEST_F(ParallelCounting, EachDistinctFileIsCountedOnceWhateverTheWorkers) {
  files_.contents = {{"C:\\a.bas", kModule}, {"C:\\b.bas", kModule + "Sub Two()\r\nEnd Sub\r\n"}};
  // a.bas three times, once by another way and once as C; b.bas twice.
  const std::vector<PlannedCount> plan{{"C:\\a.bas", true},        {"C:\\b.bas", true},
                                       {"C:\\p\\..\\a.bas", true}, {"C:\\a.bas", false},
                                       {"C:\\b.bas", true},        {"C:\\a.bas", true}};
  // The tallies of the first round, with no workers; the later rounds must equal them.
  std::vector<std::vector<std::int64_t>> first;
  for (int workers : {0, 1, 4}) {
    files_.opens.clear();
    files_.total = 0;
    std::unique_ptr<ParallelCounts> counts = Make(plan, workers);
    std::vector<std::vector<std::int64_t>> tallies;
    for (const PlannedCount& planned : plan) {
      const std::optional<CountAhead> counted = counts->Take(planned.path, planned.visual_basic);
      ASSERT_TRUE(counted) << planned.path << " with " << workers << " workers";
      EXPECT_FALSE(counted->failure);
      const ModuleTally& t = counted->tally;
      tallies.push_back({t.misc, t.subs, t.comments, t.auto_generated});
    }
    // A path outside the plan gives an empty result, which is not the same as a count that failed.
    EXPECT_FALSE(counts->Take("C:\\elsewhere.bas", true)) << "never planned";
    // The counts are destroyed before the opens are read, and before the next round clears them
    // without the lock: no worker may still be opening files then.
    counts.reset();
    // Four listings lead to a.bas: three as Visual Basic, one of them by way of p\.., and one as
    // C. That makes two counts, so two opens.
    EXPECT_EQ(files_.Opens("C:\\a.bas"), 2) << "once in each mode, with " << workers << " workers";
    EXPECT_EQ(files_.Opens("C:\\b.bas"), 1) << workers << " workers";
    // The other spelling is answered from the count already planned for a.bas, so nothing is
    // opened under this name.
    EXPECT_EQ(files_.Opens("C:\\p\\..\\a.bas"), 0) << workers << " workers";
    EXPECT_EQ(tallies[0], tallies[2]);
    EXPECT_EQ(tallies[1][1], 2) << "b.bas's two procedures";
    if (first.empty()) first = tallies;
    EXPECT_EQ(tallies, first) << "the same counts with " << workers << " workers";
  }
}

TEST_F(ParallelCounting, AFileThatCannotBeReadFailsEveryListingOfItAfterOneTry) {
  for (int workers : {0, 3}) {
    files_.opens.clear();
    std::unique_ptr<ParallelCounts> counts =
        Make({{"C:\\gone.bas", true}, {"C:\\gone.bas", true}}, workers);
    for (int listing = 0; listing < 2; ++listing) {
      const std::optional<CountAhead> counted = counts->Take("C:\\gone.bas", true);
      ASSERT_TRUE(counted);
      ASSERT_TRUE(counted->failure) << workers << " workers";
      try {
        // Rethrowing is the only way to look inside the stored exception. Anything but a FileError
        // passes the catch and fails the test.
        std::rethrow_exception(counted->failure);
      } catch (const FileError& error) {
        EXPECT_EQ(error.number(), 53);
      }
    }
    counts.reset();
    EXPECT_EQ(files_.Opens("C:\\gone.bas"), 1) << workers << " workers";
  }
}

TEST_F(ParallelCounting, WorkersRunNoFurtherAheadThanTheirWindow) {
  std::vector<PlannedCount> plan;
  for (int i = 0; i < 2000; ++i) {
    const std::string path = "C:\\m" + std::to_string(i) + ".bas";
    files_.contents[path] = kModule;
    plan.push_back({path, true});
  }
  std::unique_ptr<ParallelCounts> counts = Make(plan, 4);
  const int window = static_cast<int>(counts->window());
  // A window as large as the plan would let the workers stop for want of files, and the test would
  // prove nothing.
  ASSERT_LT(window, 2000);
  // Waits until that many files are opened or 30 seconds pass, and returns the total it then
  // finds: a stall shows as too small a number, an overrun seen by then as too large.
  auto wait_for = [this](int opens) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (files_.Total() < opens && std::chrono::steady_clock::now() < until) {
      std::this_thread::yield();
    }
    return files_.Total();
  };
  EXPECT_EQ(wait_for(window), window) << "the workers fill their window, and no more";
  // The workers are woken once the run has taken a few counts, not once a
  // count: then they go on, never past the window.
  const int slack = static_cast<int>(counts->slack());
  ASSERT_GT(slack, 1);
  for (int taken = 0; taken < slack; ++taken) ASSERT_TRUE(counts->Take(plan[taken].path, true));
  EXPECT_EQ(wait_for(window + slack), window + slack) << "the taken counts let them go further";
  // Read once more, so that an open made just after the wait ended is caught as well.
  EXPECT_LE(files_.Total(), window + slack);
}

}  // namespace
}  // namespace quorvik::testing
