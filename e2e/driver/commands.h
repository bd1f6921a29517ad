// The driver's commands: one function per command, found by name.
#pragma once

#include <string>
#include <vector>

#include "input.h"
#include "protocol.h"

namespace driver {

using Args = std::vector<std::string>;

// What the driver remembers from one command to the next.
struct Session {
  Pointer pointer;
};

struct Command {
  const char* name;
  int arg_count;
  const char* usage;
  Reply (*run)(const Args& args, Session& session);
};

// The command tables of each group, ended by an entry with a null name.
extern const Command kWindowCommands[];
extern const Command kInputCommands[];
extern const Command kDialogCommands[];

// Runs one request: its first word names the command, the rest are its
// arguments.
Reply Dispatch(const Args& request, Session& session);

std::string UsageText();

}  // namespace driver
