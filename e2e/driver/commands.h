// The driver's commands: one function per command, found by name.
#pragma once

#include <string>
#include <vector>

#include "protocol.h"

namespace driver {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  int arg_count;
  const char* usage;
  Reply (*run)(const Args& args);
};

// The command tables of each group, ended by an entry with a null name.
extern const Command kWindowCommands[];
extern const Command kInputCommands[];
extern const Command kDialogCommands[];

// Runs one request: its first word names the command, the rest are its
// arguments.
Reply Dispatch(const Args& request);

std::string UsageText();

}  // namespace driver
