// The Visual Basic line tests. Each classifier matches when the cleaned line
// begins with one of its keywords (letters compared without regard to case)
// and, on a match, sets blnContinued when the line ends with " _".
#pragma once

#include <string_view>

namespace quorvik {

enum class VBCategory {
  kNone,  // no classifier matched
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

// The first classifier, in the counter's order, that matches the line.
VBCategory ClassifyVBLine(std::string_view strLine);

// True when the line's last two characters are " _".
bool EndsWithContinuation(std::string_view strLine);

}  // namespace quorvik
