// Reads a Visual Basic make file, the fuzz input, in a folder where some
// of the modules it may name exist and others do not. The run must list the
// modules the rules take, in sorted order, count each as the counter rules
// say, show exactly the expected messages and close with the sum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/project_support.h"
#include "run/project_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvik::fuzz::CheckVBListRun(std::string(reinterpret_cast<const char*>(data), size), true,
                                quorvik::ReportMakeFile, "ReportMakeFile");
  return 0;
}
