// The state that the main window owns for the program's life and every run
// shares. The window alone sets the mode, the options and the selection; the
// runs set the flags and totals.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "count/module_tally.h"
#include "projects/vs_project.h"
#include "run/excluded_files.h"
#include "run/file_kinds.h"
#include "support/byte_source.h"

namespace quorvik {

// What reading a module gave beside its lines: the hash of its bytes
// (support/content_hash.h), when the run hashes what it counts and the
// module was read to its end, and what the file system learnt of the file
// as it opened it; with the hash, the sketch of its lines.
struct ModuleRead {
  std::optional<std::uint64_t> hash;
  OpenedFile file;
  std::vector<std::uint64_t> sketch;  // ascending; a run moves it along with the module
};

struct RunState {
  // The user pressed Stop (or cancelled the "Out of date" question); every
  // stop check reads it. Cleared when a run starts and when the window
  // returns to idle.
  bool stop_requested = false;
  // The run was abandoned, by a stop or by a failure: the finished report
  // is then not opened. Never cleared inside a run.
  bool aborted = false;
  // The sum of the module totals of the run, over every project of a group.
  std::int64_t grand_total = 0;
  // The sum of the module totals of the project being read.
  std::int64_t project_total = 0;

  Mode mode = Mode::kVisualBasic;
  // The window's three check boxes: which kinds of line count toward the
  // totals.
  bool include_auto_generated = false;
  bool include_blank = false;
  bool include_comments = false;

  // The kind of the selected file; kNone when nothing is selected.
  FileKind kind = FileKind::kNone;
  // The configuration to count ("Release|Win32"); empty: every one. The
  // window has none to choose.
  std::string configuration;
  // What --exclude passes over wherever a project or list names it; none
  // for the window.
  const ExcludedFiles* excluded = nullptr;
  // A list's entry that names a list itself is passed over, without a
  // word: the command-line runner reports every list on its own and has
  // told of it. The window reads such an entry as a project.
  bool lists_name_projects_only = false;

  std::string full_path;  // the selected file, full path
  std::string file_name;  // its name part; empty when nothing is selected
  std::string notice;     // idle text of the notice label
  std::string status;     // progress text

  ModuleTally tally;  // the module being counted
  ModuleRead module_read;
  std::vector<std::string> projects;  // project paths read from a group file
  // A project of the list that needs more than its path to be read (a
  // solution's project: its own kind and configuration), by its path.
  struct ListedProject {
    FileKind kind = FileKind::kNone;
    ProjectContext context;
  };
  std::map<std::string, ListedProject> listed_projects;
};

// Clears the tally before a module is counted.
inline void ResetModuleTally(RunState& state) {
  state.tally = ModuleTally{};
  state.module_read = ModuleRead{};
}

}  // namespace quorvik
