// The main of a fuzz target built without the fuzzer, for the test
// command: every file of the folders named (the target's seed corpus, then
// the findings kept for it) goes through LLVMFuzzerTestOneInput once, in
// the order of their names. A finding that still breaks a check aborts the
// program as it aborted the fuzzer, and the test fails.
//
//   replay_<target> CORPUS [FINDINGS]
//
// The corpus must hold inputs; a target without findings has no folder of
// them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s CORPUS [FINDINGS]\n", argv[0]);
    return 2;
  }
  std::vector<std::filesystem::path> inputs;
  if (std::filesystem::is_directory(argv[1])) inputs = FilesOf(argv[1]);
  if (inputs.empty()) {
    std::fprintf(stderr, "%s: no seed in %s\n", argv[0], argv[1]);
    return 2;
  }
  std::size_t findings = 0;
  if (argc == 3 && std::filesystem::exists(argv[2])) {
    const std::vector<std::filesystem::path> kept = FilesOf(argv[2]);
    findings = kept.size();
    inputs.insert(inputs.end(), kept.begin(), kept.end());
  }
  for (const std::filesystem::path& input : inputs) {
    // Named first, so that the input that aborts is the last one named.
    std::fprintf(stderr, "replaying %s\n", input.c_str());
    const std::string data = Bytes(input);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  }
  std::printf("%zu seeds and %zu findings replayed\n", inputs.size() - findings, findings);
  return 0;
}
