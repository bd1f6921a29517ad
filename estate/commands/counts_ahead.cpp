#include "estate/commands/counts_ahead.h"

#include <algorithm>
#include <map>
#include <utility>

#include "run/engine.h"
#include "run/module_runs.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// How far past the point of the run a planned count is looked for: the run
// passes over modules the plan foresaw but that are missing.
constexpr std::size_t kLookahead = 4096;

// One file in one mode: the same text whatever "." and ".." it was reached
// through. Case is kept: two names that differ only in case may be two
// files on the disk.
std::string KeyOf(const std::string& path, bool visual_basic) {
  std::string key;
  std::vector<std::string_view> names;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("\\/", at), path.size());
    const std::string_view name = std::string_view(path).substr(at, end - at);
    at = end + 1;
    if (name == ".") continue;
    if (name == ".." && !names.empty() && names.back() != "..") {
      names.pop_back();
      continue;
    }
    names.push_back(name);
  }
  for (std::string_view name : names) {
    key += name;
    key += '\\';
  }
  key += visual_basic ? 'v' : 'c';
  return key;
}

// A worker's window: nobody to ask, nothing to show, no events. The
// counter's question is noted, to be asked by the run; a stop is the
// interruption's, which the platform carries.
class WorkerWindow final : public Window {
 public:
  MessageAnswer ShowMessage(const Message& /*message*/) override {
    asked = true;
    return MessageAnswer::kOk;
  }
  void Yield(YieldPoint /*point*/) override {}
  bool HandlesEvents() const override { return false; }
  void ShowProgress(const std::string& /*text*/) override {}
  void SetDefaultPointer() override {}
  void EnableReviewButton() override {}
  bool asked = false;
};

// The rest of a worker's platform, never used by a count.
class Unused final : public TempFiles, public Clock, public Viewer {
 public:
  std::optional<std::string> TempPath() override { return std::nullopt; }
  std::string CreateTempFile(const std::string&, const std::string&) override { return {}; }
  LocalTime Now() override { return {}; }
  LocaleNames Names() override { return EnglishUnitedStatesNames(); }
  bool Open(const std::string&) override { return false; }
};

}  // namespace

// Counts one module after another with an engine of its own, so that the
// counters call the one control there is, through its own file system and
// with its own line buffer.
class ParallelCounts::Counter {
 public:
  Counter(FileSystem& files, const std::atomic<bool>& interrupted, bool hashes)
      : platform_{window_, files, unused_, unused_, unused_}, engine_(state_, platform_) {
    platform_.interrupted = &interrupted;
    engine_.hash_wanted = hashes;
  }

  CountAhead Count(const std::string& path, bool visual_basic) {
    CountAhead result;
    ResetModuleTally(state_);
    state_.stop_requested = false;
    state_.aborted = false;
    window_.asked = false;
    try {
      result.module_hash = TallyModuleFile(engine_, visual_basic, path, result.tally);
    } catch (...) {
      result.failure = std::current_exception();
    }
    result.out_of_date = window_.asked;
    return result;
  }

 private:
  RunState state_;
  WorkerWindow window_;
  Unused unused_;
  Platform platform_;
  Engine engine_;
};

ParallelCounts::ParallelCounts(std::vector<PlannedCount> plan, int workers,
                               const std::function<std::unique_ptr<FileSystem>()>& make_files,
                               const std::atomic<bool>& interrupted, bool hashes)
    : window_(std::max<std::size_t>(64, 16 * static_cast<std::size_t>(workers))),
      interrupted_(interrupted),
      hashes_(hashes) {
  std::map<std::string, std::size_t> by_key;
  entries_.reserve(plan.size());
  for (PlannedCount& planned : plan) {
    auto [at, added] = by_key.try_emplace(KeyOf(planned.path, planned.visual_basic), jobs_.size());
    if (added) {
      Job job;
      job.path = planned.path;
      job.visual_basic = planned.visual_basic;
      job.first = entries_.size();
      jobs_.push_back(std::move(job));
    }
    ++jobs_[at->second].uses;
    entries_.push_back({std::move(planned.path), planned.visual_basic, at->second});
  }
  if (workers == 0) {
    // Each file is counted by the run when it first needs it, and kept for
    // the others that list it.
    files_.push_back(make_files());
    counter_ = std::make_unique<Counter>(*files_.front(), interrupted_, hashes_);
    return;
  }
  for (int w = 0; w < workers; ++w) files_.push_back(make_files());
  for (int w = 0; w < workers; ++w) {
    workers_.emplace_back([this, w] { Work(*files_[static_cast<std::size_t>(w)]); });
  }
}

ParallelCounts::~ParallelCounts() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ParallelCounts::Work(FileSystem& files) {
  Counter counter(files, interrupted_, hashes_);
  for (;;) {
    std::size_t index = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] {
        return stopping_ ||
               (next_job_ < jobs_.size() && jobs_[next_job_].first < cursor_ + window_);
      });
      if (stopping_) return;
      index = next_job_++;
      // A file that every planned count passed over is not read.
      if (jobs_[index].uses == 0) {
        jobs_[index].state = JobState::kDone;
        continue;
      }
      jobs_[index].state = JobState::kCounting;
    }
    const Job& job = jobs_[index];
    CountAhead result = counter.Count(job.path, job.visual_basic);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_[index].state = JobState::kDone;
      // Passed over while it was counted: nothing will take it.
      if (jobs_[index].uses > 0) jobs_[index].result = std::move(result);
    }
    changed_.notify_all();
  }
}

void ParallelCounts::Pass(std::size_t entry) {
  Job& job = jobs_[entries_[entry].job];
  if (--job.uses == 0 && job.state == JobState::kDone) job.result = CountAhead{};
}

std::optional<CountAhead> ParallelCounts::Take(const std::string& module_file, bool visual_basic) {
  std::unique_lock<std::mutex> lock(mutex_);
  const std::size_t last = std::min(entries_.size(), cursor_ + kLookahead);
  std::size_t found = cursor_;
  while (found < last &&
         (entries_[found].visual_basic != visual_basic || entries_[found].path != module_file)) {
    ++found;
  }
  if (found == last) return std::nullopt;
  for (std::size_t passed = cursor_; passed < found; ++passed) Pass(passed);
  cursor_ = found + 1;
  changed_.notify_all();
  Job& job = jobs_[entries_[found].job];
  if (counter_ && job.state == JobState::kWaiting) {
    job.result = counter_->Count(job.path, job.visual_basic);
    job.state = JobState::kDone;
  }
  changed_.wait(lock, [&job] { return job.state == JobState::kDone; });
  CountAhead result = job.result;
  Pass(found);
  return result;
}

}  // namespace quorvik
