/*
 * Gathers the problems of a run into lines that are unique by path and reason, and turns errors
 * into the phrases those lines carry. Add merges a repeated problem into its first line and
 * collects who listed it. Write then goes through the lines in the order they came, asks Told
 * which of them to print, and tallies most of the others for one closing line. The ReasonOf
 * functions stand apart from that state and only build text.
 */
#include "estate/commands/problem_lines.h"

#include <new>

#include "estate/data/inventory.h"
#include "run/engine.h"
#include "support/text.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

bool Told(const Problem& problem, bool quiet, bool strict) {
  switch (problem.kind) {
    case ProblemKind::kUnread:
      return true;
    case ProblemKind::kMissing:
      return !quiet || strict;
    case ProblemKind::kOutOfDate:
    case ProblemKind::kInfo:
      return !quiet;
  }
  // Reached only by a value outside the enumerators: it is told rather than dropped.
  return true;
}

// Zero takes the plural, as in "0 listed files are missing"; only exactly one takes the singular.
std::string Counted(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Three parts read "a, b and c", two "a and b", and one stands as it is.
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t at = 0; at < parts.size(); ++at) {
    if (at > 0) text += at + 1 == parts.size() ? " and " : ", ";
    text += parts[at];
  }
  return text;
}

}  // namespace

void ProblemLines::Add(Problem problem) {
  // Paths that differ only in ASCII case share a line, which keeps the spelling that came first.
  // The key must be built before problem is moved from below.
  std::string key = ToLowerAscii(problem.path) + '\n' + problem.reason;
  // The size before the push is the index the new line will have; a key already known keeps its
  // old index.
  const auto [at, added] = by_key_.try_emplace(std::move(key), lines_.size());
  if (added) lines_.push_back({std::move(problem), {}});
  Line& line = lines_[at->second];
  // Once added, problem has been moved from, so its lister must be read from the stored line.
  const std::string& lister = added ? line.problem.lister : problem.lister;
  if (lister.empty()) return;
  for (const std::string& known : line.listers) {
    if (EqualsNoCase(known, lister)) return;
  }
  line.listers.push_back(lister);
}

void ProblemLines::Write(std::ostream& errors, PathDisplay& display, bool quiet, bool strict,
                         std::string_view count_of, std::string_view after_count) const {
  QuietCount left_out;
  for (const Line& line : lines_) {
    const Problem& problem = line.problem;
    if (!Told(problem, quiet, strict)) {
      // Each line counts once here, however many projects list it. A kInfo line left out is
      // counted nowhere.
      if (problem.kind == ProblemKind::kMissing) {
        (problem.reason == kReasonFileNotFound ? left_out.missing : left_out.unresolved) += 1;
      } else if (problem.kind == ProblemKind::kOutOfDate) {
        ++left_out.notices;
      }
      continue;
    }
    std::string text = "quorvik-report: ";
    if (!problem.path.empty()) {
      text += problem.shown ? problem.path : display(problem.path, problem.relative);
      text += ": ";
    }
    text += problem.reason;
    if (!line.listers.empty()) {
      // The first lister is named and the rest are counted: twelve listers give "and 11 more".
      text += " (listed by " + display(line.listers.front(), problem.relative);
      if (line.listers.size() > 1) text += " and " + std::to_string(line.listers.size() - 1) + " more";
      text += ")";
    }
    // Escaped as a whole before the line end is added, so a control character in a path or reason
    // cannot break the line.
    errors << EscapeControls(text) << '\n';
  }
  std::vector<std::string> parts;
  if (left_out.missing > 0) {
    parts.push_back(Counted(left_out.missing, "listed file is missing", "listed files are missing"));
  }
  if (left_out.unresolved > 0) {
    parts.push_back(Counted(left_out.unresolved, "entry cannot be resolved",
                            "entries cannot be resolved"));
  }
  if (left_out.notices > 0) {
    parts.push_back(Counted(left_out.notices, "module is of Visual Basic 3.0 or earlier",
                            "modules are of Visual Basic 3.0 or earlier"));
  }
  if (!parts.empty()) {
    errors << "quorvik-report: " << EscapeControls(std::string(count_of))
           << (count_of.empty() ? "" : ": ") << Joined(parts) << after_count << '\n';
  }
  errors << std::flush;
}

std::string ReasonOfFailure(long number, std::string_view description) {
  std::string reason(TrimSpaces(description));
  while (!reason.empty() && reason.back() == '.') reason.pop_back();
  // Tested after the full stops are gone, so a description of nothing but stops also falls back to
  // the number.
  if (reason.empty()) return "cannot be read (error " + std::to_string(number) + ")";
  // "Permission denied", "File not found": a sentence's start, not a name.
  const bool word = reason.size() > 1 && reason[0] >= 'A' && reason[0] <= 'Z' &&
                    !(reason[1] >= 'A' && reason[1] <= 'Z');
  // "Permission denied" becomes "permission denied", while "DLL not found" keeps its capitals
  // because its second letter is one too.
  if (word) reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  return reason;
}

std::string ReasonOfError(const std::exception& error) {
  if (const auto* file_error = dynamic_cast<const FileError*>(&error)) {
    return ReasonOfFailure(file_error->number(), file_error->description());
  }
  // The what() of bad_alloc differs between libraries, so a fixed text is used.
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    return ReasonOfFailure(kOutOfMemory, kOutOfMemoryText);
  }
  return ReasonOfFailure(0, error.what());
}

std::string ReasonOfWalkProblem(const WalkProblem& problem) {
  const std::string reason = ReasonOfFailure(problem.error.number(), problem.error.description());
  return problem.name.empty() ? "cannot be listed: " + reason : reason;
}

std::string ReasonOfUnresolved(std::string_view entry) {
  const std::size_t open = entry.find("$(");
  // The search for the bracket starts at the macro, so an earlier ")" is ignored. For
  // "$(Foo)\a.bas" open is 0 and close is 5, and the six characters "$(Foo)" are named. Only the
  // first macro is looked at.
  const std::size_t close = open == std::string_view::npos ? open : entry.find(')', open);
  if (close == std::string_view::npos) return "cannot be resolved";
  return "macro " + std::string(entry.substr(open, close - open + 1)) + " is not defined";
}

}  // namespace quorvik
