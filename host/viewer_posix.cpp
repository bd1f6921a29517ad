#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "host/host_posix.h"

extern char** environ;

namespace quorvik::posix {

namespace {

// Opens the report with the desktop's handler for text files, started
// directly (no shell); a viewer that cannot be started is no failure.
class PosixViewer : public Viewer {
 public:
  explicit PosixViewer(std::shared_ptr<NativePaths> paths) : paths_(std::move(paths)) {}
  PosixViewer(const PosixViewer&) = delete;
  PosixViewer& operator=(const PosixViewer&) = delete;
  ~PosixViewer() override { ReapFinished(); }

  bool Open(const std::string& report_path) override {
    ReapFinished();
    std::optional<std::string> native = paths_->ToNative(report_path);
    if (!native) return false;
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), native->data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      return false;
    }
    children_.push_back(child);
    return true;
  }

 private:
  // Collects the viewers that have ended, without waiting for the others.
  void ReapFinished() {
    std::vector<pid_t> running;
    for (pid_t child : children_) {
      if (::waitpid(child, nullptr, WNOHANG) == 0) running.push_back(child);
    }
    children_ = std::move(running);
  }

  std::shared_ptr<NativePaths> paths_;
  std::vector<pid_t> children_;
};

}  // namespace

std::unique_ptr<Viewer> MakeViewer(std::shared_ptr<NativePaths> paths) {
  return std::make_unique<PosixViewer>(std::move(paths));
}

}  // namespace quorvik::posix
