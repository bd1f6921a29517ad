// An option of the runner as its man page and its bash completion describe
// it, read from the one definition of the options (command_options.h).
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace quorvik {

struct OptionFacts {
  std::vector<std::string> names;     // "-o", "--output": the short ones first
  std::string help;                   // its one line of --help
  std::string value;                  // the name of its value ("FILE"); empty for a flag
  std::vector<std::string> choices;   // the values it takes, when it takes one of a few
  std::vector<std::string> excludes;  // the options it cannot be given with, by long name
  bool shows_help = false;            // -h, --help
};

// The options of a command, positionals aside, in the order of its help.
std::vector<OptionFacts> OptionsOf(CLI::App& app);

// The long name of an option ("--output"), which every option of the
// runner has: the one its man page's notes and the completion key it by.
const std::string& LongName(const OptionFacts& option);

// The option of that long name; nothing when there is none.
const OptionFacts* FindOption(const std::vector<OptionFacts>& options, const std::string& name);

}  // namespace quorvik
