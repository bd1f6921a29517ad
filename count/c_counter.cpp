#include "count/c_counter.h"

#include "support/text.h"

namespace quorvik {
namespace {

void AddLine(CLineKind kind, ModuleTally& tally) {
  switch (kind) {
    case CLineKind::kCode:
      ++tally.misc;
      break;
    case CLineKind::kComment:
      ++tally.comments;
      break;
    case CLineKind::kBlank:
      ++tally.blank;
      break;
    case CLineKind::kNotCounted:
      break;
  }
}

}  // namespace

CLineKind ClassifyCLine(const CleanedLine& line, bool& in_comment, std::string& scratch) {
  auto closes = [&] { return line.ContainsCommentClose(scratch); };
  if (in_comment) {
    if (closes()) in_comment = false;
    return CLineKind::kComment;
  }
  if (line.empty()) return CLineKind::kBlank;
  // Only a line that begins with a slash or a brace is anything but code.
  const char first = line.middle()[0];
  if (first == '/') {
    char buffer[2];
    const std::string_view start = line.Prefix(2, buffer);
    // The search for the end starts at the opening itself, so "/*/" closes.
    if (start == "/*") {
      if (!closes()) in_comment = true;
      return CLineKind::kComment;
    }
    if (start == "//") return CLineKind::kComment;
  } else if (first == '{' || first == '}') {
    // A middle of one character has nothing removed inside it.
    if (line.middle().size() == 1) return CLineKind::kNotCounted;
    if (first == '}') {
      // A closing brace followed only by a semicolon or a comment is not
      // counted; one followed by more code ("} else {") is a code line.
      const std::string_view rest = line.AfterFirst(scratch);
      if (rest.starts_with(";") || rest.starts_with("'") || rest.starts_with("//") ||
          rest.starts_with("/*")) {
        return CLineKind::kNotCounted;
      }
    }
  }
  return CLineKind::kCode;
}

CLineKind ClassifyCLine(std::string_view line, bool& in_comment) {
  std::string scratch;
  return ClassifyCLine(CleanedLine::Of(line), in_comment, scratch);
}

// The one stop check of a pass comes before the line is read.
void TallyCModule(CountControl& control, LineReader& reader, ModuleTally& tally) {
  std::string scratch;
  CleanedLine line;
  bool in_comment = false;
  while (!reader.AtEnd()) {
    if (control.StopCheck()) return;
    reader.ReadCleanLine(line);
    AddLine(ClassifyCLine(line, in_comment, scratch), tally);
  }
}

std::int64_t CModuleTotal(const ModuleTally& tally, Inclusion inclusion) {
  std::int64_t total = tally.total;
  if (inclusion.blank) total += tally.blank;
  if (inclusion.comments) total += tally.comments;
  return total + tally.misc;
}

}  // namespace quorvik
