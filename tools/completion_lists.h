// The lists of the runner's bash completion, made from the program's own
// tables and options: the flags of a count and of a diff, the values of
// the options that take one of a few, which options take a file or a text
// of the user's, and the extensions of the files the runner counts.
#pragma once

#include <string>
#include <vector>

#include "tools/option_facts.h"

namespace quorvik {

// Every name of every option, for compgen -W: "--mode --format ... -h --help".
std::string CompletionFlags(const std::vector<OptionFacts>& options);

// An arm of a case over the word before for each option that takes one of
// a few values, setting words to them: "--mode) words="vb c" ;;".
std::string CompletionChoices(const std::vector<OptionFacts>& options);

// A case pattern of the options, of a count or a diff, whose value is a
// file: "-o | --output".
std::string CompletionFileOptions(const std::vector<OptionFacts>& count,
                                  const std::vector<OptionFacts>& diff);

// A case pattern of the options whose value is the user's own, neither a
// file nor one of a few: nothing to offer.
std::string CompletionFreeOptions(const std::vector<OptionFacts>& count,
                                  const std::vector<OptionFacts>& diff);

// A case pattern of the files a count takes, by extension, for a lower-case
// name: "*.vbg | *.vbp | ...". A kind counted only when a project lists it
// is not offered.
std::string CompletionExtensions();

}  // namespace quorvik
