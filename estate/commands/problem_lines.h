// What went wrong in a run over an estate, told as a person at a shell
// reads it: one line a file and reason,
//
//   quorvik-report: PATH: REASON (listed by PROJECT and 11 more)
//
// the paths as the data shows them, the reason in words; the projects
// that list one file missing are counted on its one line. The lines are
// told at the end of the run, in the order the run met them.
#pragma once

#include <cstdint>
#include <exception>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "estate/commands/path_display.h"

namespace quorvik {

enum class ProblemKind {
  kUnread,   // what could not be read: the run fails with it
  kMissing,  // a listed file not found, an entry unresolved: --strict fails with it
  kOutOfDate,  // a module of Visual Basic 3.0 or earlier, counted all the same
  kInfo,     // what the run did that the user may not expect; -q leaves it out
};

struct Problem {
  ProblemKind kind = ProblemKind::kInfo;
  std::string path;  // as the run names it; empty for a line of the whole run
  bool relative = false;  // reached from a relative argument
  std::string reason;     // in words, a lower-case phrase
  std::string lister;     // the project or list that names it; empty for none
  bool shown = false;     // path is already as the user reads it
};

// What -q says it left out: "37 listed files are missing".
struct QuietCount {
  std::int64_t missing = 0;
  std::int64_t unresolved = 0;
  std::int64_t notices = 0;
};

class ProblemLines {
 public:
  void Add(Problem problem);
  bool empty() const { return lines_.empty(); }

  // Every line; with quiet, only what could not be read and, with strict,
  // what makes it fail, then one line that counts the rest and says where
  // they are listed (after_count: "; the data lists them"), after the name
  // of what they are of when there is one (a side of a diff: "new: ...").
  void Write(std::ostream& errors, PathDisplay& display, bool quiet, bool strict,
             std::string_view count_of, std::string_view after_count) const;

 private:
  struct Line {
    Problem problem;
    std::vector<std::string> listers;  // distinct, in order
  };
  std::vector<Line> lines_;
  std::unordered_map<std::string, std::size_t> by_key_;  // path and reason
};

// What the run says of a module of Visual Basic 3.0 or earlier, which it
// counts all the same.
inline constexpr std::string_view kReasonOutOfDate =
    "made with Visual Basic 3.0 or earlier: its counts may not be accurate";

// The reason of a failure in the words of the system: its description with
// a small first letter, no closing full stop, never a bare number.
std::string ReasonOfFailure(long number, std::string_view description);
// The same of whatever was thrown: a FileError's description, "out of
// memory", what() of any other.
std::string ReasonOfError(const std::exception& error);

// What a walk could not take, in words: "cannot be listed: permission
// denied" of a folder, the name's fault of a name.
std::string ReasonOfWalkProblem(const WalkProblem& problem);

// The words for an entry that names no file once its macros are expanded:
// "macro $(Foo) is not defined".
std::string ReasonOfUnresolved(std::string_view entry);

}  // namespace quorvik
