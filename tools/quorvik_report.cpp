// quorvik-report: counts the lines of code of Visual Basic and Visual C++
// projects from the command line, one file or a whole estate of folders,
// as the text reports of the window or as data; and compares two counts.
#include <algorithm>
#include <atomic>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "estate/commands/diff_run.h"
#include "estate/commands/estate_run.h"
#include "estate/commands/output_formats.h"
#include "host/code_pages.h"
#include "host/folders.h"
#include "host/host.h"
#include "support/path_helpers.h"
#include "tools/command_line.h"
#include "tools/console_window.h"
#include "tools/progress_line.h"

#ifndef QUORVIK_VERSION
#define QUORVIK_VERSION "unknown"
#endif

namespace {

// Answers the date line given on the command line, else the clock's own.
class DatedClock : public quorvik::Clock {
 public:
  DatedClock(quorvik::Clock& clock, std::optional<std::string> date)
      : clock_(clock), date_(std::move(date)) {}
  quorvik::LocalTime Now() override { return clock_.Now(); }
  quorvik::LocaleNames Names() override { return clock_.Names(); }
  // The clock's date line, asked for once a minute: every report of a run
  // has one, and the system reads its time zone each time it is asked.
  std::string DateLine() override {
    if (date_) return *date_;
    const std::time_t minute = std::time(nullptr) / 60;
    if (!line_ || minute != line_minute_) {
      line_ = clock_.DateLine();
      line_minute_ = minute;
    }
    return *line_;
  }
  // The locale's separator, asked for once: a run of many modules would ask
  // the system once a module.
  std::string ThousandsSeparator() override {
    if (!separator_) separator_ = clock_.ThousandsSeparator();
    return *separator_;
  }

 private:
  quorvik::Clock& clock_;
  std::optional<std::string> date_;
  std::optional<std::string> separator_;
  std::optional<std::string> line_;
  std::time_t line_minute_ = 0;
};

// The threads a run counts on unless told: past four or so the reading of
// the files sets the pace, and more only wait on each other (under Wine, on
// its one server).
constexpr int kMostJobs = 8;

bool IsRelative(const std::string& path) {
  return !path.starts_with('/') && !path.starts_with('\\') && !quorvik::HasDriveColon(path);
}

bool WritesFile(const quorvik::CommandLine& line) {
  return !line.output.empty() && line.output != "-";
}

quorvik::EstateOptions EstateOptionsOf(const quorvik::CommandLine& line,
                                       const quorvik::HostOptions& host) {
  quorvik::EstateOptions options;
  for (const std::string& path : line.paths) {
    options.inputs.push_back({quorvik::HostPathToWindows(host, path), IsRelative(path), path});
  }
  if (!line.mode.empty()) {
    options.mode = line.mode == "vb" ? quorvik::Mode::kVisualBasic : quorvik::Mode::kC;
  }
  options.inclusion = {line.auto_generated, line.blank, line.comments};
  options.format = quorvik::FindOutputFormat(line.format, line.table);
  options.configuration = line.configuration;
  options.paths = line.path_style.empty()       ? quorvik::DefaultPathStyle()
                  : line.path_style == "native" ? quorvik::PathStyle::kNative
                                                : quorvik::PathStyle::kWindows;
  if (WritesFile(line)) {
    // The output is the file of that very name: never looked up without
    // regard to case, never trimmed.
    options.output = quorvik::OutputTarget::kFile;
    options.output_file = line.output;
  } else if (line.temp || (line.open && line.output.empty())) {
    options.output = quorvik::OutputTarget::kTemporary;
  }
  options.excludes = line.excludes;
  options.orphans = line.orphans;
  options.strict = line.strict;
  options.quiet = line.quiet;
  options.open = line.open;
  options.jobs = line.jobs > 0 ? line.jobs : std::min(quorvik::ProcessorsAvailable(), kMostJobs);
  options.version = QUORVIK_VERSION;
  return options;
}

// A path the run cannot take as given: a relative one without a working
// folder to resolve it in, or one with a name no Windows path can hold.
bool PathsCanBeTaken(const quorvik::CommandLine& line) {
  std::vector<std::string> paths = line.paths;
  if (WritesFile(line)) paths.push_back(line.output);
  const bool relative = std::any_of(paths.begin(), paths.end(), IsRelative);
  if (relative && !quorvik::NativeWorkingFolderOfProcess()) {
    std::cerr << "quorvik-report: the working folder is gone or cannot be read, so a relative "
                 "path names nothing; nothing was written\n";
    return false;
  }
  for (const std::string& path : line.paths) {
    const std::string problem = quorvik::CommandLinePathProblem(path);
    if (!problem.empty()) {
      std::cerr << "quorvik-report: " << path << ": " << problem << "; nothing was written\n";
      return false;
    }
  }
  return true;
}

int Run(const quorvik::CommandLine& line) {
  if (!PathsCanBeTaken(line)) return quorvik::kExitUsage;
  quorvik::HostOptions host;
  for (const std::string& drive : line.drives) host.drives[drive[0]] = drive.substr(2);
  quorvik::HostServices services = quorvik::MakeHostServices(host);
  std::unique_ptr<quorvik::Folders> folders = quorvik::MakeFolders(host);
  std::unique_ptr<quorvik::OutputFiles> outputs = quorvik::MakeOutputFiles();
  quorvik::ConsoleWindow window(std::cerr);
  DatedClock clock(*services.clock, line.date);
  quorvik::Platform platform{window, *services.files, *services.temp, clock, *services.viewer};
  platform.code_pages = &quorvik::HostCodePages();
  quorvik::ProgressLine progress(std::cerr);
  const bool show_progress = !line.quiet && quorvik::StandardErrorIsTerminal();
  static std::atomic<bool> interrupted{false};
  quorvik::CatchInterruptions(interrupted);
  quorvik::EstateServices estate{platform,  *folders,  *outputs,
                                 std::cout, std::cerr, show_progress ? &progress : nullptr};
  estate.make_files = [host] { return quorvik::MakeHostFileSystem(host); };
  estate.make_folders = [host] { return quorvik::MakeFolders(host); };
  estate.interrupted = &interrupted;
  if (show_progress) {
    // The progress line goes before anything else reaches the terminal.
    window.before_message = [&progress] { progress.Clear(); };
    if (quorvik::StandardOutputIsTerminal()) estate.before_output = window.before_message;
  }
  quorvik::UseBinaryStandardOutput();
  quorvik::EstateOptions options = EstateOptionsOf(line, host);
  if (!line.diff) return quorvik::RunEstate(options, estate);
  quorvik::DiffRunOptions diff;
  diff.old_input = options.inputs[0];
  diff.new_input = options.inputs[1];
  options.inputs.clear();
  options.format = &quorvik::TextFormat();
  diff.count = std::move(options);
  diff.format = quorvik::FindDiffFormat(line.format, line.table);
  diff.strict = line.strict;
  diff.counting_options = line.counting_options;
  return quorvik::RunDiff(diff, estate);
}

}  // namespace

int main(int argc, char** argv) {
  quorvik::CommandLine line;
  if (std::optional<int> status = quorvik::ParseCommandLine(argc, argv, line)) return *status;
  return Run(line);
}
