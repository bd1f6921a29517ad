// The plan of a run over an estate: which reports it writes, in which
// order and mode, which files no project lists, and every file it reads.
// Made before anything is written, from a quiet first reading of every
// group, workspace and project file.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "estate/estate_options.h"
#include "estate/folders.h"
#include "run/platform.h"

namespace quorvik {

enum class UnitKind { kGroup, kWorkspace, kProject, kModule };

// One report of the run: what a run of that file alone writes.
struct Unit {
  std::string path;  // the full Windows path
  UnitKind kind = UnitKind::kProject;
  bool visual_basic = true;
  bool relative = false;
};

struct OrphanFile {
  std::string path;
  bool visual_basic = true;
  bool relative = false;
};

struct Plan {
  std::vector<Unit> units;
  std::vector<OrphanFile> orphans;  // only when asked for
  // The identity of every file the run reads or looks for: the inputs,
  // the projects the groups and workspaces list, and every module listed.
  std::set<std::string> inputs;
  std::int64_t projects = 0;  // projects to be counted, for the progress line
  std::int64_t modules = 0;   // modules to be counted
  bool walked = false;        // a folder was walked
  bool walk_failed = false;   // a folder could not be read (told already)
};

// The plan, or nothing when a named file is refused (the window's "Invalid
// file" message has been shown) or names nothing (told to errors).
std::optional<Plan> MakePlan(const EstateOptions& options, Folders& folders, FileSystem& files,
                             Window& window, std::ostream& errors);

}  // namespace quorvik
