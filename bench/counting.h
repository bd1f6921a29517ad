// Counting through the real engine: the POSIX host's files, temporary
// folder and clock, and a window that never waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvik::bench {

// What a run left behind, to tell a valid measurement from a failed one.
struct RunOutcome {
  std::int64_t grand_total = 0;
  std::int64_t modules = 0;  // module blocks handed to the counters
  bool aborted = false;
  int messages = 0;
  std::string first_message;  // title and text of the first message shown

  bool ok() const { return !aborted && messages == 0; }
};

enum class Language { kVisualBasic, kC };

// One report: the opening block, then ResetModuleTally and the counter for
// every file (Windows paths), then the closing block.
RunOutcome CountOneByOne(Language language, const std::vector<std::string>& windows_paths,
                         const std::string& windows_report);

// The group run for a .vbg: LoadProjectGroup, then ReportProjectGroup.
RunOutcome RunVbGroup(const std::string& windows_vbg, const std::string& windows_report);

// The C project run for a .dsp.
RunOutcome RunDsp(const std::string& windows_dsp, const std::string& windows_report);

// The Windows path of a native path, as the host presents it.
std::string WindowsPath(const std::string& native_path);

}  // namespace quorvik::bench
