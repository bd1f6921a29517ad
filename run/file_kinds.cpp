/*
 * Maps a file's extension and the run's mode to the row that says how the file is read, labelled
 * and selected. Small adapters give readers of differing parameters the two signatures a row can
 * hold: one turns a project file into its modules, the other a list file into its projects. A list
 * reader marks each project with a FileKind, which RowOfKind leads back to a row and so to that
 * project's own reader. The rows are constants built at compile time, and the lookups hand out
 * pointers into them that stay valid throughout the program.
 */
#include "run/file_kinds.h"

#include <array>

#include "projects/c_project_reader.h"
#include "projects/group_reader.h"
#include "projects/reading.h"
#include "projects/solution_reader.h"
#include "projects/vb_project_reader.h"
#include "projects/vcproj_reader.h"
#include "projects/vcxproj_reader.h"
#include "projects/workspace_reader.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// The context is dropped because ReadVBProject takes none; the parameter stays so that the
// function fits ModuleListReader and can stand in a row.
ProjectListing ListVBProject(Reading& reading, const std::string& file,
                             const ProjectContext& /*context*/) {
  return ReadVBProject(reading, file);
}

ProjectListing ListMakeFile(Reading& reading, const std::string& file,
                            const ProjectContext& /*context*/) {
  // The make file reader supplies only the first part of the ProjectListing; the second stays
  // empty.
  return {ReadMakeFileModules(reading, file), {}};
}

// Shared by the dsp row and the C-mode mak row, so both kinds are read with the same context.
ProjectListing ListCProject(Reading& reading, const std::string& file,
                            const ProjectContext& context) {
  return ReadDeveloperStudioProject(reading, file, context);
}

// Every project of a group is read as a Visual Basic project, and every
// project of a workspace as a Developer Studio one, whatever its name, in
// the configuration of the run.
ProjectList Listed(const std::vector<std::string>& paths, FileKind kind,
                   const std::string& configuration) {
  ProjectList list;
  for (const std::string& path : paths) {
    // The values follow the order of ListedProject's fields: the context has no solution folder
    // and no further configurations, the project is not skipped, and its language is empty.
    list.projects.push_back({path, kind, {{}, configuration, {}}, false, {}});
  }
  return list;
}

// A Visual Basic project has no configurations.
ProjectList ListGroup(Reading& reading, const std::string& list_file,
                      const std::string& /*configuration*/) {
  return Listed(ReadProjectGroup(reading, list_file), FileKind::kVbProject, {});
}

ProjectList ListWorkspace(Reading& reading, const std::string& list_file,
                          const std::string& configuration) {
  // The listing is kept in a local because two parts of it are needed: the paths, which Listed
  // copies, and then the dependencies, which are moved out. The list's configurations stay empty.
  WorkspaceListing workspace = ReadWorkspace(reading, list_file);
  ProjectList list = Listed(workspace.projects, FileKind::kDspProject, configuration);
  list.dependencies = std::move(workspace.dependencies);
  return list;
}

ProjectListing ListVcproj(Reading& reading, const std::string& file,
                          const ProjectContext& context) {
  return ReadVcprojSources(reading, file, context);
}

ProjectListing ListVcxproj(Reading& reading, const std::string& file,
                           const ProjectContext& context) {
  return ReadVcxprojSources(reading, file, context);
}

// A solution's projects: the Visual C++ ones read by their own kind, in the
// project configuration the solution maps the chosen one to, with the
// solution's folder as $(SolutionDir); any other kind of project, and one
// the chosen configuration does not build, skipped.
ProjectList FromSolution(const SolutionListing& listing, const std::string& solution_file) {
  ProjectList list;
  // The folder is given a closing backslash because project files write $(SolutionDir) directly
  // before a relative path, as in $(SolutionDir)shared.
  const std::string solution_dir = AppendBackslash(SplitAtLast(solution_file, '\\', true));
  for (const SolutionProject& project : listing.projects) {
    const std::string extension = LowerExtension(project.path);
    // Only "vcproj" is tested for: a counted project with any other extension is read as a
    // vcxproj. One that is not counted gets kNone whatever its extension, so it has no row and no
    // reader.
    const FileKind kind = !project.counted        ? FileKind::kNone
                          : extension == "vcproj" ? FileKind::kVcproj
                                                  : FileKind::kVcxproj;
    // A skipped project is still added, so its path and language remain known. One that is counted
    // but not built keeps its real kind and is skipped through the flag alone; a test of the kind
    // would miss it.
    list.projects.push_back({project.path,
                             kind,
                             {solution_dir, project.configuration, project.more_configurations},
                             kind == FileKind::kNone || !project.built,
                             project.language});
  }
  list.configurations = listing.configurations;
  list.dependencies = listing.dependencies;
  return list;
}

// The run's configuration goes to the solution reader only. What it maps to for each project comes
// back in the listing, which is why FromSolution is not given the configuration.
ProjectList ListSolution(Reading& reading, const std::string& list_file,
                         const std::string& configuration) {
  return FromSolution(ReadSolution(reading, list_file, configuration), list_file);
}

ProjectList ListXmlSolution(Reading& reading, const std::string& list_file,
                            const std::string& configuration) {
  return FromSolution(ReadXmlSolution(reading, list_file, configuration), list_file);
}

constexpr Mode kVB = Mode::kVisualBasic;
constexpr Mode kC = Mode::kC;

// The kind follows from the mode alone: every kVB row is a kVbModule and every kC row a kCSource,
// headers included. Both readers are null because a module is counted itself and lists nothing.
constexpr FileKindRow Module(std::string_view extension, Mode mode, Selectable selectable,
                             std::string_view description) {
  return {extension,
          mode,
          mode == kVB ? FileKind::kVbModule : FileKind::kCSource,
          FileRole::kModule,
          selectable,
          description,
          {},
          {},
          nullptr,
          nullptr,
          {},
          false};
}

// read_projects is null and the member label empty, since a project lists modules. Only the Visual
// Basic mak row passes true for stop_before_reading.
constexpr FileKindRow Project(std::string_view extension, Mode mode, FileKind kind,
                              Selectable selectable, std::string_view description,
                              std::string_view name_label, std::string_view file_label,
                              ModuleListReader read_modules, bool stop_before_reading = false) {
  return {extension,    mode,        kind,       FileRole::kProject,
          selectable,   description, name_label, file_label,
          read_modules, nullptr,     {},         stop_before_reading};
}

// The mirror of Project: read_modules is null and read_projects is set, so code that calls a
// reader must go by the row's role or test the pointer first.
constexpr FileKindRow List(std::string_view extension, Mode mode, FileKind kind,
                           Selectable selectable, std::string_view description,
                           std::string_view name_label, std::string_view file_label,
                           ProjectListReader read_projects, std::string_view member_label) {
  return {extension,  mode,       kind,    FileRole::kList, selectable,   description,
          name_label, file_label, nullptr, read_projects,   member_label, false};
}

// A C-mode .mak is laid out as a Developer Studio project, whose run it
// shares.
constexpr std::array kRows{
    List("vbg", kVB, FileKind::kVbGroup, Selectable::kWindow, "Visual Basic project group",
         "   VBG Name:  ", "VBG File: ", ListGroup, "VBP File: "),
    Project("vbp", kVB, FileKind::kVbProject, Selectable::kWindow, "Visual Basic project",
            "   VBP Name:  ", "VBP File: ", ListVBProject),
    Project("mak", kVB, FileKind::kVbMake, Selectable::kWindow, "Visual Basic make file",
            "   MAK Name:  ", "MAK File: ", ListMakeFile, true),
    Module("frm", kVB, Selectable::kWindow, "Visual Basic form"),
    Module("bas", kVB, Selectable::kWindow, "Visual Basic module"),
    Module("cls", kVB, Selectable::kWindow, "Visual Basic class"),
    Module("ctl", kVB, Selectable::kListed, "Visual Basic user control"),
    Module("dsr", kVB, Selectable::kListed, "Visual Basic designer"),
    List("dsw", kC, FileKind::kDswWorkspace, Selectable::kRunner, "Developer Studio workspace",
         "   DSW Name:  ", "DSW File: ", ListWorkspace, "DSP File: "),
    Project("dsp", kC, FileKind::kDspProject, Selectable::kWindow, "Developer Studio project",
            "   DSP Name:  ", "DSP File: ", ListCProject),
    Project("mak", kC, FileKind::kNmake, Selectable::kWindow, "NMAKE make file",
            "   DSP Name:  ", "DSP File: ", ListCProject),
    List("sln", kC, FileKind::kSolution, Selectable::kRunner, "Visual Studio solution",
         "   SLN Name:  ", "SLN File: ", ListSolution, "Project File: "),
    List("slnx", kC, FileKind::kXmlSolution, Selectable::kRunner, "Visual Studio XML solution",
         "   SLNX Name:  ", "SLNX File: ", ListXmlSolution, "Project File: "),
    Project("vcproj", kC, FileKind::kVcproj, Selectable::kRunner,
            "Visual C++ project (Visual Studio 2002 to 2008)",
            "   VCPROJ Name:  ", "VCPROJ File: ", ListVcproj),
    Project("vcxproj", kC, FileKind::kVcxproj, Selectable::kRunner,
            "Visual C++ project (Visual Studio 2010 on)",
            "   VCXPROJ Name:  ", "VCXPROJ File: ", ListVcxproj),
    Module("c", kC, Selectable::kWindow, "C source"),
    Module("cpp", kC, Selectable::kWindow, "C++ source"),
    Module("h", kC, Selectable::kWindow, "C or C++ header"),
    Module("hpp", kC, Selectable::kWindow, "C++ header"),
    Module("cc", kC, Selectable::kRunner, "C++ source"),
    Module("cxx", kC, Selectable::kRunner, "C++ source"),
    Module("c++", kC, Selectable::kRunner, "C++ source"),
    Module("hh", kC, Selectable::kRunner, "C++ header"),
    Module("hxx", kC, Selectable::kRunner, "C++ header"),
    Module("inl", kC, Selectable::kRunner, "C++ inline definitions"),
};

}  // namespace

std::span<const FileKindRow> FileKindRows() { return kRows; }

// The extension alone is not enough: "mak" stands in the table twice, as kVbMake under
// kVisualBasic and as kNmake under kC.
const FileKindRow* FindFileKind(std::string_view extension, Mode mode) {
  for (const FileKindRow& row : kRows) {
    if (row.mode == mode && row.extension == extension) return &row;
  }
  return nullptr;
}

// Table order matters for kinds with several rows: kVbModule gives the "frm" row and kCSource the
// "c" row. No row has kNone, so that falls through to null.
const FileKindRow* RowOfKind(FileKind kind) {
  for (const FileKindRow& row : kRows) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// The rows come in table order, so "mak" gives the Visual Basic row before the C one. An unknown
// extension gives an empty vector.
std::vector<const FileKindRow*> RowsOfExtension(std::string_view extension) {
  std::vector<const FileKindRow*> rows;
  for (const FileKindRow& row : kRows) {
    if (row.extension == extension) rows.push_back(&row);
  }
  return rows;
}

std::string LowerExtension(std::string_view path) {
  // Windows drops a name's trailing dots and spaces: "App.vbp." is App.vbp.
  std::string name = ExtractFileName(path);
  // In "App.vbp." the last character kept is at index 6, so the erase starts at 7. For a name of
  // nothing but dots and spaces the search gives npos, and npos + 1 wraps to 0, which erases the
  // whole name.
  name.erase(name.find_last_not_of(". ") + 1);
  // The last dot counts, so "a.b.cpp" gives "cpp", and ".vbp" gives "vbp". The name cannot end in
  // a dot by now, so some text always follows the one found.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  return ToLowerAscii(std::string_view(name).substr(dot + 1));
}

std::string_view ModeName(Mode mode) { return mode == Mode::kVisualBasic ? "vb" : "c"; }

}  // namespace quorvik
