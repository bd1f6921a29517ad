// Counting ahead of a run over an estate, on every core: the modules the
// plan says the run will count, in the run's order, each distinct file
// once, by a pool of workers that each own their file system, run state and
// line buffer. The run itself stays on its one thread and takes each count
// as it reaches the module, so that its reports, messages and data are
// those of a run that counts everything itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "estate/plan/plan.h"
#include "run/platform.h"

namespace quorvik {

class ParallelCounts final : public CountsAhead {
 public:
  // make_files gives each worker a file system of its own; interrupted,
  // once set, stops the counting under way as a press on Stop would; with
  // hashes, each count carries the hash of the module's bytes. With no
  // workers, Take counts a file the first time it is needed, on the
  // caller's thread, and keeps it for the later listings.
  ParallelCounts(std::vector<PlannedCount> plan, int workers,
                 const std::function<std::unique_ptr<FileSystem>()>& make_files,
                 const std::atomic<bool>& interrupted, bool hashes = false);
  ParallelCounts(const ParallelCounts&) = delete;
  ParallelCounts& operator=(const ParallelCounts&) = delete;
  // Stops the workers and waits for them.
  ~ParallelCounts() override;

  // The module's count, waited for; nothing when the plan did not foresee
  // the module at this point of the run.
  std::optional<CountAhead> Take(const std::string& module_file, bool visual_basic) override;

  // How far the workers may run ahead of the run, in planned counts: the
  // most finished counts held at once, beyond those of files listed again
  // further on.
  std::size_t window() const { return window_; }
  // How many counts the run takes before the workers waiting for the
  // window go on.
  std::size_t slack() const { return slack_; }

 private:
  class Counter;
  enum class JobState { kWaiting, kCounting, kDone };
  // One distinct file in one mode. A worker claims it, counts it and marks
  // it done; the run reads its result once it is done.
  struct Job {
    std::string path;
    bool visual_basic = true;
    std::size_t first = 0;             // the first planned count that needs it
    std::atomic<std::size_t> uses{0};  // planned counts that need it and are still ahead
    std::atomic<JobState> state{JobState::kWaiting};
    CountAhead result;
  };
  struct Entry {
    std::string path;
    bool visual_basic = true;
    std::size_t job = 0;
  };

  void Work(FileSystem& files);
  // Waits until the job is within the window of the run's cursor; false
  // when the counts are stopping.
  bool WaitForWindow(std::size_t first);
  // The planned count is passed, taken or not: its job's result goes once
  // nothing further on needs it.
  void Pass(std::size_t entry);
  // The run has moved its cursor: the workers waiting for the window go on
  // once it has moved far enough to let each count several files.
  void CursorMoved();
  // Waits for a worker to finish the job.
  void WaitForJob(std::size_t index);

  static constexpr std::size_t kNoJob = static_cast<std::size_t>(-1);

  std::vector<Entry> entries_;
  std::unique_ptr<Job[]> jobs_;
  std::size_t job_count_ = 0;
  // A count held is a few hundred bytes: a window of hundreds keeps the
  // memory small and the workers seldom waiting, and so seldom woken.
  std::size_t window_;
  // How far the cursor moves before the workers waiting for the window are
  // woken: a worker then counts that many files before it waits again, and
  // nobody is woken once a file.
  std::size_t slack_;
  const std::atomic<bool>& interrupted_;
  bool hashes_;

  // The counts take no lock on their way: a worker claims the next job,
  // counts it and marks it done, and the run takes a result that is done.
  // The lock and the condition are for waiting only, when the run is
  // ahead of the workers or the workers a window ahead of the run.
  std::atomic<std::size_t> cursor_{0};           // the next planned count the run will reach
  std::atomic<std::size_t> next_job_{0};         // the next job a worker claims
  std::atomic<std::size_t> waited_job_{kNoJob};  // the job the run waits for
  std::atomic<int> blocked_{0};                  // workers waiting for the window
  std::atomic<bool> stopping_{false};
  std::size_t woken_at_ = 0;  // the cursor when the waiting workers were last woken
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<FileSystem>> files_;
  std::vector<std::thread> workers_;
  std::unique_ptr<Counter> counter_;  // with no workers
};

}  // namespace quorvik
