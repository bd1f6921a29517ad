// The runner's options, defined once: the parse reads the command line
// with them, the help prints them beside the tables of file kinds and
// formats, and the man page and the bash completion are made from them
// when the runner is built (tools/make_docs.cpp).
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "run/file_kinds.h"
#include "tools/command_line.h"

namespace quorvik {

// Defines the command on app (the options of a count, the help, the
// version) and its subcommand diff, which it answers; a parse leaves what
// it found in line, which must outlive app.
CLI::App& DefineCommandLine(CLI::App& app, CommandLine& line);

// The values an option takes when it takes one of a few (a format, a
// mode, a path style); empty for any other option.
std::vector<std::string> OptionChoices(CLI::Option& option);

// What a file of the kind is, as the help says after its extension and
// mode: "Visual Basic project group, a list of projects".
std::string FileKindDescription(const FileKindRow& row);

}  // namespace quorvik
