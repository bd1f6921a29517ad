// Walking folders for the files of an estate.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "estate/plan/folders.h"
#include "estate/plan/plan_workers.h"
#include "support/byte_source.h"

namespace quorvik {

// What a walk makes of a file, by the table of file kinds: a file that
// lists projects or modules, a module or source file, or nothing.
enum class WalkRole { kNone, kProjectFile, kModuleFile };

WalkRole WalkRoleOf(const std::string& path);

// Something below a walked folder that the walk could not take: a folder
// that cannot be read, or an entry whose name no Windows path can hold.
struct WalkProblem {
  std::string folder;  // the folder read, or the one holding the entry
  std::string name;    // the entry's name as listed; empty for the folder itself
  FileError error;
};

struct WalkResult {
  std::vector<std::string> project_files;  // lists, projects and make files
  std::vector<std::string> module_files;   // modules and source files
  std::vector<WalkProblem> problems;
};

// Answers whether an entry is passed over: its path relative to the walked
// folder (backslashes between the names) and its own name.
using WalkFilter = std::function<bool(std::string_view relative, std::string_view name)>;

// True when a Windows path can name the entry: a name ending in a dot or a
// space would name another entry (Windows drops them), and a backslash
// would split it in two.
bool IsWindowsName(std::string_view name);

// Adds every project file and module file below folder, in the walk's
// order: paths compared folder by folder, each name without regard to
// case. Symbolic links are neither followed nor listed. A folder that
// cannot be read, and an entry no Windows path can name, is a problem and
// the walk goes on. Entries the filter passes over are not looked into.
// The folders of each depth are listed by the workers at once.
void WalkFolder(PlanWorkers& workers, const std::string& folder, WalkResult& result,
                const WalkFilter& excluded = {});

// The walk's order: true when path a comes before path b.
bool WalkOrderBefore(std::string_view a, std::string_view b);

}  // namespace quorvik
