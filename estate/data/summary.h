// The summary that follows the reports of a run over several inputs: one
// line per report and per project in it, the estate's grand total, the
// same counts with each distinct file once and, when asked for, the
// orphans. 8-bit text with CR LF line ends, like the reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

struct SummaryLine {
  std::string path;          // as the reports name it
  std::int64_t counted = 0;  // module blocks counted
  std::int64_t missing = 0;  // listed files not found, this one included
  std::int64_t total = 0;    // lines of code, as the report's totals
  bool inside = false;       // a project of the group or workspace above
  std::string_view note;     // "missing" or "failed", shown after the path
};

// The estate's counts with each distinct file once, however many projects
// list it: the files, those counted and those missing, and their lines.
struct SummaryOnce {
  std::int64_t files = 0;
  std::int64_t counted = 0;
  std::int64_t missing = 0;
  std::int64_t total = 0;
};

struct SummaryOrphan {
  std::string path;
  std::int64_t total = 0;
  bool failed = false;
};

// The summary block. The grand total line adds up the report lines (not
// the projects inside them), a file once per project that lists it; the
// line after it counts each file once. Orphans are listed apart and added
// to no total but their own.
std::string SummaryBlock(const std::vector<SummaryLine>& lines, const SummaryOnce& once,
                         const std::vector<SummaryOrphan>* orphans, std::string_view separator);

}  // namespace quorvik
