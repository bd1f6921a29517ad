/*
 * Measures how much memory counting one module takes, using a fresh child process for each module
 * so that neither generating the corpora nor an earlier count raises the peak. MemorySection
 * writes the modules, and CountModuleInChild starts the program again for each of them. In the
 * child, main hands over to CountInChild, which counts the module and writes two numbers to a
 * result file, the peak first and then the grand total. The parent reads them back in that order,
 * so writer and reader must change together.
 */
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/child.h"
#include "bench/corpus.h"
#include "bench/counting.h"
#include "bench/format.h"
#include "bench/section_helpers.h"
#include "bench/sections.h"
#include "bench/timing.h"

namespace quorvik::bench {

namespace {

constexpr std::uint64_t kLargeSeed = 0x4C47'0003;
constexpr std::uint64_t kSmallSeed = 0x534D'0007;
// In KiB, like the measured peak: 16,384. The comparison is strict, so a peak of exactly that
// misses the target.
constexpr std::int64_t kTargetKib = 16 * 1024;

struct ChildResult {
  // True only when the child ended with status 0 and both its numbers could be read.
  bool ran = false;
  double seconds = 0;  // the child's whole life, start-up included
  std::int64_t peak_kib = 0;
  std::int64_t grand_total = 0;
};

ChildResult CountModuleInChild(const Corpus& module, const std::filesystem::path& folder,
                               const std::string& tag) {
  // The tag keeps the children's files apart in one folder: "large" gives large-report.txt and
  // large-result.txt.
  std::string report = (folder / (tag + "-report.txt")).string();
  std::string result = (folder / (tag + "-result.txt")).string();
  ChildResult child;
  int status = 0;
  child.seconds = TimeOnce([&] {
    status = RunSelf({"--child-count", module.files.front(), report, result});
  });
  std::ifstream in(result);
  // The status is tested first, so a failed child's result file is not read at all. After a status
  // of 0, a missing or incomplete file still leaves ran false.
  child.ran = status == 0 && static_cast<bool>(in >> child.peak_kib >> child.grand_total);
  if (status != 0)
    std::printf("  PROBLEM: the child counting %s ended with status %d\n", tag.c_str(), status);
  return child;
}

// The two MB columns differ in unit: the module's are millions of bytes, the peak's are KiB over
// 1024, so 16,384 KiB shows as 16.0.
void PrintChild(const char* name, const Corpus& module, const ChildResult& child, bool target) {
  std::printf("  %-14s %9s MB %12s lines   peak %8s KiB (%5s MB)", name,
              Fixed(Megabytes(module.bytes), 1).c_str(), Thousands(module.lines).c_str(),
              Thousands(child.peak_kib).c_str(),
              Fixed(static_cast<double>(child.peak_kib) / 1024.0, 1).c_str());
  std::printf("  in %s s", Fixed(child.seconds, 2).c_str());
  if (target) std::printf("   under 16 MB: %s", Verdict(child.peak_kib < kTargetKib));
  std::printf("\n");
}

// One module whose code is one line of about `bytes` bytes: a string that
// goes on and on, with tabs, quotes and spaces in it, continued once.
Corpus GenerateOneLineModule(const std::filesystem::path& path, std::int64_t bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << "Attribute VB_Name = \"clsLine\"\r\ns = \"";
  // The quotes come doubled, which inside a Visual Basic string stands for one quote, so the
  // string does not end early.
  const std::string piece = "words and\twords \"\" and more   words; ";
  std::string chunk;
  while (chunk.size() < (1 << 20)) chunk += piece;
  // Only whole chunks of just over 1 MiB are written, so the file may run past the size asked for:
  // 4,000,000 bytes take four chunks, about 4.2 million.
  for (std::int64_t written = 0; written < bytes;
       written += static_cast<std::int64_t>(chunk.size()))
    out << chunk;
  // Closes the string, then a space and an underscore continue the statement on the next line.
  out << "\" _\r\n  & s\r\n";
  Corpus corpus;
  corpus.files.push_back(path.string());
  corpus.bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  // Physical lines: the attribute, the long string and its continuation.
  corpus.lines = 3;
  return corpus;
}

}  // namespace

bool MemorySection(const Options& options, const std::filesystem::path& folder) {
  const Sizes& s = options.sizes;
  std::printf("\nMemory: peak resident set (VmHWM) of a child process counting one module\n");
  Corpus large, small;
  double made = TimeOnce([&] {
    large =
        GenerateLargeVbModule(folder / "memory" / "clsLarge.cls", s.large_module_bytes, kLargeSeed);
  });
  small =
      GenerateLargeVbModule(folder / "memory" / "clsSmall.cls", s.small_module_bytes, kSmallSeed);
  std::printf("  (large module generated in %s s)\n", Fixed(made, 1).c_str());
  ChildResult large_child = CountModuleInChild(large, folder / "memory", "large");
  // Each big module is deleted once counted, before the next one is generated, so the disk never
  // holds both. The Corpus keeps the sizes that PrintChild needs later.
  std::filesystem::remove(large.files.front());
  const Corpus line =
      GenerateOneLineModule(folder / "memory" / "clsLine.cls", s.large_module_bytes);
  ChildResult line_child = CountModuleInChild(line, folder / "memory", "line");
  std::filesystem::remove(line.files.front());
  ChildResult small_child = CountModuleInChild(small, folder / "memory", "small");
  PrintChild("large module", large, large_child, true);
  PrintChild("one long line", line, line_child, true);
  PrintChild("small module", small, small_child, false);
  // The long line is code continued once: a total of 1.
  const bool line_counted = line_child.grand_total == 1;
  // A child that did not run has a total of 0, which would bring a second, misleading message
  // here.
  if (line_child.ran && !line_counted) {
    std::printf("  PROBLEM: the long line counted %s, not 1\n",
                Thousands(line_child.grand_total).c_str());
  }
  // A missed memory target does not make the section fail; it only shows in the printed verdict.
  return large_child.ran && line_child.ran && line_counted && small_child.ran;
}

int CountInChild(const std::string& module, const std::string& report, const std::string& result) {
  RunOutcome outcome =
      CountOneByOne(Language::kVisualBasic, {WindowsPath(module)}, WindowsPath(report));
  std::ofstream out(result);
  // The peak is read after the count, so it covers the whole of it. The line is written even when
  // the count failed; the exit status then keeps the parent from using it.
  out << PeakResidentKib() << ' ' << outcome.grand_total << '\n';
  if (!outcome.ok()) Check("the child's count", outcome);
  // The stream is tested too, so a result file that could not be opened also fails the child.
  return outcome.ok() && out ? 0 : 1;
}

}  // namespace quorvik::bench
