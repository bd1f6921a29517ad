// Counts the lines of one C or C++ source or header file.
#pragma once

#include <string>
#include <string_view>

#include "run/engine.h"
#include "support/clean_line.h"

namespace quorvik {

enum class CLineKind { kCode, kComment, kBlank, kNotCounted };

// Classifies one cleaned line; in_comment carries an open block comment.
CLineKind ClassifyCLine(std::string_view line, bool& in_comment);
// The same for a line as the reader cleans it; scratch holds a copy of
// the text when one is needed.
CLineKind ClassifyCLine(const CleanedLine& line, bool& in_comment, std::string& scratch);

// Counts the file, adds its total to grand_total and appends its block,
// also after a stop (with the counts of the lines read).
void CountCModule(Engine& engine, const std::string& module_file, const std::string& report_file);

}  // namespace quorvik
