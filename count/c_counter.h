// Counts the lines of one C or C++ source or header file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "count/count_control.h"
#include "count/module_tally.h"
#include "support/clean_line.h"
#include "support/line_reader.h"

namespace quorvik {

enum class CLineKind { kCode, kComment, kBlank, kNotCounted };

// Classifies one cleaned line; in_comment carries an open block comment.
CLineKind ClassifyCLine(std::string_view line, bool& in_comment);
// The same for a line as the reader cleans it; scratch holds a copy of
// the text when one is needed.
CLineKind ClassifyCLine(const CleanedLine& line, bool& in_comment, std::string& scratch);

// Reads the file to its end, or until a stop, sorting every line into the
// tally's code, comment and blank counts. A block comment never carries
// over from one file to the next.
void TallyCModule(CountControl& control, LineReader& reader, ModuleTally& tally);

// The module total: code lines, and the blank and comment lines included.
std::int64_t CModuleTotal(const ModuleTally& tally, Inclusion inclusion);

}  // namespace quorvik
