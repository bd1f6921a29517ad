#include "estate/estate_run.h"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>

#include "count/c_counter.h"
#include "count/vb_counter.h"
#include "estate/estate_data.h"
#include "estate/output.h"
#include "estate/parallel_counts.h"
#include "estate/plan.h"
#include "estate/recorder.h"
#include "run/dispatch.h"
#include "run/engine.h"
#include "run/module_runs.h"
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

// The run time's own number for a failed allocation.
constexpr long kOutOfMemory = 7;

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
  bool Interrupted() const {
    return services_.interrupted && services_.interrupted->load(std::memory_order_relaxed);
  }
  // The sink of the output and the name the engine writes its report
  // under; false, told, when there is nowhere to write.
  bool OpenOutput();
  void RunUnit(const Unit& unit);
  OrphanRun CountOrphan(const OrphanFile& file);
  void WriteEnd();
  int Abandon();
  void OutputFailed(long number, std::string_view description);
  int ExitStatus(const Outcome& outcome) const;

  const EstateOptions& options_;
  EstateServices& services_;
  Platform& platform_;
  Plan plan_;
  Recorder recorder_;
  std::unique_ptr<OutputSink> sink_;
  std::string output_path_;  // the temporary file written, when one is
  std::string report_name_;  // the name the engine writes its report under
  std::string output_name_;  // the output as its messages name it
  std::vector<UnitRun> runs_;
  std::vector<OrphanRun> orphans_;
  std::unique_ptr<ParallelCounts> counts_;
};

bool EstateRun::OpenOutput() {
  switch (options_.output) {
    case OutputTarget::kStandardOutput:
      sink_ = std::make_unique<StreamOutput>(services_.out, services_.before_output);
      report_name_ = output_name_ = std::string(kStandardOutputName);
      return true;
    case OutputTarget::kFile:
      // The native name, which no Windows path of an input can equal
      // natively; on Windows it is the Windows path of the output.
      report_name_ = output_name_ = options_.output_file;
      try {
        sink_ = std::make_unique<PendingOutput>(services_.outputs.Create(options_.output_file));
      } catch (const FileError& error) {
        OutputFailed(error.number(), error.description());
        return false;
      }
      return true;
    case OutputTarget::kTemporary:
      break;
  }
  const std::optional<std::string> folder = GetTempFolder(platform_.temp);
  output_path_ =
      folder ? CreateTempFileName(platform_.temp, platform_.clock, *folder) : std::string();
  if (TrimSpaces(output_path_).empty()) {
    // No file to write to: the user is told where, and nothing runs.
    platform_.window.ShowMessage(TempFolderMessage(folder));
    recorder_.NoteOutputFailure();
    output_path_.clear();
    return false;
  }
  sink_ = std::make_unique<FileOutput>(platform_.files, output_path_);
  report_name_ = output_name_ = output_path_;
  return true;
}

void EstateRun::RunUnit(const Unit& unit) {
  // Once the output cannot be written, no later report could be either.
  if (recorder_.output_failed()) return;
  DiscardOutput discard;
  OutputSink& sink = Text() ? *sink_ : discard;
  RoutedFiles files(platform_.files, report_name_, sink);
  RunState state;
  Platform platform{recorder_.window(), files,     platform_.temp, platform_.clock,
                    platform_.viewer,   &recorder_, counts_.get(), services_.interrupted};
  state.mode = unit.mode;
  state.configuration = options_.configuration;
  state.lists_name_projects_only = true;
  state.include_auto_generated = options_.inclusion.auto_generated;
  state.include_blank = options_.inclusion.blank;
  state.include_comments = options_.inclusion.comments;
  Engine engine(state, platform);
  engine.report_wanted = Text();
  engine.hash_wanted = options_.format->hashes;
  recorder_.BeginUnit(unit);
  if (!ValidateSelection(state, platform.window, unit.path, SelectionScope::kRunner).empty()) {
    RunSelection(engine, report_name_);
  }
  runs_.push_back(recorder_.EndUnit(state.aborted));
}

OrphanRun EstateRun::CountOrphan(const OrphanFile& file) {
  OrphanRun orphan{file, {file.path, DataStatus::kOrphan, {}, false}};
  ModuleTally& tally = orphan.run.tally;
  tally.module_name = file.path;
  // Counted without a report, by an engine of its own: nothing stops it,
  // and a module of Visual Basic 3.0 or earlier is asked about as in a run.
  RunState state;
  Platform platform{recorder_.window(), platform_.files, platform_.temp, platform_.clock,
                    platform_.viewer};
  platform.interrupted = services_.interrupted;
  Engine engine(state, platform);
  engine.hash_wanted = options_.format->hashes;
  const bool visual_basic = file.mode == Mode::kVisualBasic;
  try {
    std::optional<CountAhead> counted =
        counts_ ? counts_->Take(file.path, visual_basic) : std::nullopt;
    if (counted) {
      if (counted->out_of_date) engine.CountOutOfDateModule();
      if (counted->failure) std::rethrow_exception(counted->failure);
      tally = counted->tally;
      tally.module_name = file.path;
      orphan.run.hash = counted->module_hash;
    } else {
      orphan.run.hash = TallyModuleFile(engine, visual_basic, file.path, tally);
    }
    tally.total = visual_basic ? VBModuleTotal(tally, options_.inclusion)
                               : CModuleTotal(tally, options_.inclusion);
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", file.path}});
    orphan.run.status = DataStatus::kFailed;
    orphan.run.hash.reset();
    tally = ModuleTally{};
  }
  return orphan;
}

void EstateRun::OutputFailed(long number, std::string_view description) {
  recorder_.NoteOutputFailure();
  platform_.window.ShowMessage(
      {.title = std::string(kFileErrorsTitle),
       .text = RunErrorText(number, description, {{"Output File: ", output_name_}}),
       .icon = MessageIcon::kCritical,
       .buttons = MessageButtons::kOk,
       .problem = true});
}

// An interrupted run writes no more: standard output ends with the last
// whole block written, and a file of --output stays as it was.
int EstateRun::Abandon() {
  if (services_.progress) services_.progress->Finish();
  try {
    if (options_.output != OutputTarget::kFile) sink_->Finish();
  } catch (const FileError&) {
    // Interrupted already: the status says the run did not finish.
  }
  sink_.reset();
  services_.errors << "quorvik-report: interrupted; "
                   << (options_.output == OutputTarget::kFile
                           ? options_.output_file + " was left as it was"
                           : std::string("the output ends with the last whole report"))
                   << '\n';
  return kExitAbandoned;
}

// The summary or the data, then the output finished: flushed, or the new
// file put in the place of the old. Nothing of a file is left when this
// fails, out of memory included.
void EstateRun::WriteEnd() {
  try {
    const TextOut out = [this](std::string_view text) { sink_->Write(text); };
    if (!Text()) {
      DataReport report =
          BuildDataReport(runs_, orphans_, plan_.problems, options_, services_.folders);
      report.date = platform_.clock.DateLine();
      options_.format->write(report, out);
    } else if (plan_.units.size() != 1 || plan_.walked || options_.orphans) {
      const std::vector<SummaryOrphan> orphans = BuildSummaryOrphans(orphans_);
      out(SummaryBlock(BuildSummaryLines(runs_), options_.orphans ? &orphans : nullptr,
                       platform_.clock.ThousandsSeparator()));
    }
    sink_->Finish();
  } catch (const FileError& error) {
    OutputFailed(error.number(), error.description());
  } catch (const std::bad_alloc&) {
    OutputFailed(kOutOfMemory, "Out of memory");
  }
}

int EstateRun::ExitStatus(const Outcome& outcome) const {
  if (recorder_.output_failed()) return kExitAbandoned;
  // What could not be read fails the run whatever is asked; --strict only
  // adds what is missing, and never lowers a status.
  if (outcome.failed || outcome.aborted || !plan_.problems.empty()) return kExitAbandoned;
  if (options_.strict && (outcome.missing || plan_.units.empty())) return kExitIncomplete;
  return kExitFinished;
}

int EstateRun::Run() {
  if (!OpenOutput()) return kExitAbandoned;
  if (!Text()) report_name_ = std::string(kNoReportName);
  if (options_.jobs > 1 && !plan_.counts.empty() && services_.make_files) {
    static const std::atomic<bool> kNever{false};
    counts_ = std::make_unique<ParallelCounts>(
        std::move(plan_.counts), options_.jobs, services_.make_files,
        services_.interrupted ? *services_.interrupted : kNever, options_.format->hashes);
  }
  for (const Unit& unit : plan_.units) {
    if (Interrupted()) break;
    RunUnit(unit);
  }
  for (const OrphanFile& file : plan_.orphans) {
    if (Interrupted()) break;
    orphans_.push_back(CountOrphan(file));
  }
  counts_.reset();
  if (Interrupted()) return Abandon();
  if (!recorder_.output_failed()) WriteEnd();
  if (services_.progress) services_.progress->Finish();
  const int status = ExitStatus(OutcomeOf(runs_, orphans_));
  if (options_.output == OutputTarget::kTemporary) {
    services_.out << services_.folders.NativeForm(output_path_) << '\n' << std::flush;
  }
  if (options_.open && status != kExitAbandoned) {
    const std::string opened =
        options_.output == OutputTarget::kFile ? options_.output_file : output_path_;
    if (!platform_.viewer.Open(opened)) {
      services_.errors << "quorvik-report: no viewer could be started to open " << opened << '\n';
    }
  }
  return status;
}

}  // namespace

int RunEstate(const EstateOptions& options, EstateServices& services) {
  std::optional<Plan> plan = MakePlan(options, services.folders, services.platform.files,
                                      services.platform.window, services.errors);
  if (!plan) return kExitUsage;
  if (options.output == OutputTarget::kFile &&
      plan->inputs.count(services.outputs.Identity(options.output_file))) {
    services.errors << "quorvik-report: the output file " << options.output_file
                    << " is read by this run; nothing was written\n";
    return kExitUsage;
  }
  if (plan->units.empty()) {
    services.errors << "quorvik-report: " << (options.strict ? "" : "warning: ")
                    << "no group, workspace, solution, project or module file was found\n";
  }
  EstateRun run(options, services, std::move(*plan));
  return run.Run();
}

}  // namespace quorvik
