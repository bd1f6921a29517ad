#include "run/project_runs.h"

#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "projects/c_project_reader.h"
#include "projects/vb_project_reader.h"
#include "run/module_runs.h"
#include "run/report_format.h"
#include "run/report_runs.h"
#include "run/run_observer.h"
#include "support/sort.h"

namespace quorvik {
namespace {

using ListReader = std::vector<std::string> (*)(Engine& engine, const std::string& file,
                                                std::string& module);
using ModuleCounter = void (*)(Engine& engine, const std::string& module_file,
                               const std::string& report_file);
using ProjectCounter = void (*)(Engine& engine, const std::string& project_file,
                                const std::string& report_file);

// A project run: the reader is handed the selection's full path.
void ReportProject(Engine& engine, const std::string& report_file, std::string_view label,
                   ProjectCounter count_project) {
  const std::string input = engine.state.full_path;
  try {
    WriteReportHeader(engine, report_file, label);
    count_project(engine, input, report_file);
    engine.EndRun(report_file);
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", input}, {"Output File: ", report_file}});
  }
}

// Reads the file's list, sorts it and counts every module in it, summing
// project_total. A failure while reading names the project file and the
// last entry taken; a module's own failure is its counter's.
void CountListedModules(Engine& engine, const std::string& file, const std::string& report_file,
                        ListReader read_list, ModuleCounter count_module,
                        std::string_view file_label) {
  RunState& state = engine.state;
  RunObserver* observer = engine.platform.observer;
  state.project_total = 0;
  std::string module;
  if (observer) observer->ProjectStarted(file);
  try {
    std::vector<std::string> modules = read_list(engine, file, module);
    if (modules.size() >= 2) {
      QuickSortStrings(modules, 0, static_cast<std::int64_t>(modules.size()) - 1);
    }
    // After a stop each Visual Basic module writes nothing, while each C
    // file still gets its block, all its counts 0.
    for (const std::string& listed : modules) {
      ResetModuleTally(state);
      state.tally.module_name = listed;
      if (observer) observer->ModuleStarted(listed);
      count_module(engine, listed, report_file);
      if (observer) observer->ModuleFinished(state.tally);
      state.project_total += state.tally.total;
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{file_label, file}, {"Module: ", module}});
  }
  if (observer) observer->ProjectFinished(file, state.project_total);
}

std::vector<std::string> ReadProjectList(Engine& engine, const std::string& file,
                                         std::string& module) {
  return ReadVBProjectModules(engine, file, module);
}

// A stop before the make file is opened: nothing is read or counted.
std::vector<std::string> ReadMakeList(Engine& engine, const std::string& file,
                                      std::string& module) {
  if (engine.StopCheck(YieldPoint::kBoundary)) return {};
  return ReadMakeFileModules(engine, file, module);
}

std::vector<std::string> ReadSourceList(Engine& engine, const std::string& file,
                                        std::string& module) {
  return ReadCProjectSources(engine, file, module);
}

}  // namespace

void ReportVBProject(Engine& engine, const std::string& report_file) {
  ReportProject(engine, report_file, kVbpNameLabel, CountVBProject);
}

void ReportMakeFile(Engine& engine, const std::string& report_file) {
  ReportProject(engine, report_file, kMakNameLabel, CountMakeFile);
}

void ReportCProject(Engine& engine, const std::string& report_file) {
  ReportProject(engine, report_file, kDspNameLabel, CountCProject);
}

void CountVBProject(Engine& engine, const std::string& project_file,
                    const std::string& report_file) {
  CountListedModules(engine, project_file, report_file, ReadProjectList, CountVBModule,
                     "VBP File: ");
}

void CountMakeFile(Engine& engine, const std::string& make_file, const std::string& report_file) {
  CountListedModules(engine, make_file, report_file, ReadMakeList, CountVBModule, "MAK File: ");
}

void CountCProject(Engine& engine, const std::string& project_file,
                   const std::string& report_file) {
  CountListedModules(engine, project_file, report_file, ReadSourceList, CountCModule, "DSP File: ");
}

}  // namespace quorvik
