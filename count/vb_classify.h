// The Visual Basic line tests. Each classifier matches when the cleaned line
// begins with one of its keywords (letters compared without regard to case)
// and, on a match, sets blnContinued when the line ends with " _".
#pragma once

#include <string_view>

#include "support/clean_line.h"

namespace quorvik {

enum class VBCategory {
  kNone,     // nothing matched: other code
  kTrailer,  // End Sub, Next and the like: never counted
  kComment,
  kSub,
  kFunction,
  kPropertyLet,
  kPropertyGet,
  kPropertySet,
  kDeclare,
  kConstant,
  kType,
};

bool IsTrailer(std::string_view strLine);
bool IsComment(std::string_view strLine, bool& blnContinued);
bool IsSubHeading(std::string_view strLine, bool& blnContinued);
bool IsFunctionHeading(std::string_view strLine, bool& blnContinued);
bool IsPropertyLet(std::string_view strLine, bool& blnContinued);
bool IsPropertyGet(std::string_view strLine, bool& blnContinued);
bool IsPropertySet(std::string_view strLine, bool& blnContinued);
bool IsDeclare(std::string_view strLine, bool& blnContinued);
bool IsConstant(std::string_view strLine, bool& blnContinued);
bool IsTypeStructure(std::string_view strLine, bool& blnContinued);

// The first test, in the counter's order (the trailer test first, then the
// classifiers), that matches the line.
VBCategory ClassifyVBLine(std::string_view strLine);
VBCategory ClassifyVBLine(const CleanedLine& line);

// True when the line's last two characters are " _".
bool EndsWithContinuation(std::string_view strLine);
bool EndsWithContinuation(const CleanedLine& line);

}  // namespace quorvik
