// Reads a Visual Basic project file, the fuzz input, in a folder where some
// of the modules it may name exist and others do not. The run must list the
// modules the rules take, in sorted order, count each as the counter rules
// say, show exactly the expected messages and close with the sum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/project_support.h"
#include "run/project_runs.h"

namespace quorvik::fuzz {
namespace {

void ReadOne(const std::string& data) {
  const std::uint32_t hash = Hash(data);
  testing::FakeRun run;
  const std::string folder = "C:\\Work\\App\\";
  const std::string project = folder + "App.vbp";
  AddVBModules(run.files, folder);
  AddRootedFiles(run.files);
  run.files.AddFile(project, data);
  run.files.AddFile(kReportFile, "");
  run.files.chunk = ChooseChunk(hash);
  run.state.full_path = project;
  run.state.vb_mode = true;
  run.state.vbp_file = true;
  ChooseOptions(hash, run.state);

  ExpectedRun want;
  ReferenceVBProject(run.files, project, false, OptionsOf(run.state), want);
  if (want.touches_report) return;  // the report is no module of a project

  RunGuarded("ReportVBProject", [&] { ReportVBProject(run.engine, kReportFile); });

  CheckMessages(run.window.messages, want.messages);
  Check(!run.state.aborted, "the run was abandoned");
  const ParsedReport report = ParseReport(*run.files.Content(kReportFile), true);
  CheckModules(report.modules, want.modules, "project");
  CheckGrandTotal(report);
  Check(run.state.project_total == want.total, "the project total is not the sum");
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
