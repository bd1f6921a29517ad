// Counts the lines of one Visual Basic module (.frm .bas .cls .ctl .dsr).
#pragma once

#include <cstdint>
#include <string>

#include "count/count_control.h"
#include "count/module_uses.h"
#include "count/module_tally.h"
#include "support/line_reader.h"

namespace quorvik {

// What the header scan measured.
struct HeaderScan {
  std::int64_t lines = 0;        // header lines, counted as auto-generated
  std::int64_t blank_lines = 0;  // blank lines inside the header
  bool line_counted = false;     // the line left was counted: the file has ended
};

// Measures the block the development environment writes ahead of a
// module's code (version line, designer block, attribute lines). On entry
// line holds the first line and the reader stands after it; on return line
// holds the last line read. With uses, the controls and components of the
// designer block are noted there.
HeaderScan CountHeaderLines(CountControl& control, LineReader& reader, CleanedLine& line,
                            ModuleUses* uses = nullptr);

// Reads the module to its end, or until a stop, sorting every line into
// the tally; trailers and continuation lines count nowhere. The tally's
// uses get the designer block's controls and components and the functions
// the module declares.
void TallyVBModule(CountControl& control, LineReader& reader, ModuleTally& tally);

// The module total: the included kinds of line, then the code lines.
// Property headings are shown in the block but are part of no total.
std::int64_t VBModuleTotal(const ModuleTally& tally, Inclusion inclusion);

}  // namespace quorvik
