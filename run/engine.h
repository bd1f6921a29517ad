// The run state bound to its platform, and the two mechanisms every run,
// reader and counter shares: the stop check and the run error path.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "run/platform.h"
#include "run/run_state.h"

namespace quorvik {

// A labelled line of a "File I/O errors" message: "Input File: " and a path.
struct ErrorLabel {
  std::string_view label;
  std::string_view value;
};

class Engine {
 public:
  Engine(RunState& state, Platform& platform) : state(state), platform(platform) {}

  // Yields to the window, then reads the stop request. True when the run
  // must stop; aborted is then set.
  bool StopCheck(YieldPoint point = YieldPoint::kInLoop) {
    platform.window.Yield(point);
    if (!state.stop_requested) return false;
    state.aborted = true;
    return true;
  }

  // The run error path: one "File I/O errors" message with the error and
  // the labelled lines, then aborted. Open files are closed by their
  // owners as the failure unwinds.
  void RunError(const std::exception& error, std::initializer_list<ErrorLabel> labels);

  // The run's end: a last yield, then the closing block unless a stop was
  // requested.
  void EndRun(const std::string& report_file);

  MessageAnswer Show(const Message& message) { return platform.window.ShowMessage(message); }

  RunState& state;
  Platform& platform;
};

// The text of a "File I/O errors" message.
std::string RunErrorText(long number, std::string_view description,
                         std::initializer_list<ErrorLabel> labels);

}  // namespace quorvik
