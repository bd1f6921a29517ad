#include "projects/c_project_reader.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "count/c_counter.h"
#include "run/report_format.h"
#include "run/report_runs.h"
#include "support/clean_line.h"
#include "support/line_reader.h"
#include "support/path_helpers.h"
#include "support/sort.h"
#include "support/text.h"

namespace quorvik {
namespace {

constexpr std::array<std::string_view, 4> kSourceExtensions{"c", "cpp", "h", "hpp"};

bool IsSourceExtension(const std::string& extension) {
  for (std::string_view known : kSourceExtensions) {
    if (extension == known) return true;
  }
  return false;
}

bool HasDriveLetter(std::string_view entry) {
  return entry.size() >= 2 && entry[1] == ':' && ToLowerAscii(entry[0]) >= 'a' &&
         ToLowerAscii(entry[0]) <= 'z';
}

// The source file's path. folder is the project folder without a trailing
// backslash; a leading single backslash stays inside it.
std::string SourcePath(const std::string& folder, const std::string& entry) {
  if (entry.starts_with(".\\")) return folder + entry.substr(1);
  if (entry.starts_with("\\\\")) return entry;
  if (entry.starts_with("\\")) return folder + entry;
  if (HasDriveLetter(entry)) return entry;
  return folder + "\\" + entry;
}

// Handles one cleaned line: a "source" line that names an existing C or C++
// file adds it to the list. module keeps the last "source" entry handled.
void TakeSourceLine(Engine& engine, std::string_view line, const std::string& folder,
                    std::vector<std::string>& sources, std::string& module) {
  if (line.empty() || line[0] == '#' || line[0] == '!') return;
  if (!StartsWithNoCase(line, "source")) return;
  std::string entry(TrimSpaces(SplitAtLast(line, '=', false)));
  module = entry;
  if (!IsSourceExtension(ToLowerAscii(ExtractExtension(entry)))) return;
  module = SourcePath(folder, entry);
  if (FileFound(engine, module)) sources.push_back(module);
}

// Every line is examined, the last one included; empty lines and "#" or
// "!" lines never end the list.
std::vector<std::string> ReadSourceList(Engine& engine, const std::string& project_file,
                                        std::string& module) {
  const std::string folder = SplitAtLast(project_file, '\\', true);
  std::vector<std::string> sources;
  LineReader reader(engine.platform.files.OpenForReading(project_file));
  std::string scratch;
  std::string_view raw;
  do {
    if (engine.StopCheck() || !reader.ReadLine(raw)) break;
    std::string_view line = CleanLine(raw, scratch);
    if (engine.StopCheck()) break;
    TakeSourceLine(engine, line, folder, sources, module);
  } while (!reader.AtEnd());
  return sources;
}

}  // namespace

void ReportCProject(Engine& engine, const std::string& report_file) {
  const std::string input = engine.state.full_path;
  try {
    WriteReportHeader(engine, report_file, kDspNameLabel);
    CountCProject(engine, input, report_file);
    engine.EndRun(report_file);
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", input}, {"Output File: ", report_file}});
  }
}

void CountCProject(Engine& engine, const std::string& project_file,
                   const std::string& report_file) {
  RunState& state = engine.state;
  state.project_total = 0;
  std::string module;
  try {
    std::vector<std::string> sources = ReadSourceList(engine, project_file, module);
    if (sources.size() >= 2) {
      QuickSortStrings(sources, 0, static_cast<std::int64_t>(sources.size()) - 1);
    }
    // After a stop each file still gets its block, with all counts 0.
    for (const std::string& source : sources) {
      ResetModuleTally(state);
      state.tally.module_name = source;
      CountCModule(engine, source, report_file);
      state.project_total += state.tally.total;
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{"DSP File: ", project_file}, {"Module: ", module}});
  }
}

}  // namespace quorvik
