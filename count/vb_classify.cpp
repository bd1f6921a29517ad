#include "count/vb_classify.h"

#include <array>

#include "support/text.h"

namespace quorvik {
namespace {

struct Keyword {
  std::string_view text;  // compared over its whole length, trailing space included
  VBCategory category;
};

// In the order the counter tries them: the first category that matches wins.
constexpr Keyword kKeywords[] = {
    {"'", VBCategory::kComment},
    {"Rem ", VBCategory::kComment},
    {"Attribute ", VBCategory::kComment},
    {"Sub ", VBCategory::kSub},
    {"Private Sub ", VBCategory::kSub},
    {"Friend Sub ", VBCategory::kSub},
    {"Public Sub ", VBCategory::kSub},
    {"Global Sub ", VBCategory::kSub},
    {"Function ", VBCategory::kFunction},
    {"Private Function ", VBCategory::kFunction},
    {"Friend Function ", VBCategory::kFunction},
    {"Public Function ", VBCategory::kFunction},
    {"Global Function ", VBCategory::kFunction},
    {"Property Let ", VBCategory::kPropertyLet},
    {"Private Property Let ", VBCategory::kPropertyLet},
    {"Friend Property Let ", VBCategory::kPropertyLet},
    {"Public Property Let ", VBCategory::kPropertyLet},
    {"Global Property Let ", VBCategory::kPropertyLet},
    {"Property Get ", VBCategory::kPropertyGet},
    {"Private Property Get ", VBCategory::kPropertyGet},
    {"Friend Property Get ", VBCategory::kPropertyGet},
    {"Public Property Get ", VBCategory::kPropertyGet},
    {"Global Property Get ", VBCategory::kPropertyGet},
    {"Property Set ", VBCategory::kPropertySet},
    {"Private Property Set ", VBCategory::kPropertySet},
    {"Friend Property Set ", VBCategory::kPropertySet},
    {"Public Property Set ", VBCategory::kPropertySet},
    {"Global Property Set ", VBCategory::kPropertySet},
    {"Declare ", VBCategory::kDeclare},
    {"Private Declare ", VBCategory::kDeclare},
    {"Public Declare ", VBCategory::kDeclare},
    {"Global Declare ", VBCategory::kDeclare},
    {"Const ", VBCategory::kConstant},
    {"Private Const ", VBCategory::kConstant},
    {"Public Const ", VBCategory::kConstant},
    {"Global Const ", VBCategory::kConstant},
    {"Type ", VBCategory::kType},
    {"Private Type ", VBCategory::kType},
    {"Public Type ", VBCategory::kType},
    {"Global Type ", VBCategory::kType},
};

// Trailers carry no trailing space: any line beginning "Next" is one.
constexpr std::string_view kTrailers[] = {"End Property", "End Function", "End Sub", "End If",
                                          "Loop",         "Wend",         "Next",    "End Type"};

// The keywords by the folded first letter of the line, so that a line is
// compared only with the few keywords that can match it.
struct KeywordIndex {
  std::array<unsigned char, 256> first{};
  std::array<unsigned char, 256> count{};
  std::array<unsigned char, std::size(kKeywords)> order{};
};

constexpr KeywordIndex BuildIndex() {
  KeywordIndex index;
  std::size_t at = 0;
  for (int c = 0; c < 256; ++c) {
    index.first[static_cast<std::size_t>(c)] = static_cast<unsigned char>(at);
    for (std::size_t k = 0; k < std::size(kKeywords); ++k) {
      if (static_cast<unsigned char>(ToLowerAscii(kKeywords[k].text[0])) == c) {
        index.order[at++] = static_cast<unsigned char>(k);
        ++index.count[static_cast<std::size_t>(c)];
      }
    }
  }
  return index;
}

constexpr KeywordIndex kIndex = BuildIndex();

bool MatchCategory(std::string_view line, VBCategory category, bool& blnContinued) {
  for (const Keyword& keyword : kKeywords) {
    if (keyword.category == category && StartsWithNoCase(line, keyword.text)) {
      if (EndsWithContinuation(line)) blnContinued = true;
      return true;
    }
  }
  return false;
}

}  // namespace

bool EndsWithContinuation(std::string_view strLine) { return strLine.ends_with(" _"); }

bool IsTrailer(std::string_view strLine) {
  for (std::string_view trailer : kTrailers) {
    if (StartsWithNoCase(strLine, trailer)) return true;
  }
  return false;
}

VBCategory ClassifyVBLine(std::string_view strLine) {
  if (strLine.empty()) return VBCategory::kNone;
  const auto c = static_cast<unsigned char>(ToLowerAscii(strLine[0]));
  const std::size_t first = kIndex.first[c];
  for (std::size_t i = first; i < first + kIndex.count[c]; ++i) {
    const Keyword& keyword = kKeywords[kIndex.order[i]];
    if (StartsWithNoCase(strLine, keyword.text)) return keyword.category;
  }
  return VBCategory::kNone;
}

bool IsComment(std::string_view strLine, bool& blnContinued) {
  return MatchCategory(strLine, VBCategory::kComment, blnContinued);
}
bool IsSubHeading(std::string_view strLine, bool& blnContinued) {
  return MatchCategory(strLine, VBCategory::kSub, blnContinued);
}
bool IsFunctionHeading(std::string_view strLine, bool& blnContinued) {
  return MatchCategory(strLine, VBCategory::kFunction, blnContinued);
}
bool IsPropertyLet(std::string_view strLine, bool& blnContinued) {
  return MatchCategory(strLine, VBCategory::kPropertyLet, blnContinued);
}
bool IsPropertyGet(std::string_view strLine, bool& blnContinued) {
  return MatchCategory(strLine, VBCategory::kPropertyGet, blnContinued);
}
bool IsPropertySet(std::string_view strLine, bool& blnContinued) {
  return MatchCategory(strLine, VBCategory::kPropertySet, blnContinued);
}
bool IsDeclare(std::string_view strLine, bool& blnContinued) {
  return MatchCategory(strLine, VBCategory::kDeclare, blnContinued);
}
bool IsConstant(std::string_view strLine, bool& blnContinued) {
  return MatchCategory(strLine, VBCategory::kConstant, blnContinued);
}
bool IsTypeStructure(std::string_view strLine, bool& blnContinued) {
  return MatchCategory(strLine, VBCategory::kType, blnContinued);
}

}  // namespace quorvik
