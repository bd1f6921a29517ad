// The platform's folders for walking an estate, and the console's standard
// streams as a command-line program needs them.
#pragma once

#include <memory>

#include "estate/estate_options.h"
#include "estate/folders.h"
#include "host/host.h"

namespace quorvik {

std::unique_ptr<Folders> MakeFolders(const HostOptions& options = {});

// The paths of the data formats unless asked otherwise: the host's own on
// POSIX, Windows' own on Windows.
PathStyle DefaultPathStyle();

// Standard output carries its bytes as they are: no LF becomes CR LF.
void UseBinaryStandardOutput();

// True when standard error is shown on a terminal (a console on Windows).
bool StandardErrorIsTerminal();

}  // namespace quorvik
