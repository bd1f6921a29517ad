// quorvik-report.exe under Wine, in a prefix of the benchmark's own: -j 1
// against the default -j on 1, 2, 4 and every processor, with a persistent
// Wine server, so that no timed run starts one; then the server's requests
// per counted file, from its trace.
#include "bench/wine_section.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/counting.h"
#include "bench/format.h"
#include "bench/section_helpers.h"
#include "bench/wine_prefix.h"

namespace quorvik::bench {
namespace {

constexpr double kToOne = 0.6;       // the default -j against -j 1, on 4 or more processors
constexpr double kRequestsEach = 4;  // the server's requests per counted file

Command WineCommand(const Options& options, const std::string& output, const std::string& jobs,
                    const std::string& folder) {
  Command command{"wine", options.windows_runner, "-q", "--format", "csv", "-o", output};
  if (!jobs.empty()) command.insert(command.end(), {"-j", jobs});
  command.push_back(WindowsPath(folder));
  return command;
}

std::string GoalOf(int cpus, double to_one) {
  std::string goal = "never slower than -j 1";
  bool met = to_one <= 1.0;
  if (cpus >= 4) {
    goal += ", within " + Fixed(kToOne, 1) + "x of it";
    met = met && to_one <= kToOne;
  }
  return goal + ": " + Verdict(met);
}

bool TimeUnderWine(const Options& options, const WinePrefix& prefix, const EstateFolder& estate) {
  std::printf("\n%s under Wine (%s)\n", estate.what.c_str(), estate.folder.c_str());
  std::printf("  %-5s %10s %10s %9s %s\n", "cpus", "-j 1", "-j cpus", "vs -j 1", "goal");
  const std::vector<Command> commands{WineCommand(options, "NUL", "1", estate.folder),
                                      WineCommand(options, "NUL", "", estate.folder)};
  const ProgramContext context = prefix.Context("-all", (prefix.path() / "runs.errors").string());
  bool ok = true;
  for (int cpus : ProcessorCounts()) {
    const std::vector<ProgramRun> best = TakingTurns(cpus, commands, options.repetitions, context);
    const double to_one = best[1].seconds / best[0].seconds;
    std::printf("  %-5d %9ss %9ss %8sx %s\n", cpus, Fixed(best[0].seconds, 3).c_str(),
                Fixed(best[1].seconds, 3).c_str(), Fixed(to_one, 2).c_str(),
                GoalOf(cpus, to_one).c_str());
    ok = CheckRun("-j 1", cpus, best[0], context) && ok;
    ok = CheckRun("the default -j", cpus, best[1], context) && ok;
  }
  return ok;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool IsNamePart(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// "0024: open_file( access=..." opens a request: the thread's number (four
// hexadecimal digits or more), the request's name and "( "; its reply is a
// line of its own, "0024: open_file() = 0 { ... }".
bool OpensRequest(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && IsLowerHex(line[at])) ++at;
  if (at < 4 || line.substr(at, 2) != ": ") return false;
  const std::size_t name = at += 2;
  while (at < line.size() && IsNamePart(line[at])) ++at;
  return at > name && line.substr(at, 2) == "( ";
}

std::int64_t RequestsIn(const std::string& trace) {
  std::ifstream in(trace);
  std::int64_t requests = 0;
  for (std::string line; std::getline(in, line);) requests += OpensRequest(line) ? 1 : 0;
  return requests;
}

// The requests a fresh server, traced, answers over one run of the command.
std::int64_t TracedRequests(const WinePrefix& prefix, const Command& command,
                            const std::string& trace, int& status) {
  // No server runs: the program starts one, with the trace WINEDEBUG asks
  // for, on the program's standard error.
  status = RunProgramMeasured(command, prefix.Context("+server", trace)).status;
  prefix.StopServer();
  return RequestsIn(trace);
}

bool CountRequests(const Options& options, const WinePrefix& prefix,
                   const std::vector<EstateFolder>& estates) {
  std::printf(
      "\nThe Wine server's requests per counted file (a fresh server for each run, traced; "
      "a run at the default -j less a run of --version)\n");
  int status = 0;
  const std::int64_t start_up =
      TracedRequests(prefix, {"wine", options.windows_runner, "--version"},
                     (prefix.path() / "version.trace").string(), status);
  bool ok = status == 0;
  for (std::size_t e = 0; e < estates.size(); ++e) {
    const std::filesystem::path csv = prefix.path() / ("counted" + std::to_string(e) + ".csv");
    const std::int64_t requests = TracedRequests(
        prefix, WineCommand(options, WindowsPath(csv.string()), "", estates[e].folder),
        (prefix.path() / ("run" + std::to_string(e) + ".trace")).string(), status);
    ok = status == 0 && ok;
    const auto files = static_cast<std::int64_t>(CountedModules(csv.string()).size());
    const double each = files > 0 ? static_cast<double>(requests - start_up) / files : 0;
    std::printf(
        "  %-28s %10s requests, --version %8s, %6s files counted: %6s a file; at most %s: %s\n",
        estates[e].what.c_str(), Thousands(requests).c_str(), Thousands(start_up).c_str(),
        Thousands(files).c_str(), Fixed(each, 2).c_str(), Fixed(kRequestsEach, 0).c_str(),
        Verdict(files > 0 && each <= kRequestsEach));
  }
  if (!ok) std::printf("  PROBLEM: a traced run did not finish cleanly\n");
  return ok;
}

}  // namespace

bool WineSection(const Options& given, const std::filesystem::path& folder,
                 const std::vector<EstateFolder>& estates) {
  std::printf("\nUnder Wine: %s (best of %d, the two runs of a row taking turns)\n",
              given.windows_runner.c_str(), given.repetitions);
  if (!OnPath("wine") || !OnPath("wineserver")) {
    std::printf("  not run: wine is not on PATH\n");
    return true;
  }
  if (!std::filesystem::is_regular_file(given.windows_runner)) {
    std::printf("  PROBLEM: %s is no file\n", given.windows_runner.c_str());
    return false;
  }
  WinePrefix prefix(folder / "wine");
  // The runs take a copy of their own, which a build of the runner during
  // the benchmark leaves as it was.
  Options options = given;
  options.windows_runner = (prefix.path() / "quorvik-report.exe").string();
  std::filesystem::create_directories(prefix.path());
  std::filesystem::copy_file(given.windows_runner, options.windows_runner,
                             std::filesystem::copy_options::overwrite_existing);
  if (!prefix.Make(options.windows_runner) || !prefix.StartServer()) {
    std::printf("  PROBLEM: Wine could not run %s in %s\n", options.windows_runner.c_str(),
                prefix.path().c_str());
    prefix.StopServer();
    return false;
  }
  // The first program of a server starts the prefix's own services.
  RunProgramMeasured({"wine", options.windows_runner, "--version"}, prefix.Context());
  bool ok = true;
  for (const EstateFolder& estate : estates) ok = TimeUnderWine(options, prefix, estate) && ok;
  prefix.StopServer();
  return CountRequests(options, prefix, estates) && ok;
}

}  // namespace quorvik::bench
