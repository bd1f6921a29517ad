/*
 * Times a whole run over a generated estate, once per output format, against counting the same
 * listed modules one by one, and compares the totals of both. EstateSection generates the estate
 * apart from the timed runs, MeasureEstate takes the samples and leaves the output files in the
 * folder, and PrintEstate reads the CSV back from there, so it must come after the measuring.
 * Differing totals or a failed Check make the section fail; a missed time target shows only in the
 * printed verdict. CompareTools adds timings of separate processes that do not affect the result.
 */
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child.h"
#include "bench/counting.h"
#include "bench/estate_corpus.h"
#include "bench/format.h"
#include "bench/plain_read.h"
#include "bench/section_helpers.h"
#include "bench/sections.h"
#include "bench/timing.h"
#include "estate/commands/estate_run.h"
#include "host/folders.h"
#include "host/host.h"

namespace quorvik::bench {

namespace {

constexpr std::uint64_t kEstateSeed = 0x4553'0006;
// The highest accepted ratio of a whole run's best time to the best one-by-one time.
constexpr double kTarget = 1.3;

// Answers every message with kOk at once, so a run never waits for a user. It counts the messages
// but keeps the text of the first alone, which RunWholeEstate passes on in the outcome.
class QuietWindow : public Window {
 public:
  MessageAnswer ShowMessage(const Message& message) override {
    if (messages++ == 0) first = message.title + " | " + message.text;
    return MessageAnswer::kOk;
  }
  void Yield(YieldPoint) override {}
  void ShowProgress(const std::string&) override {}
  void SetDefaultPointer() override {}
  void EnableReviewButton() override {}
  int messages = 0;
  std::string first;
};

class NoViewer : public Viewer {
 public:
  bool Open(const std::string&) override { return true; }
};

// The whole run of the runner over the estate's folder, as
// "quorvik-report -j 1 --format F -o FILE FOLDER" makes it: the walk, the
// reading of every project file, the counts (each distinct file once), the
// output.
RunOutcome RunWholeEstate(const std::string& folder, const OutputFormat& format,
                          const std::string& output) {
  // The platform and the services are built from these locals, which therefore have to live until
  // RunEstate has returned.
  HostServices host = MakeHostServices();
  std::unique_ptr<Folders> folders = MakeFolders();
  std::unique_ptr<OutputFiles> outputs = MakeOutputFiles();
  QuietWindow window;
  NoViewer viewer;
  Platform platform{window, *host.files, *host.temp, *host.clock, viewer};
  std::ostringstream out;
  std::ostringstream errors;
  EstateServices services{platform, *folders, *outputs, out, errors, nullptr};
  // As the runner makes it with -j 1: each distinct file counted once.
  services.make_files = [] { return MakeHostFileSystem(); };
  services.make_folders = [] { return MakeFolders(); };
  EstateOptions options;
  options.inputs.push_back({WindowsPath(folder), false});
  options.format = &format;
  options.output = OutputTarget::kFile;
  options.output_file = output;
  options.version = "bench";
  const int status = RunEstate(options, services);
  RunOutcome outcome;
  outcome.aborted = status != kExitFinished;
  // Whatever was written to errors adds one message, however long it is, so the outcome is not
  // ok() even when the window stayed silent. The totals stay 0 here; PrintEstate takes them from
  // the CSV.
  outcome.messages = window.messages + (errors.str().empty() ? 0 : 1);
  outcome.first_message = window.messages ? window.first : errors.str();
  return outcome;
}

// The sum of the total column of the CSV's counted rows, and their number.
RunOutcome CsvTotals(const std::string& path) {
  RunOutcome outcome;
  std::ifstream in(path);
  std::string row;
  // The first row holds the column names and is read only to be passed over.
  std::getline(in, row);
  while (std::getline(in, row)) {
    std::vector<std::string> fields;
    std::stringstream parts(row);
    for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
    // The size is tested first because the status is read from the fifth field and the total from
    // the sixth. A row "a,b,c,d,counted,120" adds 120 to the total and 1 to the modules; a row
    // with another status adds nothing.
    if (fields.size() < 6 || fields[4] != "counted") continue;
    outcome.grand_total += std::stoll(fields[5]);
    ++outcome.modules;
  }
  return outcome;
}

// One entry per output format, text first, as the runner's --format takes
// them.
struct EstateTimes {
  Samples single;
  // Both vectors run parallel to OutputFormats(): index f means the same format in the samples,
  // the outcomes and the list, so they are sized from it up front.
  std::vector<Samples> whole = std::vector<Samples>(OutputFormats().size());
  RunOutcome single_outcome;
  std::vector<RunOutcome> whole_outcome = std::vector<RunOutcome>(OutputFormats().size());
};

EstateTimes MeasureEstate(const EstateCorpus& estate, const std::filesystem::path& folder,
                          int repetitions) {
  EstateTimes t;
  const std::vector<std::string> vb = ToWindows(estate.counted_vb);
  const std::vector<std::string> c = ToWindows(estate.counted_c);
  const std::string report = WindowsPath((folder / "estate-one-by-one.txt").string());
  PlainRead(estate.files.files);  // warms the page cache
  for (int i = 0; i < repetitions; ++i) {
    // One sample covers both languages, as the whole run does. The outcome is set afresh from the
    // Visual Basic run in each repetition and the C run is added to it, so the totals are those of
    // the last repetition and not a sum over all.
    t.single.seconds.push_back(TimeOnce([&] {
      const RunOutcome vb_run = CountOneByOne(Language::kVisualBasic, vb, report);
      const RunOutcome c_run = CountOneByOne(Language::kC, c, report);
      t.single_outcome = vb_run;
      t.single_outcome.grand_total += c_run.grand_total;
      t.single_outcome.modules += c_run.modules;
      t.single_outcome.messages += c_run.messages;
      t.single_outcome.aborted = vb_run.aborted || c_run.aborted;
    }));
    // The formats are timed in the same repetition as the one-by-one count, so a slow change in
    // the machine's load falls on both sides of the ratio.
    for (std::size_t f = 0; f < OutputFormats().size(); ++f) {
      const OutputFormat& format = OutputFormats()[f];
      // The format's name becomes the extension, and PrintEstate relies on this when it opens
      // "estate.csv".
      const std::string output = (folder / ("estate." + std::string(format.name))).string();
      t.whole[f].seconds.push_back(
          TimeOnce([&] { t.whole_outcome[f] = RunWholeEstate(estate.folder, format, output); }));
    }
  }
  return t;
}

bool PrintEstate(const EstateCorpus& estate, const EstateTimes& t,
                 const std::filesystem::path& folder) {
  bool ok = Check("the one-by-one count", t.single_outcome);
  for (std::size_t f = 0; f < OutputFormats().size(); ++f) {
    const std::string name(OutputFormats()[f].name);
    // Best time against best time: 0.24 s over 0.20 s gives 1.2 and is within the target, 0.28 s
    // over 0.20 s gives 1.4 and is not.
    const double ratio = t.whole[f].Best() / t.single.Best();
    std::printf("  %-6s %10s s   one by one %8s s   %7sx   within %.1fx: %s\n", name.c_str(),
                Fixed(t.whole[f].Best(), 3).c_str(), Fixed(t.single.Best(), 3).c_str(),
                Fixed(ratio, 3).c_str(), kTarget, Verdict(ratio <= kTarget));
    // Check stands before the && so that it is still called for this format when an earlier one
    // has already failed.
    ok = Check(name.c_str(), t.whole_outcome[f]) && ok;
  }
  // The CSV lists every module the run counted, with the same totals.
  const RunOutcome csv = CsvTotals((folder / "estate.csv").string());
  // The expected number is that of the listings, not of the distinct files: a module shared by
  // three projects stands three times in the counted lists and needs three counted rows, though
  // the run counts the file once.
  if (csv.grand_total != t.single_outcome.grand_total ||
      csv.modules !=
          static_cast<std::int64_t>(estate.counted_vb.size() + estate.counted_c.size())) {
    std::printf("  PROBLEM: the CSV has %s counted modules, total %s; one by one %s, total %s\n",
                Thousands(csv.modules).c_str(), Thousands(csv.grand_total).c_str(),
                Thousands(t.single_outcome.modules).c_str(),
                Thousands(t.single_outcome.grand_total).c_str());
    ok = false;
  }
  return ok;
}

// A folder run of the runner itself against two general line counters, each
// a process of its own, best of the repetitions.
void CompareTools(const std::string& tree, int repetitions) {
  struct Tool {
    const char* name;
    std::vector<std::string> command;
  } tools[] = {
      {"quorvik-report --format csv",
       {QUORVIK_REPORT_PATH, "--format", "csv", "-q", "-o", "/dev/null", tree}},
      {"quorvik-report (text)", {QUORVIK_REPORT_PATH, "-q", "-o", "/dev/null", tree}},
      {"cloc", {"cloc", "--quiet", tree}},
      {"ohcount", {"ohcount", tree}},
  };
  std::printf("\nA folder run against general line counters (best of %d, each a process): %s\n",
              repetitions, tree.c_str());
  double ours = 0;
  for (const Tool& tool : tools) {
    int status = 0;
    Samples samples = TimeRepeated(repetitions, [&] { status = RunProgram(tool.command); });
    // RunProgram answers -1 when the program could not be started, and 127 is the customary status
    // for a command not found. Other statuses are printed with the time.
    if (status < 0 || status == 127) {
      std::printf("  %-28s not run (not installed?)\n", tool.name);
      continue;
    }
    // The first tool that runs becomes the base of the ratios, so the order of the table matters.
    // With a base of 0.50 s, a tool taking 1.25 s shows as 2.50x.
    if (ours == 0) ours = samples.Best();
    std::printf("  %-28s %9s s   %7sx   exit %d\n", tool.name, Fixed(samples.Best(), 3).c_str(),
                Fixed(samples.Best() / ours, 2).c_str(), status);
  }
}

}  // namespace

bool EstateSection(const Options& options, const std::filesystem::path& folder) {
  const Sizes& s = options.sizes;
  // The values are matched by position, so their order must follow the fields of EstateSizes; most
  // are plain ints, and a swap would compile.
  const EstateSizes sizes{s.estate_vb_projects,  s.estate_c_projects, s.estate_modules,
                          s.estate_module_lines, s.estate_shared,     s.estate_vs_projects};
  double generated = 0;
  EstateCorpus estate;
  generated = TimeOnce([&] { estate = GenerateEstate(folder / "estate", sizes, kEstateSeed); });
  std::printf(
      "\nEstate run (best of %d): %d project files, %s module files, %s lines, %s lines counted "
      "(shared modules once per project; generated in %s s); the whole run at -j 1, each "
      "distinct file counted once, against counting every listed module one by one\n",
      options.repetitions, estate.project_files,
      Thousands(static_cast<std::int64_t>(estate.files.files.size())).c_str(),
      Thousands(estate.files.lines).c_str(), Thousands(estate.counted_lines).c_str(),
      Fixed(generated, 1).c_str());
  const EstateTimes times = MeasureEstate(estate, folder, options.repetitions);
  const bool ok = PrintEstate(estate, times, folder);
  // A quick run skips the comparison unless a tree was named; without a tree the generated estate
  // is used. The repetitions are capped at 3 for each tool.
  if (!options.tree.empty() || !options.quick) {
    CompareTools(options.tree.empty() ? estate.folder : options.tree,
                 std::min(options.repetitions, 3));
  }
  return ok;
}

}  // namespace quorvik::bench
