// Counts one C or C++ file, the fuzz input, through the single-file run, and
// checks its block against the plain reference of the C counter's rules.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "run/report_runs.h"

namespace quorvik::fuzz {
namespace {

void CountOne(const std::string& data) {
  const std::uint32_t hash = Hash(data);
  testing::FakeRun run;
  const std::string source = "C:\\Work\\Tool\\main.cpp";
  run.files.AddFile(source, data);
  run.files.AddFile(kReportFile, "");
  run.files.chunk = ChooseChunk(hash);
  run.state.full_path = source;
  run.state.vb_mode = false;
  ChooseOptions(hash, run.state);

  RunGuarded("ReportSingleFile", [&] { ReportSingleFile(run.engine, kReportFile); });

  const ReferenceCTally want = ReferenceCCount(data);
  Check(want.code + want.comments + want.blank + want.uncounted == want.lines,
        "the reference leaves lines unaccounted");
  CheckMessages(run.window.messages, {});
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
  const std::vector<std::int64_t> block = ReferenceCBlock(want, OptionsOf(run.state));
  Check(report.modules[0].counts == block, "the module block shows " +
                                               CountsText(report.modules[0].counts) +
                                               "; the rules give " + CountsText(block));
  Check(report.has_closing, "no closing block");
  Check(report.grand_total == block[0], "the grand total is not the module total");
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::CountOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
