// quorvik-report: counts the lines of code of Visual Basic and Visual C++
// projects from the command line, one file or a whole estate of folders,
// as the text reports of the window or as CSV, TSV and JSON.
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estate/estate_run.h"
#include "estate/output_formats.h"
#include "host/folders.h"
#include "host/host.h"
#include "run/file_kinds.h"
#include "support/path_helpers.h"
#include "tools/console_window.h"
#include "tools/progress_line.h"

#ifndef QUORVIK_VERSION
#define QUORVIK_VERSION "unknown"
#endif

namespace {

constexpr std::string_view kDescription =
    "Counts the lines of code of Visual Basic and Visual C++ projects and writes the report\n"
    "that the Start button of the Quorvik window writes, or the counts as data.\n\n"
    "Each PATH is a file or a folder. A folder is walked (symbolic links are not followed)\n"
    "for the project files below, taken in case-blind order; a project that a group,\n"
    "workspace or solution of the run lists is reported inside it only. A file is taken as\n"
    "given, in the mode its kind implies; a .mak is Visual Basic when its lines name Visual\n"
    "Basic modules and NMAKE otherwise.\n";

constexpr std::string_view kExitStatus =
    "Every message is written to standard error as one line TITLE | TEXT and answered OK;\n"
    "a control character in it is written as \\t, \\r, \\n or \\xHH.\n\n"
    "Exit status:\n"
    "  0  the run finished (with --strict: nothing was missing and nothing failed)\n"
    "  1  --strict only: a module or project was missing or failed\n"
    "  2  a usage error, a file that cannot be counted in its mode, a path that names\n"
    "     nothing, a configuration no project has, or an output file that the run reads;\n"
    "     nothing was written\n"
    "  3  the run was abandoned: a file or folder could not be read (without --strict)\n"
    "     or the output could not be written\n";

// The file kinds, from the table of file kinds: what each extension is,
// in which mode, and whether it is counted only when a project lists it.
std::string FileKindsText() {
  std::string text = "File kinds (vb: Visual Basic, c: C and C++):\n";
  for (const quorvik::FileKindRow& row : quorvik::FileKindRows()) {
    std::string line = "  ." + std::string(row.extension);
    line.resize(11, ' ');
    line += std::string(quorvik::ModeName(row.mode));
    line.resize(15, ' ');
    line += row.description;
    if (row.role == quorvik::FileRole::kList) line += ", a list of projects";
    if (row.selectable == quorvik::Selectable::kListed) line += " (when a project lists it)";
    text += line + "\n";
  }
  return text;
}

// The output formats, from the table of output formats.
std::string FormatsText() {
  std::string text = "Formats:\n";
  for (const quorvik::OutputFormat& format : quorvik::OutputFormats()) {
    std::string line = "  " + std::string(format.name);
    line.resize(8, ' ');
    text += line + std::string(format.description) + "\n";
  }
  return text +
         "  csv, tsv and json carry one entry per module (status counted, missing, failed,\n"
         "  unresolved or orphan; a listed project not counted is skipped) with plain\n"
         "  integers, in UTF-8 with LF line ends.\n";
}

std::string FormatNames() {
  std::vector<std::string> names;
  for (const quorvik::OutputFormat& format : quorvik::OutputFormats()) {
    names.emplace_back(format.name);
  }
  return CLI::detail::join(names, ", ");
}

struct CommandLine {
  std::vector<std::string> paths;
  std::string mode;
  std::string format = "text";
  std::string configuration;
  std::string path_style;
  std::string output;
  std::optional<std::string> date;
  std::vector<std::string> drives;
  bool temp = false;
  bool open = false;
  bool auto_generated = false;
  bool blank = false;
  bool comments = false;
  bool orphans = false;
  bool strict = false;
  bool quiet = false;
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

const CLI::Validator kDrive(
    [](std::string& text) -> std::string {
      const bool letter = !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') ||
                                            (text[0] >= 'a' && text[0] <= 'z'));
      if (text.size() >= 3 && letter && text[1] == '=') return {};
      return "a drive is one letter A-Z and a folder, as in C=/some/folder: " + text;
    },
    "", "drive");

void Describe(CLI::App& app, CommandLine& line) {
  app.description(std::string(kDescription));
  app.footer(FileKindsText() + "\n" + FormatsText() + "\n" + std::string(kExitStatus));
  app.get_formatter()->column_width(26);
  app.set_help_flag("-h,--help", "Show this text and exit");
  app.set_version_flag("--version", QUORVIK_VERSION, "Show the version and exit");
  app.add_option("PATH", line.paths, "Files and folders to count")->required()->type_name("");
  app.add_option("--mode", line.mode,
                 "vb or c: walk for that mode's files; count named files in it")
      ->check(CLI::IsMember({"vb", "c"}))
      ->type_name("MODE");
  std::vector<std::string> formats;
  for (const quorvik::OutputFormat& format : quorvik::OutputFormats()) {
    formats.emplace_back(format.name);
  }
  app.add_option("--format", line.format, "One of " + FormatNames() + "; text by default")
      ->check(CLI::IsMember(formats))
      ->type_name("FORMAT");
  app.add_option("--configuration", line.configuration,
                 "Count what that configuration of the Visual Studio projects builds")
      ->type_name("NAME|PLATFORM");
  CLI::Option* output =
      app.add_option("-o,--output", line.output, "Write to FILE (- is standard output)")
          ->type_name("FILE");
  app.add_flag("--temp", line.temp, "Write a new file in the temporary folder, print its path")
      ->excludes(output);
  app.add_flag("--open", line.open, "Open the written file (a temporary one without --output)");
  app.add_flag("--auto", line.auto_generated, "Include auto-generated lines in the totals");
  app.add_flag("--blank", line.blank, "Include blank lines in the totals");
  app.add_flag("--comments", line.comments, "Include comment lines in the totals");
  app.add_option("--paths", line.path_style,
                 "native or windows: paths in csv, tsv, json (native on Linux)")
      ->check(CLI::IsMember({"native", "windows"}))
      ->type_name("STYLE");
  app.add_flag("--orphans", line.orphans,
               "Count and list the files below a folder that no project lists");
  app.add_flag("--strict", line.strict, "Exit 1 when a module or project was missing or failed");
  app.add_flag("-q,--quiet", line.quiet, "Leave standard error to failures");
  app.add_option("--date", line.date, "Write TEXT as the reports' date line")->type_name("TEXT");
  app.add_option("--drive", line.drives, "(native builds) Let drive L: name the folder DIR")
      ->check(kDrive)
      ->type_name("L=DIR");
}

bool IsRelative(const std::string& path) {
  return !path.starts_with('/') && !path.starts_with('\\') && !quorvik::HasDriveColon(path);
}

quorvik::EstateOptions EstateOptionsOf(const CommandLine& line, const quorvik::HostOptions& host) {
  quorvik::EstateOptions options;
  for (const std::string& path : line.paths) {
    options.inputs.push_back({quorvik::HostPathToWindows(host, path), IsRelative(path)});
  }
  if (!line.mode.empty())
    options.mode = line.mode == "vb" ? quorvik::Mode::kVisualBasic : quorvik::Mode::kC;
  options.inclusion = {line.auto_generated, line.blank, line.comments};
  options.format = quorvik::FindOutputFormat(line.format);
  options.configuration = line.configuration;
  options.paths = line.path_style.empty()       ? quorvik::DefaultPathStyle()
                  : line.path_style == "native" ? quorvik::PathStyle::kNative
                                                : quorvik::PathStyle::kWindows;
  if (!line.output.empty() && line.output != "-") {
    options.output = quorvik::OutputTarget::kFile;
    options.output_file = quorvik::HostPathToWindows(host, line.output);
  } else if (line.temp || (line.open && line.output.empty())) {
    options.output = quorvik::OutputTarget::kTemporary;
  }
  options.orphans = line.orphans;
  options.strict = line.strict;
  options.quiet = line.quiet;
  options.open = line.open;
  options.version = QUORVIK_VERSION;
  return options;
}

int Run(const CommandLine& line) {
  quorvik::HostOptions host;
  for (const std::string& drive : line.drives) host.drives[drive[0]] = drive.substr(2);
  quorvik::HostServices services = quorvik::MakeHostServices(host);
  std::unique_ptr<quorvik::Folders> folders = quorvik::MakeFolders(host);
  quorvik::ConsoleWindow window(std::cerr);
  DatedClock clock(*services.clock, line.date);
  quorvik::Platform platform{window, *services.files, *services.temp, clock, *services.viewer};
  quorvik::ProgressLine progress(std::cerr);
  const bool show_progress = !line.quiet && quorvik::StandardErrorIsTerminal();
  if (show_progress) window.before_message = [&progress] { progress.Clear(); };
  quorvik::EstateServices estate{platform, *folders, std::cout, std::cerr,
                                 show_progress ? &progress : nullptr};
  quorvik::UseBinaryStandardOutput();
  const int status = quorvik::RunEstate(EstateOptionsOf(line, host), estate);
  std::cout.flush();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app;
  app.name("quorvik-report");
  CommandLine line;
  Describe(app, line);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    std::cerr << "quorvik-report: " << error.what() << '\n'
              << "usage: quorvik-report [OPTIONS] PATH... (see --help)\n";
    return quorvik::kExitUsage;
  }
  if (line.open && line.output == "-") {
    std::cerr << "quorvik-report: --open needs a file to open, not standard output\n"
              << "usage: quorvik-report [OPTIONS] PATH... (see --help)\n";
    return quorvik::kExitUsage;
  }
  return Run(line);
}
