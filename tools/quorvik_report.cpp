// quorvik-report: makes the report run that a Start press would make for
// one file, without the window.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "run/dispatch.h"
#include "run/engine.h"
#include "run/selection.h"
#include "run/temp_report.h"
#include "tools/console_window.h"

namespace {

constexpr int kFinished = 0;
constexpr int kUsage = 2;
constexpr int kAbandoned = 3;

constexpr std::string_view kHelp = R"(Usage: quorvik-report --mode vb|c [options] FILE

Counts the lines of code of FILE and writes the report, as the Start button
of the Quorvik window does.

  --mode vb     Visual Basic: a group (.vbg), project (.vbp), make file (.mak)
                or module (.frm, .bas, .cls)
  --mode c      C or CPP: a project (.dsp), NMAKE make file (.mak) or source
                file (.c, .cpp, .h, .hpp)
  --auto        include auto-generated lines in the totals
  --blank       include blank lines in the totals
  --comments    include comment lines in the totals
  --date TEXT   write TEXT as the report's date line
  --output FILE write the report to FILE; without it the report goes to a new
                file in the temporary folder, whose path is printed
  --open        open the finished report in the viewer
  --drive L=DIR (native builds) let drive L: name the folder DIR
  --help        show this text

Every message box is written to standard error as one line TITLE | TEXT and
answered OK. Exit status: 0 the run finished, 3 it was abandoned (a failure
or a stop), 2 a usage error or a file that cannot be counted in that mode.
)";

struct Options {
  bool vb_mode = true;
  bool auto_generated = false;
  bool blank = false;
  bool comments = false;
  bool open = false;
  std::optional<std::string> date;
  std::optional<std::string> output;
  std::string file;
  quorvik::HostOptions host;
};

// Answers the date line given on the command line, else the clock's own.
class DatedClock : public quorvik::Clock {
 public:
  DatedClock(quorvik::Clock& clock, std::optional<std::string> date)
      : clock_(clock), date_(std::move(date)) {}
  quorvik::LocalTime Now() override { return clock_.Now(); }
  quorvik::LocaleNames Names() override { return clock_.Names(); }
  std::string DateLine() override { return date_ ? *date_ : clock_.DateLine(); }
  std::string ThousandsSeparator() override { return clock_.ThousandsSeparator(); }

 private:
  quorvik::Clock& clock_;
  std::optional<std::string> date_;
};

// Remembers the report file that the run creates, to print its path.
class RecordingTempFiles : public quorvik::TempFiles {
 public:
  explicit RecordingTempFiles(quorvik::TempFiles& temp) : temp_(temp) {}
  std::optional<std::string> TempPath() override { return temp_.TempPath(); }
  std::string CreateTempFile(const std::string& folder, const std::string& prefix) override {
    const std::string answer = temp_.CreateTempFile(folder, prefix);
    created = quorvik::StripNulls(answer);
    return answer;
  }
  std::string created;

 private:
  quorvik::TempFiles& temp_;
};

class NoViewer : public quorvik::Viewer {
 public:
  void Open(const std::string&) override {}
};

bool ParseDrive(std::string_view text, quorvik::HostOptions& host) {
  if (text.size() < 3 || text[1] != '=') return false;
  host.drives[text[0]] = std::string(text.substr(2));
  return true;
}

// Reads the command line; nothing when it is not usable.
std::optional<Options> Parse(const std::vector<std::string_view>& args) {
  Options options;
  bool mode_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--mode" && has_value) {
      const std::string_view mode = args[++i];
      if (mode != "vb" && mode != "c") return std::nullopt;
      options.vb_mode = mode == "vb";
      mode_given = true;
    } else if (arg == "--auto") {
      options.auto_generated = true;
    } else if (arg == "--blank") {
      options.blank = true;
    } else if (arg == "--comments") {
      options.comments = true;
    } else if (arg == "--open") {
      options.open = true;
    } else if (arg == "--date" && has_value) {
      options.date = std::string(args[++i]);
    } else if (arg == "--output" && has_value) {
      options.output = std::string(args[++i]);
    } else if (arg == "--drive" && has_value) {
      if (!ParseDrive(args[++i], options.host)) return std::nullopt;
    } else if (arg.starts_with("--") || !options.file.empty()) {
      return std::nullopt;
    } else {
      options.file = std::string(arg);
    }
  }
  if (!mode_given || options.file.empty()) return std::nullopt;
  return options;
}

int Run(const Options& options) {
  quorvik::HostServices host = quorvik::MakeHostServices(options.host);
  quorvik::ConsoleWindow window(std::cerr);
  DatedClock clock(*host.clock, options.date);
  RecordingTempFiles temp(*host.temp);
  NoViewer no_viewer;
  quorvik::Viewer& viewer = options.open ? *host.viewer : no_viewer;
  quorvik::Platform platform{window, *host.files, temp, clock, viewer};

  quorvik::RunState state;
  state.vb_mode = options.vb_mode;
  state.include_auto_generated = options.auto_generated;
  state.include_blank = options.blank;
  state.include_comments = options.comments;
  const std::string file = quorvik::HostPathToWindows(options.host, options.file);
  if (quorvik::ValidateSelection(state, window, file).empty()) return kUsage;

  quorvik::Engine engine(state, platform);
  if (options.output) {
    const std::string report = quorvik::HostPathToWindows(options.host, *options.output);
    quorvik::RunSelection(engine, report);
    if (!state.aborted) viewer.Open(report);
  } else {
    quorvik::StartRun(engine);
    std::cout << temp.created << '\n';
  }
  return state.aborted ? kAbandoned : kFinished;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::string_view arg : args) {
    if (arg == "--help") {
      std::cout << kHelp;
      return kFinished;
    }
  }
  const std::optional<Options> options = Parse(args);
  if (!options) {
    std::cerr << "quorvik-report: usage: quorvik-report --mode vb|c [options] FILE"
                 " (see --help)\n";
    return kUsage;
  }
  return Run(*options);
}
