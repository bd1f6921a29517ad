// Counts the lines of one Visual Basic module (.frm .bas .cls .ctl .dsr).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/engine.h"
#include "support/line_reader.h"

namespace quorvik {

// What the header scan measured.
struct HeaderScan {
  std::int64_t lines = 0;        // header lines, counted as auto-generated
  std::int64_t blank_lines = 0;  // blank lines inside the header
  bool abort = false;            // Cancel on the "Out of date" question
  bool line_counted = false;     // the line left in text was counted
};

// Measures the block the development environment writes ahead of a
// module's code. On entry text holds the first line, cleaned, and the
// reader stands after it; on return text holds the last line read.
HeaderScan CountHeaderLines(Engine& engine, LineReader& reader, std::string& text);

// Counts the module, adds its total to grand_total and appends its block.
void CountVBModule(Engine& engine, const std::string& module_file, const std::string& report_file);

}  // namespace quorvik
