// The plan of a run over an estate: which reports it writes, in which
// order and mode, which files no project lists, and every file it reads.
// Made before anything is written, from a quiet first reading of every
// list and project file.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "estate/plan/folders.h"
#include "estate/plan/plan_workers.h"
#include "estate/plan/planned_readings.h"
#include "estate/plan/scope.h"
#include "estate/plan/walk.h"
#include "run/excluded_files.h"
#include "run/file_kinds.h"
#include "run/platform.h"

namespace quorvik {

// A module the run will count, as the run will name it.
struct PlannedCount {
  std::string path;
  bool visual_basic = true;
};

// One report of the run: what a run of that file alone writes.
struct Unit {
  std::string path;  // the full Windows path
  FileKind kind = FileKind::kNone;
  Mode mode = Mode::kVisualBasic;
  bool relative = false;
  // The root of the input it was reached from: the folder named, or the
  // folder of the file named.
  std::string root;
  FileRole Role() const;
};

struct OrphanFile {
  std::string path;
  Mode mode = Mode::kVisualBasic;
  bool relative = false;
  std::string root;  // as a unit's
};

// What a walk could not take, for the run to tell and the data to list.
struct PlanProblem {
  WalkProblem problem;
  bool relative = false;
};

// A list that names another list, outside a cycle (lists: the two), or the
// lists of a cycle that name each other (lists: every one, in the order of
// the run): each is reported on its own, for the run to tell.
struct ListsNotice {
  std::vector<std::string> lists;
  bool cycle = false;
  bool relative = false;
};

struct Plan {
  std::vector<Unit> units;
  std::vector<OrphanFile> orphans;  // only when asked for
  std::vector<PlanProblem> problems;
  std::vector<ListsNotice> lists_notices;
  // The identity of the files the run reads or looks for (the inputs, the
  // projects the lists name, and every module listed) that MakePlan was
  // asked to keep.
  std::set<std::string> inputs;
  // Every configuration a project or solution of the run declares.
  std::set<std::string> configurations;
  // The modules the run will count, in its order: each list's projects and
  // each project's modules as the run sorts them, then the orphans. Those
  // that turn out to be missing the run passes over.
  std::vector<PlannedCount> counts;
  // Every list and project file the run reports, read in the context the
  // run reads it in, and the projects only the orphans need.
  PlannedReadings readings;
  // What --exclude passes over wherever a project or list names it.
  ExcludedFiles excluded;
  std::int64_t projects = 0;  // projects to be counted, for the progress line
  std::int64_t modules = 0;   // modules to be counted
  bool walked = false;        // a folder was walked
};

// The plan, or nothing when a named file is refused, names nothing, or the
// configuration asked for is declared by nothing (told to errors).
// Which files the plan keeps the identity of in Plan::inputs, for an output
// file that the run must not read: none; those that exist, when the output
// is a file that exists (no missing one can be it); or those that are
// missing, when the output is not there yet (no file that exists can be
// it).
enum class InputsKept { kNone, kExisting, kMissing };

// The workers list the walk's folders and read the list and project files;
// folders and files are the run's own, which its thread uses. Project
// files in code pages are read through code_pages, when there is one.
std::optional<Plan> MakePlan(const EstateScope& scope, InputsKept inputs, PlanWorkers& workers,
                             Folders& folders, FileSystem& files, std::ostream& errors,
                             const CodePages* code_pages = nullptr);

}  // namespace quorvik
