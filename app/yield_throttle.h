// When a run's yield really looks at the message queue. A look costs far
// more than a line of counting, so the checks inside a file's loop pump
// only once some milliseconds have passed; the boundaries between modules
// and a run's end always pump, so a Stop press is never lost.
#pragma once

#include <cstdint>

#include "run/platform.h"

namespace quorvik::app {

class YieldThrottle {
 public:
  explicit YieldThrottle(std::uint32_t interval_ms = 10) : interval_ms_(interval_ms) {}

  // True when this yield must pump; the pump is then taken as done now.
  // now_ms is a tick count that may wrap.
  bool Due(YieldPoint point, std::uint32_t now_ms) {
    const bool due = point == YieldPoint::kBoundary || !pumped_ ||
                     static_cast<std::uint32_t>(now_ms - last_pump_ms_) >= interval_ms_;
    if (due) {
      last_pump_ms_ = now_ms;
      pumped_ = true;
    }
    return due;
  }

 private:
  std::uint32_t interval_ms_;
  std::uint32_t last_pump_ms_ = 0;
  bool pumped_ = false;
};

}  // namespace quorvik::app
