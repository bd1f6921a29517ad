// The blocks every run writes first and last, and the single-file run.
#pragma once

#include <string>
#include <string_view>

#include "run/engine.h"

namespace quorvik {

// Creates or empties the report and writes the opening block, with a name
// line when a label is given. Failures go to the caller's error path.
void WriteReportHeader(Engine& engine, const std::string& report_file, std::string_view name_label);

// Appends the closing block with the grand total; handles its own failures.
void WriteReportFooter(Engine& engine, const std::string& report_file);

// Appends one block of text to the report: open, write, close; nothing once
// the report is lost.
void AppendToReport(Engine& engine, const std::string& report_file, std::string_view text);

// Shows the module being counted in the notice label: CR LF and its
// shortened path, so the path stands on the label's second line.
void ShowModuleProgress(Engine& engine, const std::string& module_file);

// The locale's thousands separator for the count fields.
std::string ThousandsSeparator(Engine& engine);

// The run for one module or source file chosen directly.
void ReportSingleFile(Engine& engine, const std::string& report_file);

}  // namespace quorvik
