#include "estate/commands/counts_ahead.h"

#include <algorithm>
#include <unordered_map>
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
  std::string CreateTempFile(const std::string&, const std::string&, std::string_view) override {
    return {};
  }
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
      result.read = TallyModuleFile(engine_, visual_basic, path, result.tally);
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
    : window_(std::max<std::size_t>(512, 64 * static_cast<std::size_t>(workers))),
      slack_(window_ / 4),
      interrupted_(interrupted),
      hashes_(hashes) {
  struct Distinct {
    std::string path;
    bool visual_basic;
    std::size_t first;
    std::size_t uses = 0;
  };
  std::vector<Distinct> distinct;
  std::unordered_map<std::string, std::size_t> by_key;
  entries_.reserve(plan.size());
  for (PlannedCount& planned : plan) {
    auto [at, added] =
        by_key.try_emplace(KeyOf(planned.path, planned.visual_basic), distinct.size());
    if (added) distinct.push_back({planned.path, planned.visual_basic, entries_.size()});
    ++distinct[at->second].uses;
    entries_.push_back({std::move(planned.path), planned.visual_basic, at->second});
  }
  job_count_ = distinct.size();
  jobs_ = std::make_unique<Job[]>(job_count_);
  for (std::size_t j = 0; j < job_count_; ++j) {
    jobs_[j].path = std::move(distinct[j].path);
    jobs_[j].visual_basic = distinct[j].visual_basic;
    jobs_[j].first = distinct[j].first;
    jobs_[j].uses.store(distinct[j].uses, std::memory_order_relaxed);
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

bool ParallelCounts::WaitForWindow(std::size_t first) {
  if (first < cursor_.load() + window_) return !stopping_.load();
  std::unique_lock<std::mutex> lock(mutex_);
  ++blocked_;
  changed_.wait(lock, [&] { return stopping_.load() || first < cursor_.load() + window_; });
  --blocked_;
  return !stopping_.load();
}

void ParallelCounts::Work(FileSystem& files) {
  Counter counter(files, interrupted_, hashes_);
  while (!stopping_.load()) {
    const std::size_t index = next_job_.fetch_add(1);
    if (index >= job_count_) return;
    Job& job = jobs_[index];
    if (!WaitForWindow(job.first)) return;
    // A file that every planned count passed over is not read.
    if (job.uses.load() > 0) {
      job.state.store(JobState::kCounting);
      job.result = counter.Count(job.path, job.visual_basic);
    }
    job.state.store(JobState::kDone);
    if (waited_job_.load() == index) {
      std::lock_guard<std::mutex> lock(mutex_);
      changed_.notify_all();
    }
  }
}

void ParallelCounts::Pass(std::size_t entry) {
  Job& job = jobs_[entries_[entry].job];
  if (job.uses.fetch_sub(1) == 1 && job.state.load() == JobState::kDone) {
    job.result = CountAhead{};
  }
}

void ParallelCounts::CursorMoved() {
  if (blocked_.load() == 0) return;
  const std::size_t cursor = cursor_.load();
  if (cursor < woken_at_ + slack_) return;
  woken_at_ = cursor;
  std::lock_guard<std::mutex> lock(mutex_);
  changed_.notify_all();
}

void ParallelCounts::WaitForJob(std::size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  waited_job_.store(index);
  // Whoever holds the job may be waiting for the window to reach it.
  if (blocked_.load() > 0) changed_.notify_all();
  Job& job = jobs_[index];
  changed_.wait(lock, [&job] { return job.state.load() == JobState::kDone; });
  waited_job_.store(kNoJob);
}

std::optional<CountAhead> ParallelCounts::Take(const std::string& module_file, bool visual_basic) {
  const std::size_t cursor = cursor_.load();
  const std::size_t last = std::min(entries_.size(), cursor + kLookahead);
  std::size_t found = cursor;
  while (found < last &&
         (entries_[found].visual_basic != visual_basic || entries_[found].path != module_file)) {
    ++found;
  }
  if (found == last) return std::nullopt;
  for (std::size_t passed = cursor; passed < found; ++passed) Pass(passed);
  cursor_.store(found + 1);
  CursorMoved();
  const std::size_t index = entries_[found].job;
  Job& job = jobs_[index];
  if (counter_ && job.state.load() == JobState::kWaiting) {
    job.result = counter_->Count(job.path, job.visual_basic);
    job.state.store(JobState::kDone);
  }
  if (job.state.load() != JobState::kDone) WaitForJob(index);
  CountAhead result = job.result;
  Pass(found);
  return result;
}

}  // namespace quorvik
