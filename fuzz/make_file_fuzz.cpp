// Reads a Visual Basic make file, the fuzz input, in a folder where some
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
  AddVBModules(run.files, folder);
  PrepareProjectRun(run, folder + "App.mak", data, hash, true);
  run.state.mak_file = true;
  ExpectedRun want;
  ReferenceVBProject(run.files, run.state.full_path, true, OptionsOf(run.state), want);
  CheckProjectRun(run, want, "ReportMakeFile", ReportMakeFile, "make file");
}

}  // namespace
}  // namespace quorvik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::ReadOne(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
