// Reads a Developer Studio project or NMAKE make file, the fuzz input, in a
// folder where some of the sources it may name exist and others do not.
// The run must count every existing C or C++ file its "source" lines name,
// in sorted order and as the C counter rules say, show exactly the expected
// messages and close with the sum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/project_support.h"
#include "run/project_runs.h"

namespace quorvik::fuzz {
namespace {

void AddSources(testing::FakeFileSystem& files, const std::string& folder) {
  files.AddFile(folder + "main.cpp", CSource());
  files.AddFile(folder + "util.c", CSource());
  files.AddFile(folder + "include\\util.h", CrLfLines({"#pragma once", "", "int run(void);"}));
  files.AddFile(folder + "Open.hpp", "/* never closed\n{\n}\n");
  files.AddFile(folder + "Empty.cpp", "");
  files.AddFile(folder + "Binary.c", BinaryJunk());
  files.AddFile(folder + "c", "int c;\n");  // an entry without extension is its own
}

void ReadOne(const std::string& data) {
  const std::uint32_t hash = Hash(data);
  testing::FakeRun run;
  const std::string folder = "C:\\Work\\Tool";
  const std::string project = folder + ((hash & 8) ? "\\Tool.dsp" : "\\Makefile.mak");
  AddSources(run.files, folder + "\\");
  AddRootedFiles(run.files);
  run.files.AddFile(project, data);
  run.files.AddFile(kReportFile, "");
  run.files.chunk = ChooseChunk(hash);
  run.state.full_path = project;
  run.state.vb_mode = false;
  (hash & 8 ? run.state.dsp_file : run.state.mak_file) = true;
  ChooseOptions(hash, run.state);

  ExpectedRun want;
  ReferenceCProject(run.files, project, OptionsOf(run.state), want);
  if (want.touches_report) return;  // the report is no source of a project

  RunGuarded("ReportCProject", [&] { ReportCProject(run.engine, kReportFile); });

  CheckMessages(run.window.messages, want.messages);
  Check(!run.state.aborted, "the run was abandoned");
  const ParsedReport report = ParseReport(*run.files.Content(kReportFile), false);
  CheckModules(report.modules, want.modules, "C project");
  CheckGrandTotal(report);
  Check(run.state.project_total == want.total, "the project total is not the sum");
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
