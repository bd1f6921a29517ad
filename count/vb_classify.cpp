#include "count/vb_classify.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "support/byte_masks.h"
#include "support/text.h"

namespace quorvik {
namespace {

// The trailer test comes first, then the classifiers in the counter's order.
constexpr VBKeyword kKeywords[] = {
    {"End Property", VBCategory::kTrailer},
    {"End Function", VBCategory::kTrailer},
    {"End Sub", VBCategory::kTrailer},
    {"End If", VBCategory::kTrailer},
    {"Loop", VBCategory::kTrailer},
    {"Wend", VBCategory::kTrailer},
    {"Next", VBCategory::kTrailer},
    {"End Type", VBCategory::kTrailer},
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

// The keywords by the folded first letter of the line, in table order, so
// that a line is compared only with the few keywords that can match it.
struct KeywordIndex {
  std::array<unsigned char, 257> start{};  // letter c: order[start[c] .. start[c + 1])
  std::array<unsigned char, std::size(kKeywords)> order{};
  std::array<unsigned char, 256> longest{};  // the longest keyword of each letter
};

constexpr KeywordIndex BuildIndex() {
  KeywordIndex index;
  std::size_t at = 0;
  for (int c = 0; c < 256; ++c) {
    index.start[static_cast<std::size_t>(c)] = static_cast<unsigned char>(at);
    for (std::size_t k = 0; k < std::size(kKeywords); ++k) {
      if (static_cast<unsigned char>(ToLowerAscii(kKeywords[k].text[0])) == c) {
        index.order[at++] = static_cast<unsigned char>(k);
        index.longest[static_cast<std::size_t>(c)] =
            std::max(index.longest[static_cast<std::size_t>(c)],
                     static_cast<unsigned char>(kKeywords[k].text.size()));
      }
    }
  }
  index.start[256] = static_cast<unsigned char>(at);
  return index;
}

constexpr KeywordIndex kIndex = BuildIndex();

// The start of a line and the keywords in lower case, eight bytes to a
// word, so that a keyword is compared in at most three steps. The words are
// loaded from memory as they stand, which puts the first byte lowest.
static_assert(std::endian::native == std::endian::little);
constexpr std::size_t kFoldedBytes = 24;

struct FoldedText {
  std::array<std::uint64_t, 3> words{};
  std::array<std::uint64_t, 3> masks{};  // the bytes the text fills

  constexpr bool Starts(const FoldedText& keyword) const {
    for (std::size_t w = 0; w < words.size(); ++w) {
      if ((words[w] & keyword.masks[w]) != keyword.words[w]) return false;
    }
    return true;
  }
};

// Letters folded to lower case; a text shorter than a keyword leaves
// zero bytes, which no keyword holds, so it never matches.
constexpr FoldedText Fold(std::string_view text) {
  FoldedText folded;
  const std::size_t n = std::min(text.size(), kFoldedBytes);
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(ToLowerAscii(text[i])));
    folded.words[i / 8] |= byte << (8 * (i % 8));
    folded.masks[i / 8] |= std::uint64_t{0xFF} << (8 * (i % 8));
  }
  return folded;
}

// The first four bytes of a line, letters folded to lower case.
std::uint32_t FoldFour(const char* text) {
  std::uint32_t four;
  std::memcpy(&four, text, 4);
  return static_cast<std::uint32_t>(FoldCaseWord(four));
}

// The same for the start of a line, eight letters at a time, as far as the
// longest keyword it is compared with.
FoldedText FoldLine(std::string_view start, std::size_t longest) {
  char padded[kFoldedBytes] = {};
  std::memcpy(padded, start.data(), std::min(start.size(), kFoldedBytes));
  FoldedText folded;
  for (std::size_t w = 0; w * 8 < longest; ++w)
    folded.words[w] = FoldCaseWord(LoadWord(padded + 8 * w));
  return folded;
}

constexpr std::array<FoldedText, std::size(kKeywords)> FoldKeywords() {
  std::array<FoldedText, std::size(kKeywords)> folded{};
  for (std::size_t k = 0; k < std::size(kKeywords); ++k) {
    if (kKeywords[k].text.size() > kFoldedBytes) throw "keyword longer than the folded start";
    folded[k] = Fold(kKeywords[k].text);
  }
  return folded;
}

constexpr std::array<FoldedText, std::size(kKeywords)> kFolded = FoldKeywords();

// The first four letters of the keywords, folded, in an open-addressed
// table; no keyword start folds to zero, which marks a free slot.
class FourLetterSet {
 public:
  constexpr FourLetterSet() {
    for (const FoldedText& keyword : kFolded) {
      if (keyword.masks[0] & 0xFF000000U) Insert(static_cast<std::uint32_t>(keyword.words[0]));
    }
  }
  constexpr bool Contains(std::uint32_t start) const {
    for (std::size_t at = Slot(start);; at = (at + 1) % kSlots) {
      if (slots_[at] == start) return true;
      if (slots_[at] == 0) return false;
    }
  }

 private:
  static constexpr std::size_t kSlots = 64;
  static constexpr std::size_t Slot(std::uint32_t start) {
    return static_cast<std::size_t>((start * 0x9E3779B1U) >> 26);
  }
  constexpr void Insert(std::uint32_t start) {
    std::size_t at = Slot(start);
    while (slots_[at] != 0 && slots_[at] != start) at = (at + 1) % kSlots;
    slots_[at] = start;
  }
  std::array<std::uint32_t, kSlots> slots_{};
};

constexpr FourLetterSet kFourLetterStarts;

// The classifiers agree with the counter's test: no line begins with
// keywords of two categories.
bool Matches(std::string_view line, VBCategory category, bool& continued) {
  if (ClassifyVBLine(line) != category) return false;
  if (EndsWithContinuation(line)) continued = true;
  return true;
}

}  // namespace

std::span<const VBKeyword> VBKeywords() { return kKeywords; }

bool EndsWithContinuation(std::string_view line) { return line.ends_with(" _"); }

bool IsTrailer(std::string_view line) { return ClassifyVBLine(line) == VBCategory::kTrailer; }

VBCategory ClassifyVBLine(const CleanedLine& line) {
  if (line.empty()) return VBCategory::kNone;
  const auto c = static_cast<unsigned char>(ToLowerAscii(line.middle()[0]));
  const std::size_t first = kIndex.start[c];
  const std::size_t last = kIndex.start[c + 1u];
  if (first == last) return VBCategory::kNone;
  // A keyword of one character, tried first, matches every line that
  // begins with it: the apostrophe of a comment.
  const VBKeyword& leading = kKeywords[kIndex.order[first]];
  if (leading.text.size() == 1) return leading.category;
  // Every keyword but the apostrophe has four characters or more, so a
  // line whose first four letters begin no keyword is other code: most
  // lines are settled by one look into a small table.
  if (line.middle().size() >= 4 && line.StartsClean(4) && c != '\'' &&
      !kFourLetterStarts.Contains(FoldFour(line.middle().data()))) {
    return VBCategory::kNone;
  }
  const std::size_t longest = kIndex.longest[c];
  char buffer[kFoldedBytes];
  const FoldedText folded = FoldLine(line.Prefix(longest, buffer), longest);
  for (std::size_t i = first; i < last; ++i) {
    const std::size_t k = kIndex.order[i];
    if (folded.Starts(kFolded[k])) return kKeywords[k].category;
  }
  return VBCategory::kNone;
}

VBCategory ClassifyVBLine(std::string_view line) { return ClassifyVBLine(CleanedLine::Of(line)); }

bool EndsWithContinuation(const CleanedLine& line) { return line.EndsWith(" _"); }

bool IsComment(std::string_view line, bool& continued) {
  return Matches(line, VBCategory::kComment, continued);
}
bool IsSubHeading(std::string_view line, bool& continued) {
  return Matches(line, VBCategory::kSub, continued);
}
bool IsFunctionHeading(std::string_view line, bool& continued) {
  return Matches(line, VBCategory::kFunction, continued);
}
bool IsPropertyLet(std::string_view line, bool& continued) {
  return Matches(line, VBCategory::kPropertyLet, continued);
}
bool IsPropertyGet(std::string_view line, bool& continued) {
  return Matches(line, VBCategory::kPropertyGet, continued);
}
bool IsPropertySet(std::string_view line, bool& continued) {
  return Matches(line, VBCategory::kPropertySet, continued);
}
bool IsDeclare(std::string_view line, bool& continued) {
  return Matches(line, VBCategory::kDeclare, continued);
}
bool IsConstant(std::string_view line, bool& continued) {
  return Matches(line, VBCategory::kConstant, continued);
}
bool IsTypeStructure(std::string_view line, bool& continued) {
  return Matches(line, VBCategory::kType, continued);
}

}  // namespace quorvik
