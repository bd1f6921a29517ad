// Reads a Developer Studio project or NMAKE make file, the fuzz input, in a
// folder where some of the sources it may name exist and others do not.
// The run must count every existing C or C++ file its "source" lines name,
// in sorted order and as the C counter rules say, show exactly the expected
// messages and close with the sum; the target types and libraries its lines
// name must be what the rules give.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/facts_support.h"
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
  AddSources(run.files, folder + "\\");
  PrepareProjectRun(run, folder + ((hash & 8) ? "\\Tool.dsp" : "\\Makefile.mak"), data, hash,
                    false);
  run.state.kind = (hash & 8) ? FileKind::kDspProject : FileKind::kNmake;
  ExpectedRun want;
  ReferenceCProject(run.files, run.state.full_path, OptionsOf(run.state), want);
  CheckProjectRun(run, want, "ReportCProject", ReportCProject, "C project");
  CheckCProjectFacts(data);
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
