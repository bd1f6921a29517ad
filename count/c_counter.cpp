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

// The one stop check of a pass comes before the line is read.
void ReadSource(Engine& engine, LineReader& reader) {
  ModuleTally& tally = engine.state.tally;
  std::string scratch;
  CleanedLine line;
  bool in_comment = false;  // a block comment never carries over to the next file
  while (!reader.AtEnd()) {
    if (engine.StopCheck()) return;
    reader.ReadCleanLine(line);
    AddLine(ClassifyCLine(line, in_comment, scratch), tally);
  }
}

}  // namespace

CLineKind ClassifyCLine(const CleanedLine& line, bool& in_comment, std::string& scratch) {
  auto closes = [&] { return line.Text(scratch).find("*/") != std::string_view::npos; };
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
      const std::string_view rest = TrimSpaces(line.Text(scratch).substr(1));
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

void CountCModule(Engine& engine, const std::string& module_file, const std::string& report_file) {
  RunState& state = engine.state;
  ModuleTally& tally = state.tally;
  try {
    tally.module_name = module_file;
    ShowModuleProgress(engine, module_file);
    {
      LineReader reader(engine.platform.files.OpenForReading(module_file));
      ReadSource(engine, reader);
    }
    // Also after a stop: the block shows the lines read until then.
    const Inclusion inclusion = InclusionOf(state);
    std::int64_t total = tally.total;
    if (inclusion.blank) total += tally.blank;
    if (inclusion.comments) total += tally.comments;
    tally.total = total + tally.misc;
    state.grand_total += tally.total;
    AppendToReport(engine, report_file, CModuleBlock(tally, inclusion, ThousandsSeparator(engine)));
  } catch (const std::exception& error) {
    engine.RunError(error, {{"Input File: ", module_file}, {"Output File: ", report_file}});
  }
}

}  // namespace quorvik
