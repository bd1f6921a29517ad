/*
 * Redraws the counts over the previous line with a carriage return and no newline; width_, the
 * length last drawn, tells Update how much to blank and Clear whether anything is there.
 */
#include "tools/progress_line.h"

#include <string>
#include <utility>

namespace quorvik {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(100);

}  // namespace

// started_ calls now_, so now_ must stay declared before it.
ProgressLine::ProgressLine(std::ostream& errors, std::function<Clock::time_point()> now)
    : errors_(errors), now_(std::move(now)), started_(now_()), drawn_(started_) {}

void ProgressLine::Update(const ProgressCounts& counts) {
  const Clock::time_point now = now_();
  // Once Clear has set width_ to 0, the next update skips the 100 ms wait.
  if (now - started_ < kQuietStart || (width_ > 0 && now - drawn_ < kRedraw)) return;
  drawn_ = now;
  const std::string line = "quorvik-report: projects " + std::to_string(counts.projects_done) +
                           " of " + std::to_string(counts.projects) + ", modules " +
                           std::to_string(counts.modules_done) + " of " +
                           std::to_string(counts.modules);
  std::string shown = "\r" + line;
  // A line of 50 after one of 53 gets 3 spaces to cover the old tail.
  if (line.size() < width_) shown.append(width_ - line.size(), ' ');
  width_ = line.size();
  errors_ << shown << std::flush;
}

void ProgressLine::Clear() {
  if (width_ == 0) return;
  errors_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  width_ = 0;
}

}  // namespace quorvik
