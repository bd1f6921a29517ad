// What each file extension means to a run: its mode, its kind, the reader
// of its list, its labels in the report, whether the window or only the
// runner takes it, and how a walk over folders treats it. Selection,
// dispatch, the walk, the plan and the runner's help all follow from this
// one table; a new project format is a reader and a row.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "projects/vs_project.h"

namespace quorvik {

class Reading;

// The kind of code a run counts: the window's two option buttons.
enum class Mode { kVisualBasic, kC };

enum class FileKind {
  kNone,
  kVbGroup,       // .vbg
  kVbProject,     // .vbp
  kVbMake,        // .mak that lists Visual Basic modules
  kVbModule,      // .frm .bas .cls, and .ctl .dsr when a project lists them
  kDspProject,    // .dsp
  kNmake,         // .mak of NMAKE
  kDswWorkspace,  // .dsw
  kVcproj,        // .vcproj
  kVcxproj,       // .vcxproj
  kSolution,      // .sln
  kXmlSolution,   // .slnx
  kCSource,       // C and C++ sources and headers
};

// What a file of the kind is to a run.
enum class FileRole {
  kList,     // it lists projects: a group, a workspace, a solution
  kProject,  // it lists modules
  kModule,   // it is counted itself
};

// Who takes a file of the kind when it is chosen or named.
enum class Selectable {
  kWindow,  // the window's selection, and so the runner too
  kRunner,  // the command-line runner only
  kListed,  // nobody: counted only when a project lists it
};

// A project that a list file names.
struct ListedProject {
  std::string path;
  FileKind kind = FileKind::kNone;  // how it is read
  ProjectContext context;
  // Not counted: a kind of project that holds no C, C++ or Visual Basic
  // code, or one the chosen configuration does not build.
  bool skipped = false;
  // What a project of the first kind holds ("C#", "web site"); empty for
  // the others.
  std::string language;
};

// The modules a project file lists that exist; the reading logs what it
// met and keeps the last entry taken, for the message of a failure.
using ModuleListReader = ProjectListing (*)(Reading& reading, const std::string& file,
                                            const ProjectContext& context);
// What a list file names: the projects that exist and those skipped, and
// the configurations the list declares.
struct ProjectList {
  std::vector<ListedProject> projects;
  std::vector<std::string> configurations;
  // The dependencies the list declares between its projects.
  std::vector<ListedDependency> dependencies;
};

// Reads a list file; the reading keeps the line being handled.
// configuration is the run's.
using ProjectListReader = ProjectList (*)(Reading& reading, const std::string& list_file,
                                          const std::string& configuration);

struct FileKindRow {
  std::string_view extension;  // lower case, without its dot
  Mode mode;
  FileKind kind;
  FileRole role;
  Selectable selectable;
  std::string_view description;  // for the runner's help
  // Lists and projects: the opening block's name line (also a listed
  // project's line) and the error path's label of the file.
  std::string_view name_label;
  std::string_view file_label;
  ModuleListReader read_modules = nullptr;    // projects
  ProjectListReader read_projects = nullptr;  // lists
  // Lists: the label of the entry being read when reading the list fails.
  std::string_view member_label;
  // A run of the kind looks for a stop before it opens the file.
  bool stop_before_reading = false;
};

// Every row, in the order the runner's help lists them.
std::span<const FileKindRow> FileKindRows();

// The row of the extension (any case, without its dot) in the mode;
// nothing when the mode takes no such file.
const FileKindRow* FindFileKind(std::string_view extension, Mode mode);

// The first row of a kind; nothing for kNone.
const FileKindRow* RowOfKind(FileKind kind);

// The rows of the extension in any mode: two for .mak, one or none for the
// rest.
std::vector<const FileKindRow*> RowsOfExtension(std::string_view extension);

// The extension of a path's name part, lower case, the name taken as
// Windows takes it (without trailing dots and spaces); empty when it has
// none.
std::string LowerExtension(std::string_view path);

std::string_view ModeName(Mode mode);  // "vb" or "c", as the data formats and options say

}  // namespace quorvik
