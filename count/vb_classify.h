// The Visual Basic line tests. Each classifier matches when the cleaned line
// begins with one of its keywords (letters compared without regard to case)
// and, on a match, sets continued when the line ends with " _".
#pragma once

#include <span>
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

// A line that begins with the keyword's text, letters compared without
// regard to case, belongs to its category. The text is compared over its
// whole length, a trailing space included ("Sub " does not begin "Subtotal").
struct VBKeyword {
  std::string_view text;
  VBCategory category;
};

// Every keyword in the order the counter tries them: the first that matches
// decides. Trailers carry no trailing space, so "NextIndex = 1" is one.
std::span<const VBKeyword> VBKeywords();

bool IsTrailer(std::string_view line);
bool IsComment(std::string_view line, bool& continued);
bool IsSubHeading(std::string_view line, bool& continued);
bool IsFunctionHeading(std::string_view line, bool& continued);
bool IsPropertyLet(std::string_view line, bool& continued);
bool IsPropertyGet(std::string_view line, bool& continued);
bool IsPropertySet(std::string_view line, bool& continued);
bool IsDeclare(std::string_view line, bool& continued);
bool IsConstant(std::string_view line, bool& continued);
bool IsTypeStructure(std::string_view line, bool& continued);

// The first test, in the counter's order (the trailer test first, then the
// classifiers), that matches the line.
VBCategory ClassifyVBLine(std::string_view line);
VBCategory ClassifyVBLine(const CleanedLine& line);

// True when the line's last two characters are " _".
bool EndsWithContinuation(std::string_view line);
bool EndsWithContinuation(const CleanedLine& line);

}  // namespace quorvik
