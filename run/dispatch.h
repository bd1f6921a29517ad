// One Start press: a new report file, the run that fits the selection, and
// the viewer for a finished report.
#pragma once

#include <string>

#include "run/engine.h"

namespace quorvik {

// A run that cannot have its report file shows why and is abandoned.
void StartRun(Engine& engine);

// Chooses and calls the run for the selection, writing report_file: the
// middle step of StartRun, also used by the console runner for a report
// path of its own.
void RunSelection(Engine& engine, const std::string& report_file);

// The viewer's command line: the path quoted, so that spaces or text that
// looks like an option reach the viewer as one file name.
std::string NotepadCommandLine(const std::string& path);

}  // namespace quorvik
