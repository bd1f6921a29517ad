/*
 * Generates a Visual Basic and a C corpus, then compares the time to count their files one by one
 * with the time of a plain read of the same files. The plain read also supplies the bytes and
 * lines from which both speeds are worked out. The section's answer rests on the outcomes of the
 * counting alone; a ratio over its target is printed as not met but does not fail the section.
 */
#include "bench/sections.h"

#include <cstdio>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "bench/counting.h"
#include "bench/format.h"
#include "bench/plain_read.h"
#include "bench/section_helpers.h"
#include "bench/timing.h"

namespace quorvik::bench {

namespace {

constexpr std::uint64_t kVbSeed = 0x5642'0001;
constexpr std::uint64_t kCSeed = 0x4300'0002;

struct Throughput {
  // The tally and the outcome are those of the last repetition, while the two sample lists hold
  // the time of each one.
  ReadTally tally;
  Samples read;
  Samples count;
  RunOutcome outcome;
};

Throughput MeasureThroughput(Language language, const Corpus& corpus, const std::string& report,
                             int repetitions) {
  Throughput t;
  std::vector<std::string> windows = ToWindows(corpus.files);
  PlainRead(corpus.files);  // warms the page cache
  // All reads are timed before the first count. The module paths were converted beforehand, so
  // that work stays out of the counting time.
  t.read = TimeRepeated(repetitions, [&] { t.tally = PlainRead(corpus.files); });
  t.count = TimeRepeated(
      repetitions, [&] { t.outcome = CountOneByOne(language, windows, WindowsPath(report)); });
  return t;
}

void PrintCorpus(const char* name, const Corpus& corpus, double seconds) {
  std::printf("  %-14s %7s files %11s lines %9s MB   (generated in %s s)\n", name,
              Thousands(static_cast<std::int64_t>(corpus.files.size())).c_str(),
              Thousands(corpus.lines).c_str(), Fixed(Megabytes(corpus.bytes), 1).c_str(),
              Fixed(seconds, 1).c_str());
}

void PrintThroughput(const char* name, const Throughput& t, double target) {
  // With 50 MB read in 0.1 s and counted in 0.25 s, the row shows 500 and 200 MB/s and a ratio of
  // 2.5. The ratio divides times, not speeds, so a higher figure means slower counting.
  double read = t.read.Best();
  double count = t.count.Best();
  double mb = Megabytes(t.tally.bytes);
  double lines = static_cast<double>(t.tally.lines);
  double ratio = count / read;
  std::printf(
      "  %-14s %9s %14s   %9s %14s   %7sx   within %.1fx: %s\n", name, Fixed(mb / read, 1).c_str(),
      Thousands(static_cast<std::int64_t>(lines / read)).c_str(), Fixed(mb / count, 1).c_str(),
      Thousands(static_cast<std::int64_t>(lines / count)).c_str(), Fixed(ratio, 2).c_str(), target,
      Verdict(ratio <= target));
}

}  // namespace

bool ThroughputSection(const Options& options, const std::filesystem::path& folder) {
  const Sizes& s = options.sizes;
  std::printf("\nCorpora (CR LF; MB = 1,000,000 bytes)\n");
  // Declared outside the timed calls, which fill them by reference, because TimeOnce returns only
  // the seconds.
  Corpus vb, c;
  double vb_time =
      TimeOnce([&] { vb = GenerateVbCorpus(folder / "vb", s.vb_modules, s.vb_lines, kVbSeed); });
  PrintCorpus("Visual Basic", vb, vb_time);
  double c_time =
      TimeOnce([&] { c = GenerateCCorpus(folder / "c", s.c_files, s.c_lines, kCSeed); });
  PrintCorpus("C", c, c_time);

  Throughput vb_t = MeasureThroughput(Language::kVisualBasic, vb, (folder / "vb.txt").string(),
                                      options.repetitions);
  Throughput c_t =
      MeasureThroughput(Language::kC, c, (folder / "c.txt").string(), options.repetitions);
  std::printf(
      "\nThroughput (best of %d)      plain read                    counting          "
      "   counting / read\n",
      options.repetitions);
  std::printf("  %-14s %9s %14s   %9s %14s\n", "", "MB/s", "lines/s", "MB/s", "lines/s");
  PrintThroughput("Visual Basic", vb_t, 3.0);
  PrintThroughput("C", c_t, 2.5);
  std::printf("  grand totals: Visual Basic %s, C %s\n",
              Thousands(vb_t.outcome.grand_total).c_str(),
              Thousands(c_t.outcome.grand_total).c_str());
  bool vb_ok = Check("Visual Basic counting", vb_t.outcome);
  // Check is called before && looks at the first result, so a problem in the C run is reported
  // even after one in Visual Basic.
  return Check("C counting", c_t.outcome) && vb_ok;
}

}  // namespace quorvik::bench
