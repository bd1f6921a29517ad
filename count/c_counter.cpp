#include "count/c_counter.h"

#include "run/report_format.h"
#include "run/report_runs.h"
#include "support/clean_line.h"
#include "support/line_reader.h"
#include "support/text.h"

namespace quorvik {
namespace {

void AddLine(CLineKind kind, ModuleTally& tally) {
  switch (kind) {
    case CLineKind::kCode:
      ++tally.lngMisc;
      break;
    case CLineKind::kComment:
      ++tally.lngComments;
      break;
    case CLineKind::kBlank:
      ++tally.lngBlank;
      break;
    case CLineKind::kNotCounted:
      break;
  }
}

// The one stop check of a pass comes before the line is read.
void ReadSource(Engine& engine, LineReader& reader) {
  ModuleTally& tally = engine.state.tally;
  std::string scratch;
  CleanedLine line;
  bool blnInComment = false;  // a block comment never carries over to the next file
  while (!reader.AtEnd()) {
    if (engine.StopCheck()) return;
    reader.ReadCleanLine(line);
    AddLine(ClassifyCLine(line, blnInComment, scratch), tally);
  }
}

}  // namespace

CLineKind ClassifyCLine(const CleanedLine& line, bool& blnInComment, std::string& scratch) {
  auto closes = [&] { return line.Text(scratch).find("*/") != std::string_view::npos; };
  if (blnInComment) {
    if (closes()) blnInComment = false;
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
      if (!closes()) blnInComment = true;
      return CLineKind::kComment;
    }
    if (start == "//") return CLineKind::kComment;
  } else if (first == '{' || first == '}') {
    // A middle of one character has nothing removed inside it.
    if (line.middle().size() == 1) return CLineKind::kNotCounted;
    if (first == '}') {
      // A closing brace followed only by a semicolon or a comment is not
      // counted; one followed by more code ("} else {") is a code line.
      const std::string_view rest = TrimSpaces(line.Text(scratch).substr(1));
      if (rest.starts_with(";") || rest.starts_with("'") || rest.starts_with("//") ||
          rest.starts_with("/*")) {
        return CLineKind::kNotCounted;
      }
    }
  }
  return CLineKind::kCode;
}

CLineKind ClassifyCLine(std::string_view strLine, bool& blnInComment) {
  std::string scratch;
  return ClassifyCLine(CleanedLine::Of(strLine), blnInComment, scratch);
}

void CountCModule(Engine& engine, const std::string& strModuleFile,
                  const std::string& strReportFile) {
  RunState& state = engine.state;
  ModuleTally& tally = state.tally;
  try {
    tally.strModuleName = strModuleFile;
    ShowModuleProgress(engine, strModuleFile);
    {
      LineReader reader(engine.platform.files.OpenForReading(strModuleFile));
      ReadSource(engine, reader);
    }
    // Also after a stop: the block shows the lines read until then.
    const Inclusion inclusion = InclusionOf(state);
    std::int64_t total = tally.lngTotal;
    if (inclusion.blank) total += tally.lngBlank;
    if (inclusion.comments) total += tally.lngComments;
    tally.lngTotal = total + tally.lngMisc;
    state.lngGrandTotal += tally.lngTotal;
    AppendToReport(engine, strReportFile,
                   CModuleBlock(tally, inclusion, ThousandsSeparator(engine)));
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", strModuleFile}, {"Output File: ", strReportFile}});
  }
}

}  // namespace quorvik
