#include "run/module_runs.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

#include "count/c_counter.h"
#include "count/vb_counter.h"
#include "run/report_format.h"
#include "run/report_runs.h"
#include "support/content_hash.h"
#include "support/line_reader.h"
#include "support/line_sketch.h"

namespace quorvik {
namespace {

// What tells the two counters apart within a run.
struct ModuleKind {
  bool visual_basic;
  void (*tally_lines)(CountControl& control, LineReader& reader, ModuleTally& tally);
  std::int64_t (*module_total)(const ModuleTally& tally, Inclusion inclusion);
  std::string (*block)(const ModuleTally& tally, Inclusion inclusion, std::string_view separator);
  // The Visual Basic counter looks for a stop once more before it totals
  // and before it writes; the C counter appends the block of the lines it
  // read whatever happens.
  bool stops_before_block;
};

constexpr ModuleKind kVisualBasic{true, TallyVBModule, VBModuleTotal, VBModuleBlock, true};
constexpr ModuleKind kCOrCpp{false, TallyCModule, CModuleTotal, CModuleBlock, false};

void CountModule(Engine& engine, const ModuleKind& kind, const std::string& module_file,
                 const std::string& report_file) {
  RunState& state = engine.state;
  ModuleTally& tally = state.tally;
  if (engine.report_lost) return;  // its block could not be written
  if (engine.IsTheReport(module_file, report_file)) return;
  try {
    tally.module_name = module_file;
    ShowModuleProgress(engine, module_file);
    CountsAhead* ahead = engine.platform.counts_ahead;
    std::optional<CountAhead> counted =
        ahead ? ahead->Take(module_file, kind.visual_basic) : std::nullopt;
    if (counted) {
      // What the counter would have asked and thrown, in the run's order.
      if (counted->out_of_date) engine.CountOutOfDateModule();
      if (counted->failure) std::rethrow_exception(counted->failure);
      tally = std::move(counted->tally);
      tally.module_name = module_file;
      state.module_read = std::move(counted->read);
    } else {
      state.module_read = TallyModuleFile(engine, kind.visual_basic, module_file, tally);
    }
    if (kind.stops_before_block && engine.StopCheck()) return;
    const Inclusion inclusion = InclusionOf(state);
    tally.total = kind.module_total(tally, inclusion);
    state.grand_total += tally.total;
    if (kind.stops_before_block && engine.StopCheck()) return;
    if (engine.report_wanted) {
      AppendToReport(engine, report_file, kind.block(tally, inclusion, ThousandsSeparator(engine)));
    }
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", module_file}, {"Output File: ", report_file}});
  }
}

}  // namespace

ModuleRead TallyModuleFile(Engine& engine, bool visual_basic, const std::string& module_file,
                           ModuleTally& tally) {
  const auto tally_lines = visual_basic ? TallyVBModule : TallyCModule;
  std::unique_ptr<ByteSource> source = engine.OpenForReading(module_file);
  ModuleRead read{std::nullopt, source->Opened()};
  if (!engine.hash_wanted) {
    LineReader reader(std::move(source));
    tally_lines(engine, reader, tally);
    return read;
  }
  auto hashing = std::make_unique<HashingSource>(std::move(source));
  HashingSource& bytes = *hashing;
  LineReader reader(std::move(hashing));
  LineSketch sketch;
  reader.SketchInto(&sketch);
  tally_lines(engine, reader, tally);
  // A count that stopped short hashes nothing: its module is no record.
  if (!engine.state.aborted) {
    read.hash = bytes.Drain();
    read.sketch.assign(sketch.values().begin(), sketch.values().end());
  }
  return read;
}

void CountVBModule(Engine& engine, const std::string& module_file, const std::string& report_file) {
  CountModule(engine, kVisualBasic, module_file, report_file);
}

void CountCModule(Engine& engine, const std::string& module_file, const std::string& report_file) {
  CountModule(engine, kCOrCpp, module_file, report_file);
}

}  // namespace quorvik
