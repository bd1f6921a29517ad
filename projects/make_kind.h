// Which of the two make-file kinds a .mak is: a Visual Basic make file
// lists modules, one a line; an NMAKE file carries rules, macros and
// directives.
#pragma once

#include "support/line_reader.h"

namespace quorvik {

enum class MakeKind { kVisualBasic, kNmake };

// Reads the whole file. Visual Basic only when some line names a .frm,
// .bas or .cls module and no line looks like NMAKE (a "!" directive, a
// "#" comment, a "$(" macro, a "target :" rule, or a "source" line naming
// a C or C++ file); anything else is taken for NMAKE.
MakeKind ClassifyMakeFile(LineReader& reader);

}  // namespace quorvik
