#include "tools/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <span>
#include <string_view>

#include "estate/commands/estate_options.h"
#include "estate/commands/output_formats.h"
#include "estate/diff/report.h"
#include "run/file_kinds.h"

#ifndef QUORVIK_VERSION
#define QUORVIK_VERSION "unknown"
#endif

namespace quorvik {
namespace {

constexpr std::string_view kUsage =
    "usage: quorvik-report [OPTIONS] PATH...\n"
    "       quorvik-report diff [OPTIONS] OLD NEW\n"
    "(see --help, diff --help)\n";

constexpr std::string_view kDescription =
    "Counts the lines of code of Visual Basic and Visual C++ projects and writes the report\n"
    "that the Start button of the Quorvik window writes, or the counts as data.\n\n"
    "Each PATH is a file or a folder (a symbolic link named here is followed). A folder is\n"
    "walked for the project files below, without following the links found in it, in the\n"
    "order of their paths compared folder by folder, each name case-blind; a project that a\n"
    "group, workspace or solution of the run lists is reported inside it only, and every\n"
    "file once. A file is taken as given, in the mode its kind implies; a .mak is Visual\n"
    "Basic when its lines name Visual Basic modules and NMAKE otherwise. The counting rules\n"
    "are in docs/counting.md.\n\n"
    "quorvik-report diff OLD NEW compares two counts of an estate: see diff --help.\n";

constexpr std::string_view kExitStatus =
    "Every message is written to standard error as one line TITLE | TEXT and answered OK;\n"
    "a control character in it is written as \\t, \\r, \\n or \\xHH.\n\n"
    "Exit status:\n"
    "  0  everything named was counted (without --strict, listed files may be missing)\n"
    "  1  --strict only: a listed module or project was missing or unresolved, or no\n"
    "     project file was found at all\n"
    "  2  a usage error, a PATH that does not exist or cannot be counted in its mode, a\n"
    "     configuration no project has, or an output file that the run reads; nothing\n"
    "     was written\n"
    "  3  something could not be read (a file, a folder, a name no Windows path can hold)\n"
    "     or the output could not be written, whether or not --strict is given\n";

constexpr std::string_view kDiffDescription =
    "Compares two inventories of an estate and writes what changed: the modules added,\n"
    "removed, modified, renamed (the same bytes at a new path) or moved to another project,\n"
    "those that went missing or became orphans, and each project's, group's and the\n"
    "estate's counts, old, new and the difference.\n\n"
    "OLD and NEW are each a saved inventory (a .json file that --format json wrote) or a\n"
    "file or folder counted now with the options given, as a count counts it. Modules and\n"
    "projects pair by their path below the root of their input (the folder named, or the\n"
    "folder of the file named), case-blind, with \\ and / alike, so that two checkouts in\n"
    "different places pair. A module that several projects list is one module in each.\n"
    "Inventories counted with different options are not compared.\n";

constexpr std::string_view kDiffExitStatus =
    "Exit status:\n"
    "  0  the diff was written, whatever changed\n"
    "  1  --strict only: NEW has a module, project or group missing, unresolved or failed\n"
    "     that OLD had not\n"
    "  2  a usage error, an OLD or NEW that does not exist, a .json that is no inventory\n"
    "     this version reads, or two inventories counted with different options; nothing\n"
    "     was written\n"
    "  3  what was counted now could not be read whole, or the diff could not be written\n";

// The file kinds, from the table of file kinds: what each extension is,
// in which mode, and whether it is counted only when a project lists it.
std::string FileKindsText() {
  std::string text = "File kinds (vb: Visual Basic, c: C and C++):\n";
  for (const FileKindRow& row : FileKindRows()) {
    std::string line = "  ." + std::string(row.extension);
    line.resize(11, ' ');
    line += std::string(ModeName(row.mode));
    line.resize(15, ' ');
    line += row.description;
    if (row.role == FileRole::kList) line += ", a list of projects";
    if (row.selectable == Selectable::kListed) line += " (when a project lists it)";
    text += line + "\n";
  }
  return text;
}

// A table of formats, a count's or the diff's: each name and what it is.
template <typename Format>
std::string FormatTable(std::span<const Format> formats) {
  std::string text = "Formats:\n";
  for (const Format& format : formats) {
    std::string line = "  " + std::string(format.name);
    line.resize(8, ' ');
    text += line + std::string(format.description) + "\n";
  }
  return text;
}

// The output formats, from the table of output formats.
std::string FormatsText() {
  return FormatTable(OutputFormats()) +
         "  csv, tsv and json carry one entry per module (status counted, missing, failed,\n"
         "  unresolved or orphan; a listed project not counted is skipped) with plain\n"
         "  integers, in UTF-8 with LF line ends.\n";
}

// The diff's formats and the exact columns of its rows.
std::string DiffFormatsText() {
  std::string text = FormatTable(DiffFormats());
  text += "  csv and tsv have one row per module that either side has, with the columns\n";
  std::string line = "   ";
  const std::string header = DiffCsvHeader();
  std::size_t at = 0;
  while (at < header.size()) {
    std::size_t end = header.find(',', at);
    end = end == std::string::npos ? header.size() : end + 1;
    const std::string column = header.substr(at, end - at);
    if (line.size() + column.size() > 88) {
      text += line + "\n";
      line = "   ";
    }
    line += column;
    at = end;
  }
  return text + line + "\n";
}

std::string FormatNames() {
  std::vector<std::string> names;
  for (const OutputFormat& format : OutputFormats()) {
    names.emplace_back(format.name);
  }
  return CLI::detail::join(names, ", ");
}

// The help of a command with one subcommand: the usage names both forms,
// and the subcommand is listed by one line, its own help saying the rest.
class HelpFormatter final : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    if (app->get_parent() != nullptr) return CLI::Formatter::make_usage(app, std::move(name));
    return "Usage: quorvik-report [OPTIONS] PATH...\n"
           "       quorvik-report diff [OPTIONS] OLD NEW\n";
  }
  std::string make_subcommand(const CLI::App* sub) const override {
    std::string line = "  " + sub->get_name();
    line.resize(26, ' ');
    return line + "Compare two counts of an estate: see diff --help\n";
  }
};

const CLI::Validator kDrive(
    [](std::string& text) -> std::string {
      const bool letter = !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') ||
                                            (text[0] >= 'a' && text[0] <= 'z'));
      if (text.size() >= 3 && letter && text[1] == '=') return {};
      return "a drive is one letter A-Z and a folder, as in C=/some/folder: " + text;
    },
    "", "drive");

// The options of a count, which a diff counts its sides with too.
void AddCountOptions(CLI::App& app, CommandLine& line) {
  app.add_option("--mode", line.mode,
                 "vb or c: walk for that mode's files; count named files in it")
      ->check(CLI::IsMember({"vb", "c"}))
      ->type_name("MODE");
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
  app.add_option("--exclude", line.excludes,
                 "Pass over walked files and folders whose path below the folder, or whose name, "
                 "matches GLOB (* ? **); repeatable")
      ->allow_extra_args(false)
      ->type_name("GLOB");
  app.add_flag("--orphans", line.orphans,
               "Count and list the files below a folder that no project lists");
  app.add_flag("-q,--quiet", line.quiet,
               "Leave standard error to what is missing, unresolved or failed, and why");
  app.add_option("-j,--jobs", line.jobs,
                 "Count on N threads (default: every processor this process may use, up to 8; "
                 "1 counts on one)")
      ->check(CLI::Range(1, 1024))
      ->type_name("N");
  app.add_option("--drive", line.drives, "(native builds) Let drive L: name the folder DIR")
      ->allow_extra_args(false)
      ->check(kDrive)
      ->type_name("L=DIR");
}

void Describe(CLI::App& app, CommandLine& line) {
  app.description(std::string(kDescription));
  app.footer(FileKindsText() + "\n" + FormatsText() + "\n" + std::string(kExitStatus));
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->column_width(26);
  app.formatter(formatter);
  app.set_help_flag("-h,--help", "Show this text and exit");
  app.set_version_flag("--version", "quorvik-report " QUORVIK_VERSION, "Show the version and exit");
  app.add_option("PATH", line.paths, "Files and folders to count")->type_name("");
  std::vector<std::string> formats;
  for (const OutputFormat& format : OutputFormats()) {
    formats.emplace_back(format.name);
  }
  app.add_option("--format", line.format, "One of " + FormatNames() + "; text by default")
      ->check(CLI::IsMember(formats))
      ->type_name("FORMAT");
  AddCountOptions(app, line);
  app.add_flag("--strict", line.strict,
               "Exit 1 when a module or project was missing, or when nothing was found");
  app.add_option("--date", line.date, "Write TEXT as the reports' date line")->type_name("TEXT");
}

void DescribeDiff(CLI::App& diff, CommandLine& line) {
  diff.description(std::string(kDiffDescription));
  diff.footer(DiffFormatsText() + "\n" + std::string(kDiffExitStatus));
  diff.set_help_flag("-h,--help", "Show this text and exit");
  diff.add_option("OLD", line.old_path, "A saved JSON inventory, or a file or folder to count")
      ->required()
      ->type_name("");
  diff.add_option("NEW", line.new_path, "The same, counted or saved later")
      ->required()
      ->type_name("");
  std::vector<std::string> formats;
  for (const DiffFormat& format : DiffFormats()) {
    formats.emplace_back(format.name);
  }
  diff.add_option("--format", line.format,
                  "One of " + CLI::detail::join(formats, ", ") + "; text by default")
      ->check(CLI::IsMember(formats))
      ->type_name("FORMAT");
  AddCountOptions(diff, line);
  diff.add_flag("--strict", line.strict,
                "Exit 1 when NEW has a module, project or group missing or failed that OLD had "
                "not");
}

// The distance of two texts in insertions, deletions and replacements.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

// The first argument that names no option, as written up to its "=".
std::string UnknownOption(int argc, const char* const* argv,
                          const std::vector<std::string>& known) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") break;
    if (!argument.starts_with("--")) continue;
    const std::string name(argument.substr(0, argument.find('=')));
    if (std::find(known.begin(), known.end(), name) == known.end()) return name;
  }
  return {};
}

}  // namespace

std::string NearestOption(const std::string& given, const std::vector<std::string>& known) {
  std::string nearest;
  std::size_t best = std::max<std::size_t>(2, given.size() / 3) + 1;
  for (const std::string& name : known) {
    const std::size_t distance = EditDistance(given, name);
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line) {
  CLI::App app;
  app.name("quorvik-report");
  // A repeated option takes its last value, as a shell alias expects.
  app.option_defaults()->take_last();
  Describe(app, line);
  CLI::App* diff = app.add_subcommand("diff");
  diff->option_defaults()->take_last();
  DescribeDiff(*diff, line);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    std::cerr << "quorvik-report: " << error.what() << '\n';
    const std::vector<std::string> known = OptionNames(diff->parsed() ? *diff : app);
    const std::string unknown = UnknownOption(argc, argv, known);
    const std::string nearest = unknown.empty() ? "" : NearestOption(unknown, known);
    if (!nearest.empty()) std::cerr << "quorvik-report: did you mean " << nearest << "?\n";
    std::cerr << kUsage;
    return kExitUsage;
  }
  line.diff = diff->parsed();
  if (!line.diff && line.paths.empty()) {
    std::cerr << "quorvik-report: PATH is required\n" << kUsage;
    return kExitUsage;
  }
  if (line.diff) line.paths = {line.old_path, line.new_path};
  if (line.open && line.output == "-") {
    std::cerr << "quorvik-report: --open needs a file to open, not standard output\n" << kUsage;
    return kExitUsage;
  }
  for (const std::string& path : line.paths) {
    if (path.find_first_not_of(" \t") == std::string::npos) {
      std::cerr << "quorvik-report: an empty PATH names nothing\n" << kUsage;
      return kExitUsage;
    }
  }
  return std::nullopt;
}

}  // namespace quorvik
