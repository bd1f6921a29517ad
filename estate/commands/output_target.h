// The output of a run as the user asked for it: standard output, a file of
// that very name written whole or not at all, or a new temporary file whose
// path is printed; and, at the end, the file opened when asked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "estate/commands/estate_options.h"
#include "estate/commands/estate_run.h"
#include "estate/commands/output.h"

namespace quorvik {

// The name the engine writes its report under when it goes to standard
// output: no file can have it, "<" and ">" being no part of a Windows file
// name.
inline constexpr std::string_view kStandardOutputName = "<standard output>";

struct OpenedOutput {
  std::unique_ptr<OutputSink> sink;
  std::string name;       // the name the engine writes its report under
  std::string shown;      // the output as messages name it
  std::string temp_path;  // the temporary file, when one is written
  bool text = true;       // a text report, which opens as the window's do
};

// Opens where the options say the output goes, a temporary file with the
// format's extension; nothing when there is nowhere to write, the user told.
std::optional<OpenedOutput> OpenOutputTarget(const EstateOptions& options, EstateServices& services,
                                             std::string_view extension);

// The line that says the output could not be written, and why.
void TellOutputFailed(std::ostream& errors, long number, std::string_view description,
                      const std::string& output_name);

// After the output is finished: the path of a temporary file printed, and
// the file opened when --open asks for it and the run did not fail.
void CloseOutputTarget(const EstateOptions& options, EstateServices& services,
                       const OpenedOutput& output, bool failed);

}  // namespace quorvik
