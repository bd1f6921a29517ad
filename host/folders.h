// The platform's folders for walking an estate, and the console's standard
// streams as a command-line program needs them.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "estate/commands/estate_options.h"
#include "estate/commands/output.h"
#include "estate/plan/folders.h"
#include "host/host.h"

namespace quorvik {

std::unique_ptr<Folders> MakeFolders(const HostOptions& options = {});

// The files of --output, by the names the user gave.
std::unique_ptr<OutputFiles> MakeOutputFiles();

// The process working folder in the host's own form; nothing when it is
// gone or cannot be read, so that no relative path can be resolved.
std::optional<std::string> NativeWorkingFolderOfProcess();

// The paths of the data formats unless asked otherwise: the host's own on
// POSIX, Windows' own on Windows.
PathStyle DefaultPathStyle();

// Standard output carries its bytes as they are: no LF becomes CR LF.
void UseBinaryStandardOutput();

// True when standard error is shown on a terminal (a console on Windows).
bool StandardErrorIsTerminal();
bool StandardOutputIsTerminal();

// Until the process ends, an interruption (Ctrl-C) sets the flag instead of
// ending it; a second one ends it as the system would.
void CatchInterruptions(std::atomic<bool>& interrupted);

// Why a path named on the command line cannot be taken as a Windows path
// (a name ending in a dot or a space, a backslash inside a name); empty
// when it can. Windows paths themselves always can.
std::string CommandLinePathProblem(const std::string& path);

}  // namespace quorvik
