#include "estate/commands/estate_run.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>

#include "count/c_counter.h"
#include "count/vb_counter.h"
#include "estate/commands/counts_ahead.h"
#include "estate/commands/output.h"
#include "estate/commands/output_target.h"
#include "estate/commands/path_display.h"
#include "estate/commands/problem_lines.h"
#include "estate/commands/recorder.h"
#include "estate/commands/run_data.h"
#include "estate/plan/known_files.h"
#include "estate/plan/plan.h"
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

// The name the engine writes its report under when it goes nowhere, as
// kStandardOutputName is.
constexpr std::string_view kNoReportName = "<no report>";

// The run time's own number for a failed allocation.

// The counts planned for each thread that counts ahead.
constexpr std::size_t kCountsPerWorker = 8;

struct Outcome {
  bool missing = false;
  bool failed = false;
  bool aborted = false;
};

void Notice(Outcome& outcome, EntryStatus status) {
  outcome.missing =
      outcome.missing || status == EntryStatus::kMissing || status == EntryStatus::kUnresolved;
  outcome.failed = outcome.failed || status == EntryStatus::kFailed;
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

// An orphan's engine asks of a module of Visual Basic 3.0 or earlier as a
// run does; the answer is OK, and the run tells of it with the orphan's
// name.
class OrphanWindow final : public Window {
 public:
  explicit OrphanWindow(Window& inner) : inner_(inner) {}
  MessageAnswer ShowMessage(const Message& message) override {
    if (message.title == "Out of date") {
      out_of_date = true;
      return MessageAnswer::kOk;
    }
    return inner_.ShowMessage(message);
  }
  void Yield(YieldPoint) override {}
  bool HandlesEvents() const override { return false; }
  void ShowProgress(const std::string&) override {}
  void SetDefaultPointer() override {}
  void EnableReviewButton() override {}
  bool out_of_date = false;

 private:
  Window& inner_;
};

class EstateRun {
 public:
  EstateRun(const EstateOptions& options, EstateServices& services, Plan plan)
      : options_(options),
        services_(services),
        platform_(services.platform),
        plan_(std::move(plan)),
        display_(options, services.folders),
        recorder_(problems_, services.progress,
                  ProgressCounts{0, plan_.projects, 0, plan_.modules}) {
    AddPlanProblems();
  }

  int Run();
  // Counts without writing anything: the data of the run, for a diff.
  CountedEstate Collect();

 private:
  bool Text() const { return options_.format->IsText(); }
  bool Interrupted() const {
    return services_.interrupted && services_.interrupted->load(std::memory_order_relaxed);
  }
  // The sink of the output and the name the engine writes its report
  // under; false, told, when there is nowhere to write.
  bool OpenOutput();
  // Counts every unit, then every orphan; false when interrupted.
  bool CountAll();
  void RunUnit(const Unit& unit);
  // Writes a whole report; a failure is told, and no later report is run.
  void WriteOut(std::string_view text);
  OrphanRun CountOrphan(const OrphanFile& file);
  void WriteEnd();
  // One line for every project the configuration does not build, however
  // many: each is in the data.
  void TellNotBuilt();
  bool WritesSummary() const {
    return Text() && (plan_.units.size() != 1 || plan_.walked || options_.orphans);
  }
  int Abandon();
  void OutputFailed(long number, std::string_view description);
  // What the walk could not take, and the lists that name lists.
  void AddPlanProblems();
  // Tells every problem, once the progress line is gone.
  void TellProblems();
  int ExitStatus(const Outcome& outcome) const;

  const EstateOptions& options_;
  EstateServices& services_;
  Platform& platform_;
  Plan plan_;
  PathDisplay display_;
  ProblemLines problems_;
  Recorder recorder_;
  OpenedOutput output_;
  std::string report_name_;  // the name the engine writes its report under
  std::vector<UnitRun> runs_;
  std::vector<OrphanRun> orphans_;
  std::unique_ptr<ParallelCounts> counts_;
};

bool EstateRun::OpenOutput() {
  std::optional<OpenedOutput> opened =
      OpenOutputTarget(options_, services_, options_.format->extension);
  if (!opened) {
    recorder_.NoteOutputFailure();
    return false;
  }
  output_ = std::move(*opened);
  report_name_ = output_.name;
  return true;
}

void EstateRun::RunUnit(const Unit& unit) {
  // Once the output cannot be written, no later report could be either.
  if (recorder_.output_failed()) return;
  DiscardOutput discard;
  HeldOutput report;
  OutputSink& sink = Text() ? static_cast<OutputSink&>(report) : discard;
  RoutedFiles files(platform_.files, report_name_, sink);
  RunState state;
  Platform platform{recorder_.window(), files, platform_.temp, platform_.clock, platform_.viewer};
  platform.observer = &recorder_;
  platform.code_pages = platform_.code_pages;
  platform.counts_ahead = counts_.get();
  platform.readings_ahead = &plan_.readings;
  platform.interrupted = services_.interrupted;
  state.mode = unit.mode;
  state.configuration = options_.configuration;
  state.excluded = &plan_.excluded;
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
  // A report the interruption stopped is not whole: it is not written.
  if (state.aborted && Interrupted()) return;
  WriteOut(report.text());
}

void EstateRun::WriteOut(std::string_view text) {
  if (text.empty()) return;
  try {
    output_.sink->Write(text);
    output_.sink->Flush();
  } catch (const FileError& error) {
    OutputFailed(error.number(), error.description());
  }
}

OrphanRun EstateRun::CountOrphan(const OrphanFile& file) {
  OrphanRun orphan{file, {file.path, EntryStatus::kOrphan, {}, false}};
  ModuleTally& tally = orphan.run.tally;
  tally.module_name = file.path;
  // Counted without a report, by an engine of its own: nothing stops it,
  // and a module of Visual Basic 3.0 or earlier is asked about as in a run.
  RunState state;
  OrphanWindow window(recorder_.window());
  Platform platform{window, platform_.files, platform_.temp, platform_.clock, platform_.viewer};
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
      orphan.run.read = counted->read;
    } else {
      orphan.run.read = TallyModuleFile(engine, visual_basic, file.path, tally);
    }
    tally.total = visual_basic ? VBModuleTotal(tally, options_.inclusion)
                               : CModuleTotal(tally, options_.inclusion);
  } catch (const std::exception& error) {
    orphan.run.status = EntryStatus::kFailed;
    orphan.run.reason = ReasonOfError(error);
    orphan.run.read = ModuleRead{};
    tally = ModuleTally{};
    problems_.Add({ProblemKind::kUnread, file.path, file.relative, orphan.run.reason, {}});
  }
  if (window.out_of_date) {
    orphan.run.out_of_date = true;
    problems_.Add(
        {ProblemKind::kOutOfDate, file.path, file.relative, std::string(kReasonOutOfDate), {}});
  }
  return orphan;
}

void EstateRun::OutputFailed(long number, std::string_view description) {
  recorder_.NoteOutputFailure();
  TellOutputFailed(services_.errors, number, description, output_.shown);
}

void EstateRun::AddPlanProblems() {
  for (const PlanProblem& problem : plan_.problems) {
    problems_.Add({ProblemKind::kUnread, display_.Problem(problem.problem, problem.relative),
                   false, ReasonOfWalkProblem(problem.problem), {}, true});
  }
  for (const ListsNotice& notice : plan_.lists_notices) {
    if (notice.lists.empty()) continue;
    if (!notice.cycle) {
      problems_.Add({ProblemKind::kInfo, notice.lists[0], notice.relative,
                     "lists " + display_(notice.lists[1], notice.relative) +
                         ", which lists projects itself: it is reported on its own, not inside",
                     {}});
      continue;
    }
    std::string names;
    for (const std::string& list : notice.lists) {
      names += (names.empty() ? "" : ", ") + display_(list, notice.relative);
    }
    problems_.Add({ProblemKind::kInfo,
                   {},
                   false,
                   "these lists name each other in a cycle; each is reported once, on its own: " +
                       names,
                   {}});
  }
}

void EstateRun::TellProblems() {
  // A side of a diff says which it is, and nothing of where they are
  // listed: the diff shows only what changed.
  std::string_view after;
  if (options_.diff_side.empty()) {
    if (!Text()) {
      after = "; the data lists them";
    } else if (WritesSummary()) {
      after = "; the summary counts them";
    }
  }
  problems_.Write(services_.errors, display_, options_.quiet, options_.strict, options_.diff_side,
                  after);
}

// An interrupted run writes no more: standard output ends with the last
// whole block written, and a file of --output stays as it was.
int EstateRun::Abandon() {
  if (services_.progress) services_.progress->Finish();
  TellProblems();
  try {
    if (options_.output != OutputTarget::kFile) output_.sink->Finish();
  } catch (const FileError&) {
    // Interrupted already: the status says the run did not finish.
  }
  output_.sink.reset();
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
    const TextOut out = [this](std::string_view text) { output_.sink->Write(text); };
    if (!Text()) {
      Inventory inventory =
          InventoryOfRun(runs_, orphans_, plan_.problems, options_, services_.folders);
      inventory.date = platform_.clock.DateLine();
      options_.format->write(inventory, out);
    } else if (WritesSummary()) {
      const std::vector<SummaryOrphan> orphans = BuildSummaryOrphans(orphans_);
      out(SummaryBlock(BuildSummaryLines(runs_), BuildSummaryOnce(runs_, services_.folders),
                       options_.orphans ? &orphans : nullptr,
                       platform_.clock.ThousandsSeparator()));
    }
    output_.sink->Finish();
  } catch (const FileError& error) {
    OutputFailed(error.number(), error.description());
  } catch (const std::bad_alloc&) {
    OutputFailed(kOutOfMemory, kOutOfMemoryText);
  }
}

void EstateRun::TellNotBuilt() {
  const std::int64_t projects = recorder_.not_built();
  if (projects == 0) return;
  std::string text = std::to_string(projects) +
                     (projects == 1 ? " project is not built in " : " projects are not built in ") +
                     options_.configuration;
  if (!Text()) {
    text += "; the data lists them";
  } else if (WritesSummary()) {
    text += "; the summary lists them";
  }
  problems_.Add({ProblemKind::kInfo, {}, false, std::move(text), {}});
}

int EstateRun::ExitStatus(const Outcome& outcome) const {
  if (recorder_.output_failed()) return kExitAbandoned;
  // What could not be read fails the run whatever is asked; --strict only
  // adds what is missing, and never lowers a status.
  if (outcome.failed || outcome.aborted || !plan_.problems.empty()) return kExitAbandoned;
  if (options_.strict && (outcome.missing || plan_.units.empty())) return kExitIncomplete;
  return kExitFinished;
}

bool EstateRun::CountAll() {
  // Each distinct file is counted once, by the workers or, with -j 1, by
  // the run itself the first time it needs it.
  // A thread costs more than counting a few small files: one is started
  // for every kCountsPerWorker counts planned, up to -j.
  if (!plan_.counts.empty() && services_.make_files) {
    static const std::atomic<bool> kNever{false};
    const std::size_t useful = plan_.counts.size() / kCountsPerWorker;
    const int workers =
        options_.jobs > 1 ? static_cast<int>(std::min<std::size_t>(options_.jobs, useful)) : 0;
    counts_ = std::make_unique<ParallelCounts>(
        std::move(plan_.counts), workers, services_.make_files,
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
  return !Interrupted();
}

CountedEstate EstateRun::Collect() {
  report_name_ = std::string(kNoReportName);
  const bool finished = CountAll();
  if (finished) TellNotBuilt();
  if (services_.progress) services_.progress->Finish();
  TellProblems();
  if (!finished) {
    services_.errors << "quorvik-report: interrupted; nothing was written\n";
    return {kExitAbandoned, std::nullopt};
  }
  Inventory inventory =
      InventoryOfRun(runs_, orphans_, plan_.problems, options_, services_.folders);
  inventory.date = platform_.clock.DateLine();
  return {ExitStatus(OutcomeOf(runs_, orphans_)), std::move(inventory)};
}

int EstateRun::Run() {
  if (!OpenOutput()) return kExitAbandoned;
  if (!Text()) report_name_ = std::string(kNoReportName);
  if (!CountAll()) return Abandon();
  TellNotBuilt();
  if (!recorder_.output_failed()) WriteEnd();
  if (services_.progress) services_.progress->Finish();
  TellProblems();
  const int status = ExitStatus(OutcomeOf(runs_, orphans_));
  CloseOutputTarget(options_, services_, output_, status == kExitAbandoned);
  return status;
}

// The plan of the run, or nothing (told) when the run cannot be made.
std::optional<Plan> PlanRun(const EstateOptions& options, EstateServices& services) {
  // An output file that exists can only be one of the inputs that exist,
  // and a name no file has yet only one a project lists that is missing:
  // the plan keeps the identities of those alone.
  InputsKept kept = InputsKept::kNone;
  if (options.output == OutputTarget::kFile) {
    switch (services.outputs.Look(options.output_file)) {
      case OutputFiles::Found::kFile:
        kept = InputsKept::kExisting;
        break;
      case OutputFiles::Found::kNothing:
        kept = InputsKept::kMissing;
        break;
      case OutputFiles::Found::kOther:
        break;
    }
  }
  PlanWorkers workers(options.jobs, services.platform.files, services.folders, services.make_files,
                      services.make_folders);
  std::optional<Plan> plan =
      MakePlan(options, kept, workers, services.folders, services.platform.files, services.errors,
               services.platform.code_pages);
  if (!plan) return std::nullopt;
  if (options.output == OutputTarget::kFile &&
      plan->inputs.count(services.outputs.Identity(options.output_file))) {
    services.errors << "quorvik-report: the output file " << options.output_file
                    << " is read by this run; nothing was written\n";
    return std::nullopt;
  }
  if (plan->units.empty()) {
    services.errors << "quorvik-report: " << (options.strict ? "" : "warning: ")
                    << "no group, workspace, solution, project or module file was found\n";
  }
  return plan;
}

// The run's own services: the same, but for a file system that remembers
// what exists, for the plan and the run alike.
Platform WithFiles(const Platform& platform, FileSystem& files) {
  return {platform.window,       files,
          platform.temp,         platform.clock,
          platform.viewer,       platform.observer,
          platform.counts_ahead, platform.readings_ahead,
          platform.interrupted,  platform.code_pages};
}

EstateServices WithPlatform(const EstateServices& services, Platform& platform) {
  EstateServices copy{platform,     services.folders, services.outputs,
                      services.out, services.errors,  services.progress};
  copy.before_output = services.before_output;
  copy.make_files = services.make_files;
  copy.make_folders = services.make_folders;
  copy.interrupted = services.interrupted;
  return copy;
}

}  // namespace

int RunEstate(const EstateOptions& options, EstateServices& outer) {
  KnownFiles files(outer.platform.files);
  Platform platform = WithFiles(outer.platform, files);
  EstateServices services = WithPlatform(outer, platform);
  std::optional<Plan> plan = PlanRun(options, services);
  if (!plan) return kExitUsage;
  EstateRun run(options, services, std::move(*plan));
  return run.Run();
}

CountedEstate CountEstate(const EstateOptions& options, EstateServices& outer) {
  KnownFiles files(outer.platform.files);
  Platform platform = WithFiles(outer.platform, files);
  EstateServices services = WithPlatform(outer, platform);
  std::optional<Plan> plan = PlanRun(options, services);
  if (!plan) return {kExitUsage, std::nullopt};
  EstateRun run(options, services, std::move(*plan));
  return run.Collect();
}

}  // namespace quorvik
