// The progress line on standard error: projects and modules done, of how
// many, shown once a run has taken about a second and redrawn in place.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>

#include "estate/commands/progress.h"

namespace quorvik {

class ProgressLine final : public ProgressListener {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ProgressLine(std::ostream& errors, std::function<Clock::time_point()> now = Clock::now);

  void Update(const ProgressCounts& counts) override;
  void Finish() override { Clear(); }
  // Takes the line away until the next update, for a message to be written.
  void Clear();

 private:
  std::ostream& errors_;
  std::function<Clock::time_point()> now_;
  Clock::time_point started_;
  Clock::time_point drawn_;
  std::size_t width_ = 0;  // of the line on the terminal, 0 when none
};

}  // namespace quorvik
