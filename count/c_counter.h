// Counts the lines of one C or C++ source or header file.
#pragma once

#include <string>
#include <string_view>

#include "run/engine.h"
#include "support/clean_line.h"

namespace quorvik {

enum class CLineKind { kCode, kComment, kBlank, kNotCounted };

// Classifies one cleaned line; blnInComment carries an open block comment.
CLineKind ClassifyCLine(std::string_view strLine, bool& blnInComment);
// The same for a line as the reader cleans it; scratch holds a copy of
// the text when one is needed.
CLineKind ClassifyCLine(const CleanedLine& line, bool& blnInComment, std::string& scratch);

// Counts the file, adds its total to lngGrandTotal and appends its block,
// also after a stop (with the counts of the lines read).
void CountCModule(Engine& engine, const std::string& strModuleFile,
                  const std::string& strReportFile);

}  // namespace quorvik
