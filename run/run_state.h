// The state that the main window owns and every run shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "count/module_tally.h"

namespace quorvik {

struct RunState {
  bool stop_requested = false;
  bool aborted = false;
  std::int64_t grand_total = 0;
  std::int64_t project_total = 0;

  bool vb_mode = true;
  bool include_auto_generated = false;
  bool include_blank = false;
  bool include_comments = false;

  bool vbg_file = false;
  bool vbp_file = false;
  bool mak_file = false;
  bool dsp_file = false;

  std::string full_path;  // the selected file, full path
  std::string file_name;  // its name part; empty when nothing is selected
  std::string notice;     // idle text of the notice label
  std::string status;     // progress text

  ModuleTally tally;
  std::vector<std::string> projects;  // project paths read from a group file
};

// Clears the tally before a module is counted.
void ResetModuleTally(RunState& state);

}  // namespace quorvik
