// Reads a Visual Basic project file, the fuzz input, in a folder where some
// of the modules it may name exist and others do not. The run must list the
// modules the rules take, in sorted order, count each as the counter rules
// say, show exactly the expected messages and close with the sum; what the
// project's lines say of it must be what the rules give.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/facts_support.h"
#include "fuzz/project_support.h"
#include "run/project_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  quorvik::fuzz::CheckVBListRun(input, false, quorvik::ReportVBProject, "ReportVBProject");
  quorvik::fuzz::CheckVBProjectFacts(input);
  return 0;
}
