// Threads that do the plan's work beside the run's own thread: listing the
// folders of a walk, reading the list and project files. Each has a file
// system and folders of its own, so that nothing they look at is shared;
// the caller's thread takes a share of every batch of work with its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "estate/plan/folders.h"
#include "run/readings.h"
#include "run/platform.h"

namespace quorvik {

class PlanWorkers {
 public:
  // What a task works with: the files and folders of its thread, and what
  // the threads have looked up.
  struct Tools {
    FileSystem& files;
    Folders& folders;
    LookedUp& looked_up;
  };
  using Task = std::function<void(std::size_t index, Tools tools)>;

  // threads counts the caller's own: with 1 every task runs on the
  // caller's thread, with the caller's files and folders.
  PlanWorkers(int threads, FileSystem& files, Folders& folders,
              const std::function<std::unique_ptr<FileSystem>()>& make_files,
              const std::function<std::unique_ptr<Folders>()>& make_folders);
  // Every task on the caller's thread.
  PlanWorkers(FileSystem& files, Folders& folders);
  PlanWorkers(const PlanWorkers&) = delete;
  PlanWorkers& operator=(const PlanWorkers&) = delete;
  ~PlanWorkers();

  // Runs task(index, tools) for every index below count, spread over the
  // threads, and returns when every one has returned. The tasks of one
  // call depend on none of the others; a task does not throw.
  void ForEach(std::size_t count, const Task& task);

  int threads() const { return static_cast<int>(workers_.size()) + 1; }
  // The caller's folders learn what the threads' folders have, between
  // two batches.
  void ShareFolders();
  // What every thread has looked up, in its tasks and beside them.
  LookedUp& looked_up() { return looked_up_; }

 private:
  struct Own {
    std::unique_ptr<FileSystem> files;
    std::unique_ptr<Folders> folders;
  };

  void Work(Own& own);
  // Takes indices of the current batch and runs them until none is left.
  void Drain(Tools tools);

  FileSystem& files_;
  Folders& folders_;
  LookedUp looked_up_;
  std::vector<Own> owns_;
  std::vector<std::thread> workers_;

  std::mutex mutex_;
  std::condition_variable changed_;
  const Task* task_ = nullptr;  // the batch under way
  std::size_t count_ = 0;
  std::size_t generation_ = 0;        // batches begun, so that a worker takes each once
  std::atomic<std::size_t> next_{0};  // the next index of the batch to take
  std::atomic<std::size_t> done_{0};  // indices of the batch finished
  int active_ = 0;                    // workers still taking from the batch
  bool stopping_ = false;
};

}  // namespace quorvik
