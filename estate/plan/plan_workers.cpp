/*
 * Runs batches of indexed tasks on a fixed set of threads and on the caller's own. ForEach
 * publishes a batch under the mutex and wakes the threads, then they and the caller draw indices
 * from one atomic counter. The fields hold a single batch, so calls of ForEach must not overlap.
 */
#include "estate/plan/plan_workers.h"

#include <utility>

namespace quorvik {

PlanWorkers::PlanWorkers(int threads, FileSystem& files, Folders& folders,
                         const std::function<std::unique_ptr<FileSystem>()>& make_files,
                         const std::function<std::unique_ptr<Folders>()>& make_folders)
    : files_(files), folders_(folders) {
  if (threads < 2 || !make_files || !make_folders) return;
  owns_.resize(static_cast<std::size_t>(threads - 1));
  for (Own& own : owns_) {
    own.files = make_files();
    own.folders = make_folders();
  }
  // Each thread keeps a reference into owns_, so the vector is filled first and must not be
  // resized afterwards.
  for (Own& own : owns_) workers_.emplace_back([this, &own] { Work(own); });
}

PlanWorkers::PlanWorkers(FileSystem& files, Folders& folders) : files_(files), folders_(folders) {}

PlanWorkers::~PlanWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void PlanWorkers::ShareFolders() {
  for (const Own& own : owns_) folders_.Learn(*own.folders);
}

void PlanWorkers::Drain(Tools tools) {
  for (;;) {
    // With 3 tasks and 2 threads draining, the counter ends at 5: each thread draws one index past
    // the end and stops.
    const std::size_t index = next_.fetch_add(1);
    if (index >= count_) return;
    (*task_)(index, tools);
    // Only the last task of the batch takes the lock, to wake the caller.
    if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count_) {
      // Without the lock the wake could fall between the caller's check and its sleep, and be
      // lost.
      std::lock_guard<std::mutex> lock(mutex_);
      changed_.notify_all();
    }
  }
}

void PlanWorkers::Work(Own& own) {
  std::size_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Without seen, a worker done early would find task_ still set and spin on the same batch.
      changed_.wait(lock, [&] { return stopping_ || (task_ && generation_ != seen); });
      if (stopping_) return;
      seen = generation_;
      // Raised under the lock that saw task_, so ForEach cannot end the batch while this worker
      // still uses it.
      ++active_;
    }
    Drain({*own.files, *own.folders, looked_up_});
    std::lock_guard<std::mutex> lock(mutex_);
    if (--active_ == 0) changed_.notify_all();
  }
}

void PlanWorkers::ForEach(std::size_t count, const Task& task) {
  if (count == 0) return;
  if (workers_.empty() || count == 1) {
    for (std::size_t index = 0; index < count; ++index) {
      task(index, {files_, folders_, looked_up_});
    }
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The address is enough, as this call outlasts the workers' use of the task.
    task_ = &task;
    count_ = count;
    done_.store(0);
    next_.store(0);
    ++generation_;
  }
  changed_.notify_all();
  Drain({files_, folders_, looked_up_});
  std::unique_lock<std::mutex> lock(mutex_);
  // Every index done, and no worker left holding the batch: the next one
  // may begin.
  changed_.wait(lock, [&] { return done_.load() == count_ && active_ == 0; });
  task_ = nullptr;
}

}  // namespace quorvik
