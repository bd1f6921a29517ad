/*
 * Turns the arguments into a filled CommandLine or an exit status. ParseCommandLine lets CLI11
 * parse into the fields that DefineCommandLine bound, then checks the rules that span several
 * options. After a parse error it looks for the first unknown long option and suggests the nearest
 * known one. Usage errors go to standard error, followed by the short usage.
 */
#include "tools/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <string_view>

#include "estate/commands/estate_options.h"
#include "support/text.h"
#include "tools/command_options.h"

namespace quorvik {
namespace {

constexpr std::string_view kUsage =
    "usage: quorvik-report [OPTIONS] PATH...\n"
    "       quorvik-report diff [OPTIONS] OLD NEW\n"
    "(see --help, diff --help)\n";

// Long names only, which CLI11 keeps without their dashes; short ones such as -q are left out.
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
    // Without "=" find gives npos and the whole argument is kept; "--fromat=csv" gives "--fromat".
    const std::string name(argument.substr(0, argument.find('=')));
    if (std::find(known.begin(), known.end(), name) == known.end()) return name;
  }
  return {};
}

}  // namespace

std::string NearestOption(const std::string& given, const std::vector<std::string>& known) {
  std::string nearest;
  // One more than the largest distance accepted: "--fromat" has 8 characters, so max(2, 2) + 1 = 3
  // and up to 2 edits pass. Of equally near names the first wins.
  std::size_t best = std::max<std::size_t>(2, given.size() / 3) + 1;
  for (const std::string& name : known) {
    const std::size_t distance = EditDistance(given, name, LetterCase::kMatters);
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line) {
  CLI::App app;
  CLI::App& diff = DefineCommandLine(app, line);
  try {
    // Help and version are ParseErrors too in CLI11, so their handlers must stand before the
    // general one.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    std::cerr << "quorvik-report: " << error.what() << '\n';
    // Once the parse has reached diff, only diff's own options are suggested.
    const std::vector<std::string> known = OptionNames(diff.parsed() ? diff : app);
    const std::string unknown = UnknownOption(argc, argv, known);
    const std::string nearest = unknown.empty() ? "" : NearestOption(unknown, known);
    if (!nearest.empty()) std::cerr << "quorvik-report: did you mean " << nearest << "?\n";
    std::cerr << kUsage;
    return kExitUsage;
  }
  line.diff = diff.parsed();
  // CLI11's count throws for a name that is not defined, so each name here must exist in both
  // commands; AddCountOptions sees to that.
  for (const char* name : {"--mode", "--configuration", "--auto", "--blank", "--comments",
                           "--exclude", "--orphans", "--drive"}) {
    if ((line.diff ? diff : app).count(name) > 0) line.counting_options.emplace_back(name);
  }
  // Checked here because PATH is not marked as required: a diff has none.
  if (!line.diff && line.paths.empty()) {
    std::cerr << "quorvik-report: PATH is required\n" << kUsage;
    return kExitUsage;
  }
  // Done before the loop below, so that OLD and NEW are checked for blanks as well.
  if (line.diff) line.paths = {line.old_path, line.new_path};
  if (!line.table.empty() && line.format != "csv" && line.format != "tsv") {
    std::cerr << "quorvik-report: --table chooses the rows of csv and tsv, not of " << line.format
              << "\n"
              << kUsage;
    return kExitUsage;
  }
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
