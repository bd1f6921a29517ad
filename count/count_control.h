// What a counter asks of the run it counts for. The counters know nothing
// of windows or reports: the run answers these two questions.
#pragma once

namespace quorvik {

// The engine is its one implementation in the programs, and link-time
// optimisation then calls it directly from the counters' loops; a second
// implementation would cost every stop check a call through the table.
class CountControl {
 public:
  // Lets the window handle what is waiting (a press on Stop among it), then
  // answers whether the run must stop.
  virtual bool StopCheck() = 0;
  // A module written by Visual Basic 3.0 or earlier has no header the
  // counter can measure: true to count it anyway, false when the user
  // would rather stop the run (which the run then does).
  virtual bool CountOutOfDateModule() = 0;

 protected:
  ~CountControl() = default;
};

}  // namespace quorvik
