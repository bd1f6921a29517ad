/*
 * Copies what CLI11 holds on each named option of a command into plain OptionFacts, which are then
 * looked up by long name.
 */
#include "tools/option_facts.h"

#include "tools/command_options.h"

namespace quorvik {
namespace {

// CLI11 writes a value's name, then what its checks take after colons
// ("N:INT in [1 - 1024]"); the name alone is what a reader types.
std::string ValueName(const CLI::Option& option) {
  if (option.get_items_expected_max() == 0) return {};
  const std::string type = option.get_type_name();
  // Without a colon find gives npos, and substr keeps the whole name.
  return type.substr(0, type.find(':'));
}

OptionFacts FactsOf(CLI::Option& option, const CLI::Option* help) {
  OptionFacts facts;
  for (const std::string& name : option.get_snames()) facts.names.push_back("-" + name);
  for (const std::string& name : option.get_lnames()) facts.names.push_back("--" + name);
  facts.help = option.get_description();
  facts.value = ValueName(option);
  facts.choices = OptionChoices(option);
  for (const CLI::Option* other : option.get_excludes()) {
    // The other option must have a long name, as front() of an empty list is undefined.
    facts.excludes.push_back("--" + other->get_lnames().front());
  }
  facts.shows_help = &option == help;
  return facts;
}

}  // namespace

std::vector<OptionFacts> OptionsOf(CLI::App& app) {
  std::vector<OptionFacts> options;
  for (CLI::Option* option : app.get_options()) {
    if (option->nonpositional()) options.push_back(FactsOf(*option, app.get_help_ptr()));
  }
  return options;
}

// FactsOf puts short names first, so "-o", "--output" gives "--output"; names must not be empty.
const std::string& LongName(const OptionFacts& option) { return option.names.back(); }

// The result points into options, so it lasts only while that vector lives unchanged.
const OptionFacts* FindOption(const std::vector<OptionFacts>& options, const std::string& name) {
  for (const OptionFacts& option : options) {
    if (LongName(option) == name) return &option;
  }
  return nullptr;
}

}  // namespace quorvik
