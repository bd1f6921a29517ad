#include "projects/vb_project_reader.h"

#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "count/vb_counter.h"
#include "run/report_format.h"
#include "run/report_runs.h"
#include "support/clean_line.h"
#include "support/line_reader.h"
#include "support/path_helpers.h"
#include "support/sort.h"
#include "support/text.h"

namespace quorvik {
namespace {

// What one line of a project or make file says about the module list.
enum class LineVerdict { kPassOver, kEntry, kEndOfList };

using EntryRule = LineVerdict (*)(std::string_view line, std::string& entry);

// Where a line's entry starts: after the last separator, trimmed. Without
// the separator the entry is the whole line, or nothing at all.
struct EntryTaking {
  std::string_view word;  // a project key or a make-file extension
  char separator;
  bool whole_line_without_separator;
};

std::string TakeEntry(std::string_view line, const EntryTaking& taking) {
  if (line.find(taking.separator) == std::string_view::npos) {
    return taking.whole_line_without_separator ? std::string(line) : std::string();
  }
  return std::string(TrimSpaces(SplitAtLast(line, taking.separator, false)));
}

LineVerdict TakeByTable(std::string_view word, std::string_view line,
                        std::span<const EntryTaking> table, std::string& entry) {
  for (const EntryTaking& taking : table) {
    if (taking.word == word) {
      entry = TakeEntry(line, taking);
      return LineVerdict::kEntry;
    }
  }
  return LineVerdict::kPassOver;
}

// The keys of a project file's module lines. The key is the text before the
// first "=", lower-cased but not trimmed: "Form =x" has the key "form ".
constexpr std::array<EntryTaking, 5> kProjectKeys{{
    {"form", '=', false},
    {"designer", '=', false},
    {"usercontrol", '=', false},
    {"class", ';', false},
    {"module", ';', false},
}};

// The module kinds a make file lists; .ctl and .dsr are never taken from it.
constexpr std::array<EntryTaking, 3> kMakeExtensions{{
    {"frm", '=', true},
    {"cls", ';', true},
    {"bas", ';', true},
}};

// A project file's module list ends at the first line without "=".
LineVerdict ProjectLineEntry(std::string_view line, std::string& entry) {
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return LineVerdict::kEndOfList;
  return TakeByTable(ToLowerAscii(line.substr(0, equals)), line, kProjectKeys, entry);
}

// A make file's lines are sorted by the extension after their last ".".
LineVerdict MakeLineEntry(std::string_view line, std::string& entry) {
  std::size_t dot = line.rfind('.');
  if (dot == std::string_view::npos) return LineVerdict::kPassOver;
  return TakeByTable(ToLowerAscii(line.substr(dot + 1)), line, kMakeExtensions, entry);
}

// The project folder with exactly one trailing backslash ("C:\" for a
// project in a drive's root folder); empty for a bare file name.
std::string ProjectFolder(const std::string& project_file) {
  if (project_file.find('\\') == std::string::npos) return {};
  return AppendBackslash(SplitAtLast(project_file, '\\', true));
}

// An entry is taken inside the project folder unless it is rooted: a
// leading backslash, or a drive letter and ":".
std::string CompleteEntry(const std::string& folder, const std::string& entry) {
  bool rooted = (!entry.empty() && entry[0] == '\\') || (entry.size() >= 2 && entry[1] == ':');
  return rooted ? entry : folder + entry;
}

// Reads the file's module lines into the list of modules that exist. The
// list ends at an empty line, at the end of the file, or where the rule
// says; module keeps the last entry taken for the error path.
std::vector<std::string> ReadModuleList(Engine& engine, const std::string& path, EntryRule rule,
                                        std::string& module) {
  const std::string folder = ProjectFolder(path);
  std::vector<std::string> modules;
  LineReader reader(engine.platform.files.OpenForReading(path));
  std::string scratch;
  std::string_view raw;
  while (!engine.StopCheck() && reader.ReadLine(raw)) {
    std::string_view line = CleanLine(raw, scratch);
    if (line.empty() || engine.StopCheck()) break;
    std::string entry;
    LineVerdict verdict = rule(line, entry);
    if (verdict == LineVerdict::kEndOfList) break;
    if (verdict == LineVerdict::kPassOver) continue;
    module = CompleteEntry(folder, entry);
    if (FileFound(engine, module)) modules.push_back(module);
  }
  return modules;
}

// Sorts the list and counts every module in it, summing project_total.
void CountModules(Engine& engine, std::vector<std::string>& modules,
                  const std::string& report_file) {
  if (modules.size() >= 2) {
    QuickSortStrings(modules, 0, static_cast<std::int64_t>(modules.size()) - 1);
  }
  for (const std::string& module : modules) {
    ResetModuleTally(engine.state);
    engine.state.tally.module_name = module;
    CountVBModule(engine, module, report_file);
    engine.state.project_total += engine.state.tally.total;
  }
}

using Reader = void (*)(Engine&, const std::string&, const std::string&);

// A single-project run: the reader is handed the selection's full path.
void ReportVBFile(Engine& engine, const std::string& report_file, std::string_view label,
                  Reader reader) {
  const std::string input = engine.state.full_path;
  try {
    WriteReportHeader(engine, report_file, label);
    reader(engine, input, report_file);
    engine.EndRun(report_file);
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", input}, {"Output File: ", report_file}});
  }
}

}  // namespace

void ReportVBProject(Engine& engine, const std::string& report_file) {
  ReportVBFile(engine, report_file, kVbpNameLabel, CountVBProject);
}

void ReportMakeFile(Engine& engine, const std::string& report_file) {
  ReportVBFile(engine, report_file, kMakNameLabel, CountMakeFile);
}

void CountVBProject(Engine& engine, const std::string& project_file,
                    const std::string& report_file) {
  engine.state.project_total = 0;
  std::string module;
  try {
    std::vector<std::string> modules =
        ReadModuleList(engine, project_file, ProjectLineEntry, module);
    CountModules(engine, modules, report_file);
  } catch (const std::exception& error) {
    engine.RunError(error, {{"VBP File: ", project_file}, {"Module: ", module}});
  }
}

void CountMakeFile(Engine& engine, const std::string& make_file, const std::string& report_file) {
  engine.state.project_total = 0;
  std::string module;
  try {
    // A stop before the make file is opened: nothing is read or counted.
    if (engine.StopCheck(YieldPoint::kBoundary)) return;
    std::vector<std::string> modules = ReadModuleList(engine, make_file, MakeLineEntry, module);
    CountModules(engine, modules, report_file);
  } catch (const std::exception& error) {
    engine.RunError(error, {{"MAK File: ", make_file}, {"Module: ", module}});
  }
}

}  // namespace quorvik
