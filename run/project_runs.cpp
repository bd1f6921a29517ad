#include "run/project_runs.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "run/module_runs.h"
#include "run/report_runs.h"
#include "run/run_observer.h"
#include "support/sort.h"
#include "support/text.h"

namespace quorvik {
namespace {

const FileKindRow& Row(FileKind kind) { return *RowOfKind(kind); }

// A project the run reads on its own: no solution lists it.
ProjectContext LoneContext(const Engine& engine) { return {{}, engine.state.configuration}; }

// A project without the configuration chosen builds nothing of it: the
// user is told, and nothing is counted. A run that records what it counts
// tells of every such project at its end, in one line for all.
void NotBuilt(Engine& engine, const std::string& project_file, const std::string& configuration) {
  if (RunObserver* observer = engine.platform.observer) {
    observer->ProjectSkipped(project_file, SkipReason::kConfiguration, {});
    return;
  }
  engine.Show({.title = "Configuration",
               .text = project_file + std::string(kCrLf) + "has no configuration " + configuration +
                       " and is not counted",
               .icon = MessageIcon::kInformation,
               .buttons = MessageButtons::kOk});
}

}  // namespace

void ReportProject(Engine& engine, const std::string& report_file, const FileKindRow& row) {
  const std::string input = engine.state.full_path;
  try {
    WriteReportHeader(engine, report_file, row.name_label);
    CountProject(engine, row, input, LoneContext(engine), report_file);
    engine.EndRun(report_file);
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", input}, {"Output File: ", report_file}});
  }
}

// A failure while reading names the project file and the last entry taken;
// a module's own failure is its counter's.
void CountProject(Engine& engine, const FileKindRow& row, const std::string& project_file,
                  const ProjectContext& context, const std::string& report_file) {
  RunState& state = engine.state;
  RunObserver* observer = engine.platform.observer;
  const auto count_module = row.mode == Mode::kVisualBasic ? CountVBModule : CountCModule;
  state.project_total = 0;
  std::string module;
  if (observer) observer->ProjectStarted(project_file);
  try {
    // A make file's run looks for a stop before the file is opened; after
    // one nothing is read or counted.
    if (row.stop_before_reading && engine.StopCheck(YieldPoint::kBoundary)) {
      if (observer) observer->ProjectFinished(project_file, state.project_total);
      return;
    }
    ProjectReading reading = engine.ReadProject(row, project_file, context);
    module = reading.log.entry;
    ProjectListing& listing = reading.listing;
    if (observer) observer->ProjectDescribed(project_file, listing.facts);
    // What a project the configuration does not build lists is neither
    // counted nor told of.
    if (!reading.log.failure && !DeclaresConfiguration(listing, context)) {
      NotBuilt(engine, project_file, context.configuration);
      listing.sources.clear();
    } else {
      engine.Tell(reading.log);
      if (observer) {
        for (const MadeFile& made : listing.made) observer->FileMade(made);
      }
    }
    std::vector<std::string>& modules = listing.sources;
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
      if (observer) observer->ModuleFinished(state.tally, state.module_read);
      state.project_total += state.tally.total;
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{row.file_label, project_file}, {"Module: ", module}});
  }
  if (observer) observer->ProjectFinished(project_file, state.project_total);
}

void ReportVBProject(Engine& engine, const std::string& report_file) {
  ReportProject(engine, report_file, Row(FileKind::kVbProject));
}

void ReportMakeFile(Engine& engine, const std::string& report_file) {
  ReportProject(engine, report_file, Row(FileKind::kVbMake));
}

void ReportCProject(Engine& engine, const std::string& report_file) {
  ReportProject(engine, report_file, Row(FileKind::kDspProject));
}

void CountVBProject(Engine& engine, const std::string& project_file,
                    const std::string& report_file) {
  CountProject(engine, Row(FileKind::kVbProject), project_file, LoneContext(engine), report_file);
}

void CountMakeFile(Engine& engine, const std::string& make_file, const std::string& report_file) {
  CountProject(engine, Row(FileKind::kVbMake), make_file, LoneContext(engine), report_file);
}

void CountCProject(Engine& engine, const std::string& project_file,
                   const std::string& report_file) {
  CountProject(engine, Row(FileKind::kDspProject), project_file, LoneContext(engine), report_file);
}

}  // namespace quorvik
