/*
 * Defines the options of the count and of its diff subcommand in CLI11, each bound to a field of
 * one CommandLine, and composes their help. Names, choices and help tables are drawn from the
 * tables of file kinds, formats and data tables, so a new row there shows up in the accepted
 * values and in the help alike. DefineCommandLine sets up both commands without parsing; the
 * CommandLine must outlive the parse, which writes into it. OptionChoices goes the other way and
 * reads the accepted values back from a finished option.
 */
#include "tools/command_options.h"

#include <memory>
#include <span>
#include <string_view>

#include "estate/commands/output_formats.h"
#include "estate/data/data_tables.h"
#include "estate/diff/report.h"
#include "estate/diff/report_tables.h"

#ifndef QUORVIK_VERSION
// Has to be a string literal, also when the build defines it: the version flag joins it to
// "quorvik-report " by placing the two side by side.
#define QUORVIK_VERSION "unknown"
#endif

namespace quorvik {
namespace {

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

// Closes the footer of the count's help. The text is fixed and not derived from the exit codes, so
// a changed status has to be changed here too, and in kDiffExitStatus where it applies to a diff.
constexpr std::string_view kExitStatus =
    "What went wrong is told on standard error once the run is done, one line a file and\n"
    "reason, the path as the data shows it: quorvik-report: PATH: REASON (listed by PROJECT\n"
    "and N more). The data gives the same reason. -q keeps what could not be read and, with\n"
    "--strict, what is missing, and counts the rest in one line. A control character is\n"
    "written as \\t, \\r, \\n or \\xHH.\n\n"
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
    "Compares two inventories of an estate and writes what changed, the lines each file\n"
    "once first, then as listed. By file: the distinct files below the two roots, whatever\n"
    "projects list them, each same, modified, added, removed or renamed (the same bytes at\n"
    "a new path, or lines at least 50% alike: the similarity is in the data). By project:\n"
    "the modules added, removed, modified, renamed or moved to another project, those that\n"
    "went missing or became orphans, and each project's, group's and the estate's counts,\n"
    "old, new and the difference.\n\n"
    "OLD and NEW are each a saved inventory (a .json file that --format json wrote) or a\n"
    "file or folder counted now with the options given, as a count counts it. Modules and\n"
    "projects pair by their path below the root of their input (the folder named, or the\n"
    "folder of the file named), case-blind, with \\ and / alike, so that two checkouts in\n"
    "different places pair. A module that several projects list is one module in each.\n"
    "Inventories counted with different options are not compared, and the options of\n"
    "counting (--mode, --blank, ...) are refused when both sides are saved. Files are\n"
    "alike by the sketch of their lines that an inventory records; a saved inventory of an\n"
    "earlier version has none, and only its files of the same bytes pair as renamed.\n";

constexpr std::string_view kDiffExitStatus =
    "Exit status:\n"
    "  0  the diff was written, whatever changed\n"
    "  1  --strict only: NEW has a file, project or group missing, unresolved or failed\n"
    "     that OLD had not (a file by its path: missing under any project of OLD is not\n"
    "     new); each is told on standard error once the diff is written\n"
    "  2  a usage error, an OLD or NEW that does not exist, a .json that is no inventory\n"
    "     this version reads, or two inventories counted with different options; nothing\n"
    "     was written\n"
    "  3  what was counted now could not be read whole, or the diff could not be written\n";

// The name of the validator that holds an option's choices.
constexpr std::string_view kChoices = "choices";

// Lets the option take one of values only. The values stay with the
// option's validator, where OptionChoices finds them for the man page and
// the completion.
CLI::Option* OneOf(CLI::Option* option, const std::vector<std::string>& values) {
  // IsMember is given no filter, so the comparison is exact: "--mode VB" is refused. The name
  // makes this validator retrievable among others that an option may have.
  return option->check(CLI::IsMember(values).name(std::string(kChoices)));
}

// The file kinds, from the table of file kinds: what each extension is,
// in which mode, and whether it is counted only when a project lists it.
std::string FileKindsText() {
  std::string text = "File kinds (vb: Visual Basic, c: C and C++):\n";
  for (const FileKindRow& row : FileKindRows()) {
    // Padding with resize sets the columns: the extension field ends at column 11, the mode field
    // at column 15. For "frm" the line is "  .frm", 6 characters, and gets 5 spaces. resize also
    // cuts, so an extension of more than 8 characters would lose its end.
    std::string line = "  ." + std::string(row.extension);
    line.resize(11, ' ');
    line += std::string(ModeName(row.mode));
    line.resize(15, ' ');
    line += FileKindDescription(row);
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
    // Two spaces and the name share 8 columns, so a name may have up to 5 characters before the
    // gap to its description closes, and up to 6 before it is cut.
    line.resize(8, ' ');
    text += line + std::string(format.description) + "\n";
  }
  return text;
}

// A header row broken into lines of the help's width, each indented.
std::string WrappedHeader(const std::string& header, const std::string& indent) {
  std::string text;
  std::string line = indent;
  std::size_t at = 0;
  while (at < header.size()) {
    // Each column name keeps the comma after it, so a line breaks only behind a comma and never
    // inside a name.
    std::size_t end = header.find(',', at);
    end = end == std::string::npos ? header.size() : end + 1;
    const std::string column = header.substr(at, end - at);
    // The second condition holds only if the line already has a column; without it a name too long
    // for the width would leave a line of bare indent before it. With an indent of 4, a first
    // column of 80 characters makes 84 and stays; one of 10 more would make 94, above 88, and
    // starts a new line.
    if (line.size() + column.size() > 88 && line.size() > indent.size()) {
      text += line + "\n";
      line = indent;
    }
    line += column;
    at = end;
  }
  return text + line + "\n";
}

// The tables --table chooses, each with what its rows are and its header.
template <typename Table>
std::string TablesText(std::span<const Table> tables) {
  // Serves the count's tables and the diff's alike: a row type needs a name, a description and
  // columns().
  std::string text = "Tables of csv and tsv (--table; modules by default), each with its header:\n";
  for (const Table& table : tables) {
    std::string line = "  " + std::string(table.name);
    // Leaves 13 characters for a table's name, the gap included; a longer one is cut.
    line.resize(15, ' ');
    text += line + std::string(table.description) + "\n";
    std::string header;
    for (const std::string& column : table.columns())
      header += (header.empty() ? "" : ",") + column;
    text += WrappedHeader(header, "    ");
  }
  return text;
}

// The output formats, from the table of output formats, and the tables.
std::string FormatsText() {
  // Only the sentence in the middle is fixed text; the formats before it and the tables after it
  // follow their tables.
  return FormatTable(OutputFormats()) +
         "  csv, tsv and json carry one entry per module (status counted, missing, failed,\n"
         "  unresolved or orphan; a listed project not counted is skipped) with plain\n"
         "  integers, in UTF-8 with LF line ends.\n\n" +
         TablesText(DataTables());
}

// The diff's formats and the exact columns of its rows.
std::string DiffFormatsText() {
  return FormatTable(DiffFormats()) +
         "  csv and tsv have one row per module that either side has (the modules table).\n\n" +
         TablesText(DiffTables());
}

// The names of the tables, for --table.
template <typename Table>
std::vector<std::string> TableNames(std::span<const Table> tables) {
  // Owned strings, since the choices are handed to OneOf as a vector of std::string.
  std::vector<std::string> names;
  for (const Table& table : tables) names.emplace_back(table.name);
  return names;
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
  // A command without a parent is the top one. Only its usage is replaced; diff gets the one CLI11
  // builds from its options and positionals.
  std::string make_usage(const CLI::App* app, std::string name) const override {
    if (app->get_parent() != nullptr) return CLI::Formatter::make_usage(app, std::move(name));
    return "Usage: quorvik-report [OPTIONS] PATH...\n"
           "       quorvik-report diff [OPTIONS] OLD NEW\n";
  }
  // The description is fixed and fits diff alone: a second subcommand would be listed with the
  // same words.
  std::string make_subcommand(const CLI::App* sub) const override {
    std::string line = "  " + sub->get_name();
    // 26 is also the column width that Describe sets, so the description lines up with those of
    // the options.
    line.resize(26, ' ');
    return line + "Compare two counts of an estate: see diff --help\n";
  }
};

// A CLI11 validator answers the empty text to accept a value and otherwise the message to show.
const CLI::Validator kDrive(
    [](std::string& text) -> std::string {
      // Plain ranges rather than isalpha, so neither the locale nor a byte above 127 can make
      // another letter pass.
      const bool letter = !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') ||
                                            (text[0] >= 'a' && text[0] <= 'z'));
      // At least one character must follow the "=": "C=/" passes, "C=" does not, and neither does
      // "CD=/x", whose second character is no "=". Whether the folder exists is not looked at
      // here.
      if (text.size() >= 3 && letter && text[1] == '=') return {};
      return "a drive is one letter A-Z and a folder, as in C=/some/folder: " + text;
    },
    "", "drive");

// The options of a count, which a diff counts its sides with too.
void AddCountOptions(CLI::App& app, CommandLine& line) {
  // Called once for each command, and both sets write to the same fields of line, so later code
  // need not ask which command an option was given to. The order of the calls is the order in the
  // help, which the list of counting options in ParseCommandLine follows.
  OneOf(app.add_option("--mode", line.mode,
                       "vb or c: walk for that mode's files; count named files in it"),
        {"vb", "c"})
      ->type_name("MODE");
  app.add_option("--configuration", line.configuration,
                 "Count what that configuration of the Visual Studio projects builds")
      ->type_name("NAME|PLATFORM");
  // Kept so that --temp below can name it as its opposite.
  CLI::Option* output =
      app.add_option("-o,--output", line.output, "Write to FILE (- is standard output)")
          ->type_name("FILE");
  // CLI11 applies an exclusion both ways: --temp together with -o is a parse error in whichever
  // order they come.
  app.add_flag("--temp", line.temp, "Write a new file in the temporary folder, print its path")
      ->excludes(output);
  // Standard output cannot be opened, but that depends on the value of --output, so
  // ParseCommandLine refuses the pair after the parse.
  app.add_flag("--open", line.open, "Open the written file (a temporary one without --output)");
  app.add_flag("--auto", line.auto_generated, "Include auto-generated lines in the totals");
  app.add_flag("--blank", line.blank, "Include blank lines in the totals");
  app.add_flag("--comments", line.comments, "Include comment lines in the totals");
  OneOf(app.add_option("--paths", line.path_style,
                       "native or windows: paths in csv, tsv, json (native on Linux)"),
        {"native", "windows"})
      ->type_name("STYLE");
  // An option bound to a vector would otherwise go on taking the arguments after it: in "--exclude
  // *.bak src" the PATH src would become a second GLOB. With extra arguments off, each --exclude
  // takes one value, and repeating it adds another.
  app.add_option("--exclude", line.excludes,
                 "Pass over walked files and folders whose path below the folder, or whose name, "
                 "matches GLOB (* ? **); repeatable")
      ->allow_extra_args(false)
      ->type_name("GLOB");
  app.add_flag("--orphans", line.orphans,
               "Count and list the files below a folder that no project lists");
  app.add_flag("-q,--quiet", line.quiet,
               "Leave standard error to what could not be read (and, with --strict, what is "
               "missing), and one line counting the rest");
  // The range starts at 1, so 0 in line.jobs can only be the default, which stands for the number
  // of processors.
  app.add_option("-j,--jobs", line.jobs,
                 "Count on N threads (default: every processor this process may use, up to 8; "
                 "1 counts on one)")
      ->check(CLI::Range(1, 1024))
      ->type_name("N");
  // One value for each --drive, as with --exclude, so that a PATH after it is not checked as a
  // drive.
  app.add_option("--drive", line.drives, "(native builds) Let drive L: name the folder DIR")
      ->allow_extra_args(false)
      ->check(kDrive)
      ->type_name("L=DIR");
}

void Describe(CLI::App& app, CommandLine& line) {
  app.description(std::string(kDescription));
  // Composed anew whenever the command line is defined, not only when help is asked for.
  app.footer(FileKindsText() + "\n" + FormatsText() + "\n" + std::string(kExitStatus));
  auto formatter = std::make_shared<HelpFormatter>();
  // Where the descriptions start; the width in make_subcommand has to match it.
  formatter->column_width(26);
  app.formatter(formatter);
  app.set_help_flag("-h,--help", "Show this text and exit");
  // Giving the flag ends the parse with CallForVersion, which ParseCommandLine turns into the exit
  // status.
  app.set_version_flag("--version", "quorvik-report " QUORVIK_VERSION, "Show the version and exit");
  // Not marked as required, since "quorvik-report diff OLD NEW" has no PATH of its own;
  // ParseCommandLine asks for one after the parse. The empty type name keeps a type from being
  // printed beside PATH in the help.
  app.add_option("PATH", line.paths, "Files and folders to count")->type_name("");
  std::vector<std::string> formats;
  for (const OutputFormat& format : OutputFormats()) {
    formats.emplace_back(format.name);
  }
  // Without --format the field keeps the "text" it was initialised with.
  OneOf(app.add_option("--format", line.format, "One of " + FormatNames() + "; text by default"),
        formats)
      ->type_name("FORMAT");
  // The choices are the count's tables; diff has an option of the same name with the tables of
  // DiffTables. Whether the format goes with a table at all is checked after the parse.
  OneOf(app.add_option("--table", line.table,
                       "csv and tsv: the rows of one of " +
                           CLI::detail::join(TableNames(DataTables()), ", ") +
                           "; modules by default"),
        TableNames(DataTables()))
      ->type_name("NAME");
  AddCountOptions(app, line);
  // Defined for each command by itself because it means something else in each: here a missing
  // file or an empty result, in a diff only what is newly missing in NEW. Both set line.strict.
  app.add_flag("--strict", line.strict,
               "Exit 1 when a module or project was missing, or when nothing was found");
  app.add_option("--date", line.date, "Write TEXT as the reports' date line")->type_name("TEXT");
}

void DescribeDiff(CLI::App& diff, CommandLine& line) {
  diff.description(std::string(kDiffDescription));
  diff.footer(DiffFormatsText() + "\n" + std::string(kDiffExitStatus));
  diff.set_help_flag("-h,--help", "Show this text and exit");
  // Required can be left to CLI11 here: it checks a subcommand's positionals only when that
  // subcommand was given, so a plain count is not asked for OLD and NEW.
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
  // Shares line.format with the count but accepts the formats of DiffFormats, so a name valid for
  // one command may be refused by the other.
  OneOf(diff.add_option("--format", line.format,
                        "One of " + CLI::detail::join(formats, ", ") + "; text by default"),
        formats)
      ->type_name("FORMAT");
  OneOf(diff.add_option("--table", line.table,
                        "csv and tsv: the rows of one of " +
                            CLI::detail::join(TableNames(DiffTables()), ", ") +
                            "; modules by default"),
        TableNames(DiffTables()))
      ->type_name("NAME");
  AddCountOptions(diff, line);
  diff.add_flag("--strict", line.strict,
                "Exit 1 when NEW has a file, project or group missing or failed that OLD had "
                "not, and say which");
}

}  // namespace

// The returned diff command belongs to app and lives as long as it does. The caller needs it to
// ask after the parse whether diff was given and to count its options.
CLI::App& DefineCommandLine(CLI::App& app, CommandLine& line) {
  app.name("quorvik-report");
  // A repeated option takes its last value, as a shell alias expects.
  app.option_defaults()->take_last();
  // Must follow the defaults above, which reach only options added later, and precede
  // add_subcommand: a CLI11 subcommand takes over its parent's formatter when it is created, and
  // that is how diff's help gets HelpFormatter.
  Describe(app, line);
  CLI::App* diff = app.add_subcommand("diff");
  diff->option_defaults()->take_last();
  DescribeDiff(*diff, line);
  return *diff;
}

std::vector<std::string> OptionChoices(CLI::Option& option) {
  std::string set;
  try {
    // Throws when the option has no validator of that name, that is, when it was not made with
    // OneOf; the answer is then an empty list.
    set = option.get_validator(std::string(kChoices))->get_description();
  } catch (const CLI::OptionNotFound&) {
    return {};
  }
  // The validator describes its values as the help shows them: {vb,c}.
  std::vector<std::string> values;
  // Skips the opening brace. For "{vb,c}" the first search from 1 stops at the comma at 3 and
  // gives "vb"; the next, from 4, stops at the brace at 5 and gives "c"; 6 is the size and ends
  // the loop. A value with a comma in it would come out as two.
  std::size_t at = 1;
  while (at < set.size()) {
    std::size_t end = set.find_first_of(",}", at);
    if (end == std::string::npos) end = set.size();
    values.push_back(set.substr(at, end - at));
    at = end + 1;
  }
  return values;
}

// The two additions are independent, so a kind can get both, the list of projects first.
std::string FileKindDescription(const FileKindRow& row) {
  std::string text(row.description);
  if (row.role == FileRole::kList) text += ", a list of projects";
  if (row.selectable == Selectable::kListed) text += " (when a project lists it)";
  return text;
}

}  // namespace quorvik
