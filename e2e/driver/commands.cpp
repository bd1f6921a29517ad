/*
 * Turns the words of one request into a call of the matching command function. Lookup walks the
 * tables in order up to their null names. Dispatch checks the argument count of the entry it
 * finds, then passes on the words after the name together with the caller's session. UsageText
 * prints the same tables, so an entry added to one is both callable and listed.
 */
#include "commands.h"

namespace driver {
namespace {

const Command* const kTables[] = {kWindowCommands, kInputCommands, kDialogCommands};

const Command* Lookup(const std::string& name) {
  for (const Command* table : kTables) {
    for (const Command* command = table; command->name != nullptr; ++command) {
      if (name == command->name) return command;
    }
  }
  return nullptr;
}

}  // namespace

Reply Dispatch(const Args& request, Session& session) {
  if (request.empty() || request[0].empty()) return Error("empty request");
  const Command* command = Lookup(request[0]);
  if (command == nullptr) return Error("unknown command: " + request[0]);
  const Args args(request.begin() + 1, request.end());
  // The match is exact, so a command can index its arguments without testing the size: "wait-text"
  // has a count of 4 and reads up to args[3].
  if (static_cast<int>(args.size()) != command->arg_count)
    return Error(std::string("usage: ") + command->name + " " + command->usage);
  return command->run(args, session);
}

std::string UsageText() {
  std::string text =
      "quorvik-driver: operates windows under test.\n"
      "  quorvik-driver COMMAND ARG...   runs one command (exit 0 ok, 1 fail, 2 error)\n"
      "  quorvik-driver                  reads tab-separated commands from standard input\n"
      "Each reply is one line: ok|fail|error, then tab-separated fields (\\\\ \\t \\r \\n "
      "escaped).\nWIN is a window handle as printed; ID a control id (0: the window itself);\n"
      "patterns: * any, ~TEXT contains TEXT, else exact.\nCommands:\n";
  for (const Command* table : kTables) {
    for (const Command* command = table; command->name != nullptr; ++command) {
      text += std::string("  ") + command->name + " " + command->usage + "\n";
    }
  }
  return text;
}

}  // namespace driver
