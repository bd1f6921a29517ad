#include "estate/estate_run.h"

#include <exception>
#include <memory>
#include <optional>

#include "count/c_counter.h"
#include "count/vb_counter.h"
#include "estate/estate_data.h"
#include "estate/output.h"
#include "estate/plan.h"
#include "estate/recorder.h"
#include "run/dispatch.h"
#include "run/engine.h"
#include "run/selection.h"
#include "run/temp_report.h"
#include "support/line_reader.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// The names the engine writes its report under when it goes to standard
// output or nowhere: no file can have them, "<" and ">" being no part of
// a Windows file name.
constexpr std::string_view kStandardOutputName = "<standard output>";
constexpr std::string_view kNoReportName = "<no report>";

struct Outcome {
  bool missing = false;
  bool failed = false;
  bool aborted = false;
};

void Notice(Outcome& outcome, DataStatus status) {
  outcome.missing =
      outcome.missing || status == DataStatus::kMissing || status == DataStatus::kUnresolved;
  outcome.failed = outcome.failed || status == DataStatus::kFailed;
}

Outcome OutcomeOf(const std::vector<UnitRun>& runs, const std::vector<OrphanRun>& orphans) {
  Outcome outcome;
  for (const UnitRun& run : runs) {
    outcome.aborted = outcome.aborted || run.aborted;
    Notice(outcome, run.status);
    if (run.module) Notice(outcome, run.module->status);
    for (const ProjectRun& project : run.projects) {
      Notice(outcome, project.status);
      for (const ModuleRun& module : project.modules) Notice(outcome, module.status);
    }
  }
  for (const OrphanRun& orphan : orphans) Notice(outcome, orphan.run.status);
  return outcome;
}

class EstateRun {
 public:
  EstateRun(const EstateOptions& options, EstateServices& services, Plan plan)
      : options_(options),
        services_(services),
        platform_(services.platform),
        plan_(std::move(plan)),
        recorder_(platform_.window, options.quiet, services.progress,
                  ProgressCounts{0, plan_.projects, 0, plan_.modules}) {}

  int Run();

 private:
  bool Text() const { return options_.format->IsText(); }
  std::string OpenOutput();
  void RunUnit(const Unit& unit);
  OrphanRun CountOrphan(const OrphanFile& file);
  void WriteEnd();
  void OutputFailed(const FileError& error);
  int ExitStatus(const Outcome& outcome) const;

  const EstateOptions& options_;
  EstateServices& services_;
  Platform& platform_;
  Plan plan_;
  Recorder recorder_;
  std::unique_ptr<OutputSink> sink_;
  std::string output_path_;  // the file written, when one is
  std::string report_name_;  // the name the engine writes its report under
  std::vector<UnitRun> runs_;
  std::vector<OrphanRun> orphans_;
};

std::string EstateRun::OpenOutput() {
  switch (options_.output) {
    case OutputTarget::kStandardOutput:
      sink_ = std::make_unique<StreamOutput>(services_.out);
      return std::string(kStandardOutputName);
    case OutputTarget::kFile:
      output_path_ = options_.output_file;
      break;
    case OutputTarget::kTemporary: {
      const std::optional<std::string> folder = GetTempFolder(platform_.temp);
      output_path_ =
          folder ? CreateTempFileName(platform_.temp, platform_.clock, *folder) : std::string();
      if (TrimSpaces(output_path_).empty()) {
        // No file to write to: the user is told where, and nothing runs.
        platform_.window.ShowMessage(TempFolderMessage(folder));
        recorder_.NoteOutputFailure();
        output_path_.clear();
        return {};
      }
      break;
    }
  }
  sink_ = std::make_unique<FileOutput>(platform_.files, output_path_);
  return output_path_;
}

void EstateRun::RunUnit(const Unit& unit) {
  // Once the output cannot be written, no later report could be either.
  if (recorder_.output_failed()) return;
  DiscardOutput discard;
  OutputSink& sink = Text() ? *sink_ : discard;
  RoutedFiles files(platform_.files, report_name_, sink);
  Platform platform{recorder_.window(), files,     platform_.temp, platform_.clock,
                    platform_.viewer,   &recorder_};
  RunState state;
  state.mode = unit.mode;
  state.configuration = options_.configuration;
  state.include_auto_generated = options_.inclusion.auto_generated;
  state.include_blank = options_.inclusion.blank;
  state.include_comments = options_.inclusion.comments;
  Engine engine(state, platform);
  recorder_.BeginUnit(unit);
  if (!ValidateSelection(state, platform.window, unit.path, SelectionScope::kRunner).empty()) {
    RunSelection(engine, report_name_);
  }
  runs_.push_back(recorder_.EndUnit(state.aborted));
}

OrphanRun EstateRun::CountOrphan(const OrphanFile& file) {
  OrphanRun orphan{file, {file.path, DataStatus::kOrphan, {}}};
  ModuleTally& tally = orphan.run.tally;
  tally.module_name = file.path;
  // Counted without a report, by an engine of its own: nothing stops it,
  // and a module of Visual Basic 3.0 or earlier is asked about as in a run.
  RunState state;
  Engine engine(state, platform_);
  try {
    LineReader reader(platform_.files.OpenForReading(file.path));
    if (file.mode == Mode::kVisualBasic) {
      TallyVBModule(engine, reader, tally);
      tally.total = VBModuleTotal(tally, options_.inclusion);
    } else {
      TallyCModule(engine, reader, tally);
      tally.total = CModuleTotal(tally, options_.inclusion);
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", file.path}});
    orphan.run.status = DataStatus::kFailed;
    tally = ModuleTally{};
  }
  return orphan;
}

void EstateRun::OutputFailed(const FileError& error) {
  recorder_.NoteOutputFailure();
  platform_.window.ShowMessage(
      {.title = std::string(kFileErrorsTitle),
       .text =
           RunErrorText(error.number(), error.description(),
                        {{"Output File: ", output_path_.empty() ? report_name_ : output_path_}}),
       .icon = MessageIcon::kCritical,
       .buttons = MessageButtons::kOk});
}

void EstateRun::WriteEnd() {
  std::string text;
  if (Text()) {
    if (plan_.units.size() == 1 && !plan_.walked && !options_.orphans) return;
    const std::vector<SummaryOrphan> orphans = BuildSummaryOrphans(orphans_);
    text = SummaryBlock(BuildSummaryLines(runs_), options_.orphans ? &orphans : nullptr,
                        platform_.clock.ThousandsSeparator());
  } else {
    DataReport report = BuildDataReport(runs_, orphans_, options_, services_.folders);
    report.date = platform_.clock.DateLine();
    text = options_.format->write(report);
  }
  try {
    sink_->Write(text);
  } catch (const FileError& error) {
    OutputFailed(error);
  }
}

int EstateRun::ExitStatus(const Outcome& outcome) const {
  if (recorder_.output_failed()) return kExitAbandoned;
  const bool failed = outcome.failed || outcome.aborted || plan_.walk_failed;
  if (options_.strict && (failed || outcome.missing)) return kExitIncomplete;
  return failed ? kExitAbandoned : kExitFinished;
}

int EstateRun::Run() {
  report_name_ = OpenOutput();
  if (recorder_.output_failed()) return kExitAbandoned;
  if (!Text()) report_name_ = std::string(kNoReportName);
  for (const Unit& unit : plan_.units) RunUnit(unit);
  for (const OrphanFile& file : plan_.orphans) orphans_.push_back(CountOrphan(file));
  WriteEnd();
  if (services_.progress) services_.progress->Finish();
  const int status = ExitStatus(OutcomeOf(runs_, orphans_));
  if (options_.output == OutputTarget::kTemporary) services_.out << output_path_ << '\n';
  if (options_.open && !output_path_.empty() && status != kExitAbandoned) {
    platform_.viewer.Open(output_path_);
  }
  return status;
}

}  // namespace

int RunEstate(const EstateOptions& options, EstateServices& services) {
  std::optional<Plan> plan = MakePlan(options, services.folders, services.platform.files,
                                      services.platform.window, services.errors);
  if (!plan) return kExitUsage;
  if (options.output == OutputTarget::kFile &&
      plan->inputs.count(services.folders.Identity(options.output_file))) {
    services.errors << "quorvik-report: the output file " << options.output_file
                    << " is read by this run; nothing was written\n";
    return kExitUsage;
  }
  EstateRun run(options, services, std::move(*plan));
  return run.Run();
}

}  // namespace quorvik
