// The counts of one module, and which of them count toward its total.
#pragma once

#include <cstdint>
#include <string>

#include "count/module_uses.h"

namespace quorvik {

// The counters of the module being counted. The counters add to what the
// tally holds, so it is cleared before each module. The C counter fills
// total, blank, comments and misc only.
struct ModuleTally {
  std::string module_name;  // the module's path
  std::int64_t total = 0;   // the lines counted toward the module total
  std::int64_t blank = 0;
  std::int64_t comments = 0;
  std::int64_t auto_generated = 0;  // the header the development environment writes
  std::int64_t misc = 0;            // other code lines
  std::int64_t subs = 0;
  std::int64_t functions = 0;
  std::int64_t property_lets = 0;
  std::int64_t property_gets = 0;
  std::int64_t property_sets = 0;
  std::int64_t declares = 0;
  std::int64_t constants = 0;
  std::int64_t types = 0;
  // What a Visual Basic module's designer block and declarations name.
  ModuleUses uses;
};

// Which kinds of line count toward the totals: the window's three check
// boxes.
struct Inclusion {
  bool auto_generated = false;
  bool blank = false;
  bool comments = false;
  bool operator==(const Inclusion&) const = default;
};

}  // namespace quorvik
