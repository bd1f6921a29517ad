// Counts one Visual Basic module, the fuzz input, through the single-file
// run, and checks every count of its block, what the module uses (its
// controls, Object lines and declares) and the run's messages against the
// plain reference of the counter's rules.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/uses_support.h"
#include "run/report_runs.h"

namespace quorvik::fuzz {
namespace {

// Got, expected and kNames are matched by position only, so a counter added to one must go in at
// the same index in the other two, or the message names the wrong count.
void CheckTally(const ModuleTally& tally, const ReferenceVBTally& want) {
  const std::int64_t got[] = {tally.blank,         tally.comments,      tally.misc,
                              tally.subs,          tally.functions,     tally.property_lets,
                              tally.property_gets, tally.property_sets, tally.declares,
                              tally.constants,     tally.types,         tally.auto_generated};
  const std::int64_t expected[] = {want.blank,         want.comments,      want.misc,
                                   want.subs,          want.functions,     want.property_lets,
                                   want.property_gets, want.property_sets, want.declares,
                                   want.constants,     want.types,         want.auto_generated};
  static const char* const kNames[] = {
      "blank",         "comments",      "misc",     "subs",      "functions", "property_lets",
      "property_gets", "property_sets", "declares", "constants", "types",     "auto_generated"};
  // The bound comes from got alone, so the other two arrays must hold as many entries.
  for (std::size_t i = 0; i < std::size(got); ++i) {
    Check(got[i] == expected[i], std::string(kNames[i]) + " is " + std::to_string(got[i]) +
                                     ", the rules give " + std::to_string(expected[i]));
  }
}

void CheckUses(const ModuleUses& uses, const ReferenceUses& want) {
  // A reference that does not call itself whole gives no list to hold the module to, so nothing is
  // compared.
  if (!want.whole) return;
  // The three lists are copied into plain pairs and arrays so that one == covers length, order,
  // duplicates and every field.
  std::vector<std::pair<std::string, std::int64_t>> controls;
  for (const ControlCount& control : uses.controls) {
    controls.emplace_back(control.control_class, control.count);
  }
  Check(controls == want.controls, "the controls are not those the rules give");
  std::vector<std::array<std::string, 3>> objects;
  for (const ObjectReference& object : uses.objects) {
    objects.push_back({object.guid, object.version, object.file});
  }
  Check(objects == want.objects, "the Object lines are not those the rules give");
  std::vector<std::array<std::string, 4>> declares;
  for (const DeclaredFunction& declared : uses.declares) {
    // The fourth string tells a declare without an alias from one whose alias is empty: both have
    // "" in third place, but only the second has "alias" after it.
    declares.push_back(
        {declared.lib, declared.name, declared.alias.value_or(""), declared.alias ? "alias" : ""});
  }
  Check(declares == want.declares, "the declares are not those the rules give (" +
                                       std::to_string(declares.size()) + " read, " +
                                       std::to_string(want.declares.size()) + " by the rules)");
}

void CountOne(const std::string& input) {
  // One hash of the input drives the filler, chunk size, options, Cancel and stop, so no input
  // bytes are set aside for them.
  const std::uint32_t hash = Hash(input);
  const Filled filled = BehindFiller(input, hash, "' filler line\r\n");
  const std::string& data = filled.content;
  testing::FakeRun run;
  const std::string module = "C:\\Work\\App\\Module1.bas";
  // The run counts filler and input together, while the reference below sees only filled.tail and
  // has the filler added by arithmetic.
  run.files.AddFile(module, data);
  run.files.AddFile(kReportFile, "");
  run.files.chunk = ChooseChunk(hash);
  run.state.full_path = module;
  run.state.mode = Mode::kVisualBasic;
  ChooseOptions(hash, run.state);
  // The top bit of the hash chooses Cancel: 0x80000001 queues the answer, 0x7FFFFFFF does not. It
  // is queued before the run because the warning is answered while the run goes on.
  const bool cancel = (hash & 0x80000000u) != 0;
  if (cancel) run.window.answers.push_back(MessageAnswer::kCancel);
  ChooseStop(hash, data.size(), run.window);

  RunGuarded("ReportSingleFile", [&] { ReportSingleFile(run.engine, kReportFile); });

  // A module that begins with a UTF-16 byte order mark is read by its
  // characters.
  const bool at_start = filled.filler_lines == 0;
  // With filler ahead, the input no longer begins the file, so a byte order mark in it is not at
  // the start and the tail is taken as it is.
  const std::string text = at_start ? ReferenceListingText(filled.tail) : std::string(filled.tail);
  ReferenceVBTally want = ReferenceVBCount(text, at_start);
  // Each filler line is a comment, so the number goes into both comments and lines. With 1000
  // filler lines and a tail of 3 lines, 1 of them a comment, the result is 1001 comments in 1003
  // lines, and the sum below still balances.
  want.comments += filled.filler_lines;
  want.lines += filled.filler_lines;
  // Every line is counted once, or is a trailer or a continuation line.
  const std::int64_t accounted = want.blank + want.comments + want.misc + want.subs +
                                 want.functions + want.property_lets + want.property_gets +
                                 want.property_sets + want.declares + want.constants + want.types +
                                 want.auto_generated + want.trailers + want.continuations;
  // This holds the reference to its own rule before the run is judged by it; otherwise a mismatch
  // further down could come from either side.
  Check(accounted == want.lines, "the reference leaves lines unaccounted");

  std::vector<Message> expected;
  // The out-of-date warning is the one message allowed, so any other message fails the input.
  if (want.out_of_date) expected.push_back(OutOfDate());
  const ParsedReport report = ParseReport(*run.files.Content(kReportFile), true);
  // Cancel on the warning abandons the run as a stop does.
  Check(!(want.out_of_date && cancel) || run.state.stop_requested,
        "Cancel on the warning did not stop the run");
  // A stop may come before the module is fully counted, so this branch compares no tally or uses.
  // It checks only the messages, the abandoned state and whatever reached the report.
  if (run.state.stop_requested) {
    // After a stop the module writes no block, unless the stop came at the
    // run's end, and nothing closes the report.
    Check(BeginsMessages(run.window.messages, expected), "an unexpected message before the stop");
    Check(run.state.aborted, "the stop did not abandon the run");
    Check(!report.has_closing, "a stopped run wrote its closing block");
    Check(report.modules.size() <= 1, "more than one module block");
    Check(!(want.out_of_date && cancel) || report.modules.empty(),
          "a module wrote its block after Cancel");
    // A block that was written must be complete even in a stopped run, so it is held to the full
    // counts.
    if (!report.modules.empty()) {
      const std::vector<std::int64_t> block = ReferenceVBBlock(want, OptionsOf(run.state));
      Check(report.modules[0].counts == block, "the module block shows " +
                                                   CountsText(report.modules[0].counts) +
                                                   "; the rules give " + CountsText(block));
    }
    return;
  }
  CheckMessages(run.window.messages, expected);
  Check(!run.state.aborted, "the run was abandoned");
  CheckTally(run.state.tally, want);
  CheckUses(run.state.tally.uses, ReferenceVBUses(filled.tail, filled.filler_lines == 0));
  // The number of blocks is checked before the lines below index modules[0].
  Check(report.modules.size() == 1, "the report holds no single module block");
  // The block depends on the options as well as the counts, so it is built from the options left
  // in the run's state.
  const std::vector<std::int64_t> block = ReferenceVBBlock(want, OptionsOf(run.state));
  Check(report.modules[0].counts == block, "the module block shows " +
                                               CountsText(report.modules[0].counts) +
                                               "; the rules give " + CountsText(block));
  Check(report.modules[0].name == module, "the block names another module");
  Check(report.has_closing, "no closing block");
  // The first count of a block is the module's total, and with a single module the report's sum
  // and the run's own sum must both equal it.
  Check(report.grand_total == block[0], "the grand total is not the module total");
  Check(run.state.grand_total == block[0], "the run's grand total is not the module total");
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The string is built with its size, so zero bytes inside the input are kept and an empty input
  // becomes an empty module.
  quorvik::fuzz::CountOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
