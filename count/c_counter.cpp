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
  std::string_view raw;
  bool blnInComment = false;  // a block comment never carries over to the next file
  while (!reader.AtEnd()) {
    if (engine.StopCheck()) return;
    reader.ReadLine(raw);
    AddLine(ClassifyCLine(CleanLine(raw, scratch), blnInComment), tally);
  }
}

}  // namespace

CLineKind ClassifyCLine(std::string_view strLine, bool& blnInComment) {
  if (blnInComment) {
    if (strLine.find("*/") != std::string_view::npos) blnInComment = false;
    return CLineKind::kComment;
  }
  if (strLine.empty()) return CLineKind::kBlank;
  // The search for the end starts at the opening itself, so "/*/" closes.
  if (strLine.starts_with("/*")) {
    if (strLine.find("*/") == std::string_view::npos) blnInComment = true;
    return CLineKind::kComment;
  }
  if (strLine.starts_with("//")) return CLineKind::kComment;
  if (strLine == "{" || strLine == "}") return CLineKind::kNotCounted;
  if (strLine.front() == '}') {
    // A closing brace followed only by a semicolon or a comment is not
    // counted; one followed by more code ("} else {") is a code line.
    const std::string_view rest = TrimSpaces(strLine.substr(1));
    if (rest.starts_with(";") || rest.starts_with("'") || rest.starts_with("//") ||
        rest.starts_with("/*")) {
      return CLineKind::kNotCounted;
    }
  }
  return CLineKind::kCode;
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
