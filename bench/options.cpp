/*
 * Turns the command line into an Options value and holds the corpus sizes for the full and the
 * quick mode. ParseOptions walks the arguments once, noting flags and values, and picks the sizes
 * and the default repetitions only after the walk, when it knows whether --quick was given. An
 * argument it cannot use ends the parse with a message on stderr and no value, which main answers
 * with the usage text.
 */
#include "bench/options.h"

#include <cstdio>
#include <stdexcept>

namespace quorvik::bench {

namespace {

// The values are matched to the fields of Sizes by position: 250 is vb_modules, the first
// 1'050'000 is vb_lines, and the last pair fills crafted_entries. A field added or moved in Sizes
// needs the same change here and in kQuick, or later numbers slide into the wrong fields.
// solution_estate is left out and takes its default.
constexpr Sizes kFull{250,
                      1'050'000,
                      250,
                      1'050'000,
                      200'000'000,
                      100'000,
                      20,
                      50,
                      1'000,
                      1'000,
                      1'000,
                      100'000,
                      60,
                      40,
                      8,
                      1'250,
                      10,
                      40,
                      {50'000, 1'000'000}};
constexpr Sizes kQuick{20, 20'000, 20, 20'000, 4'000'000,      20'000, 3,
                       6,  150,    30, 150,    5'000,          10,     10,
                       3,  150,    3,  10,     {2'000, 20'000}};

// The estate of solutions: several hundred, several thousand files.
constexpr SolutionEstateSizes kFullSolutions{300, 4, 160, 120, 4, 6};
constexpr SolutionEstateSizes kQuickSolutions{12, 3, 60, 10, 1, 2};

// Accepts a whole positive int only. "12x" fails because stoi stops after 2 of 3 characters, "0"
// and "-3" fail the sign test, and empty or too large text makes stoi throw. The value may have
// been overwritten even when the answer is false, as "12x" leaves 12 in it.
bool ReadCount(const std::string& text, int& value) {
  try {
    std::size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size() && value > 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool reps_given = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // An option that needs a value but stands last matches no branch and ends in the message
    // below.
    bool has_value = i + 1 < arguments.size();
    if (arg == "--quick") {
      options.quick = true;
    } else if (arg == "--skip-memory") {
      options.skip_memory = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--dir" && has_value) {
      // The next argument is taken as it is, even when it starts with dashes; the increment keeps
      // the loop from reading it again as an option. When an option is repeated, the last value
      // holds.
      options.dir = arguments[++i];
    } else if (arg == "--tree" && has_value) {
      options.tree = arguments[++i];
    } else if (arg == "--only" && has_value) {
      options.only = arguments[++i];
    } else if (arg == "--baseline-runner" && has_value) {
      options.baseline_runner = arguments[++i];
    } else if (arg == "--windows-runner" && has_value) {
      options.windows_runner = arguments[++i];
    } else if (arg == "--reps" && has_value && ReadCount(arguments[i + 1], options.repetitions)) {
      reps_given = true;
      ++i;
    } else {
      std::fprintf(stderr, "quorvik-bench: not understood: %s\n", arg.c_str());
      return std::nullopt;
    }
  }
  // Chosen after the loop, so --quick works wherever it stands among the arguments.
  options.sizes = options.quick ? kQuick : kFull;
  // Must follow the line above, which assigns the whole struct and would reset this member to its
  // default.
  options.sizes.solution_estate = options.quick ? kQuickSolutions : kFullSolutions;
  // --quick alone gives one repetition; --quick --reps 3 keeps 3.
  if (options.quick && !reps_given) options.repetitions = 1;
  return options;
}

// Prints to stdout, both for --help and after a refused command line. The text is one printf
// format, so a percent sign added to it must be doubled. The default of 5 repetitions and the
// single one of --quick are written out by hand and must be kept in step with Options and
// ParseOptions.
void PrintUsage() {
  std::printf(
      "Usage: quorvik-bench [--quick] [--skip-memory] [--dir FOLDER] [--reps N] [--tree DIR]\n"
      "                     [--only SECTION] [--baseline-runner PATH] [--windows-runner PATH]\n"
      "\n"
      "Generates Visual Basic and C corpora from a fixed seed and measures, in one run:\n"
      "  - a plain read of the files (read in 64 KiB chunks, line ends counted with memchr)\n"
      "    against counting them through the real counters and report writer;\n"
      "  - the peak resident set of a child process counting one large module and one small;\n"
      "  - whole project runs (.vbg, .dsp) against counting the same files one by one;\n"
      "  - folder runs on 1, 2, 4 and every processor against wc -l over the distinct module\n"
      "    files and against -j 1, over the benchmark's estate and one of Visual Studio\n"
      "    solutions, and the peak memory of an estate of 200,000 modules; with the options,\n"
      "    -j 1 against an earlier build's, and the Windows runner under Wine;\n"
      "  - a run over a generated estate, in every format, against counting its modules\n"
      "    one by one, and a folder run of quorvik-report against cloc and ohcount;\n"
      "  - QuickSortStrings against std::sort with the same comparison;\n"
      "  - the diff of two releases of the estate, folders and saved inventories, against\n"
      "    one run of the estate (diff), and of two inventories of 100,000 modules in every\n"
      "    format of the diff (diff-formats).\n"
      "Targets are printed beside the figures; nothing is asserted.\n"
      "\n"
      "  --quick        small corpora, one repetition: a smoke run\n"
      "  --skip-memory  leave out the large module and the child processes\n"
      "  --dir FOLDER   generate into FOLDER and keep it (default: a temporary folder,\n"
      "                 removed at the end)\n"
      "  --reps N       repetitions of each timed measurement; the best is shown (default 5)\n"
      "  --tree DIR     time quorvik-report, cloc and ohcount on DIR (default: the generated\n"
      "                 estate; left out with --quick unless given), and count it on many\n"
      "                 processors (default: ../shared/trees beside the sources, when there)\n"
      "  --only SECTION run one section: throughput, memory, projects, estate, parallel, wine,\n"
      "                 diff, diff-formats, sort\n"
      "  --baseline-runner PATH\n"
      "                 a quorvik-report built from an earlier commit: its -j 1 is timed\n"
      "                 beside ours on each estate of the parallel section\n"
      "  --windows-runner PATH\n"
      "                 quorvik-report.exe: timed under Wine (when on PATH) over the parallel\n"
      "                 section's estates, in a Wine prefix of the benchmark's folder\n");
}

}  // namespace quorvik::bench
