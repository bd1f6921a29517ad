// The progress line on standard error: projects and modules done, of how
// many, shown once a run has taken about a second and redrawn in place.
#pragma once

#include <chrono>
#include <ostream>

#include "estate/progress.h"

namespace quorvik {

class ProgressLine final : public ProgressListener {
 public:
  explicit ProgressLine(std::ostream& errors);

  void Update(const ProgressCounts& counts) override;
  void Finish() override { Clear(); }
  // Takes the line away until the next update, for a message to be written.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& errors_;
  Clock::time_point started_;
  Clock::time_point drawn_;
  std::size_t width_ = 0;  // of the line on the terminal, 0 when none
};

}  // namespace quorvik
