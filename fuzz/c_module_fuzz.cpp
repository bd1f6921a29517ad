// Counts one C or C++ file, the fuzz input, through the single-file run, and
// checks its block against the plain reference of the C counter's rules.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "run/report_runs.h"

namespace quorvik::fuzz {
namespace {

void CountOne(const std::string& input) {
  const std::uint32_t hash = Hash(input);
  const Filled filled = BehindFiller(input, hash, "// filler line\r\n");
  const std::string& data = filled.content;
  testing::FakeRun run;
  const std::string source = "C:\\Work\\Tool\\main.cpp";
  run.files.AddFile(source, data);
  run.files.AddFile(kReportFile, "");
  run.files.chunk = ChooseChunk(hash);
  run.state.full_path = source;
  run.state.mode = Mode::kC;
  ChooseOptions(hash, run.state);
  ChooseStop(hash, data.size(), run.window);

  RunGuarded("ReportSingleFile", [&] { ReportSingleFile(run.engine, kReportFile); });

  // A source that begins with a UTF-16 byte order mark is read by its
  // characters.
  const bool at_start = filled.filler_lines == 0;
  const std::string text = at_start ? ReferenceListingText(filled.tail) : std::string(filled.tail);
  ReferenceCTally want = ReferenceCCount(text, at_start);
  want.comments += filled.filler_lines;
  want.lines += filled.filler_lines;
  Check(want.code + want.comments + want.blank + want.uncounted == want.lines,
        "the reference leaves lines unaccounted");
  CheckMessages(run.window.messages, {});
  const Inclusion options = OptionsOf(run.state);
  if (run.state.stop_requested) {
    // After Stop the file still gets its block, with the counts of the
    // lines read, and nothing closes the report.
    const ParsedReport report = ParseReport(*run.files.Content(kReportFile), false);
    Check(run.state.aborted, "Stop did not abandon the run");
    Check(!report.has_closing, "a stopped run wrote its closing block");
    Check(report.modules.size() == 1, "a stopped C file wrote no block");
    const std::vector<std::int64_t>& counts = report.modules[0].counts;
    const std::vector<std::int64_t> full = ReferenceCBlock(want, options);
    Check(counts[0] ==
              counts[1] + (options.blank ? counts[2] : 0) + (options.comments ? counts[3] : 0),
          "a stopped file's total is not the sum of its counts: " + CountsText(counts));
    for (std::size_t i = 1; i < counts.size(); ++i) {
      Check(counts[i] <= full[i], "a stopped file counted more than the whole file: " +
                                      CountsText(counts) + "; the whole file " + CountsText(full));
    }
    return;
  }
  Check(!run.state.aborted, "the run was abandoned");

  const ModuleTally& tally = run.state.tally;
  Check(tally.misc == want.code, "code lines: " + std::to_string(tally.misc) + ", the rules give " +
                                     std::to_string(want.code));
  Check(tally.comments == want.comments, "comment lines: " + std::to_string(tally.comments) +
                                             ", the rules give " + std::to_string(want.comments));
  Check(tally.blank == want.blank, "blank lines: " + std::to_string(tally.blank) +
                                       ", the rules give " + std::to_string(want.blank));

  const ParsedReport report = ParseReport(*run.files.Content(kReportFile), false);
  Check(report.modules.size() == 1, "the report holds no single module block");
  const std::vector<std::int64_t> block = ReferenceCBlock(want, options);
  Check(report.modules[0].counts == block, "the module block shows " +
                                               CountsText(report.modules[0].counts) +
                                               "; the rules give " + CountsText(block));
  Check(report.has_closing, "no closing block");
  Check(report.grand_total == block[0], "the grand total is not the module total");
}

}  // namespace
}  // namespace quorvik::fuzz

// libFuzzer calls this once per input; size may be 0, which gives an empty file. The bytes are
// copied by length, so zero bytes stay part of the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::CountOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
