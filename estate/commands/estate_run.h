// One run over an estate: every file and folder named, each report as a
// run of that file alone writes it, then a summary, or the counts as data.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "estate/commands/estate_options.h"
#include "estate/commands/output.h"
#include "estate/commands/progress.h"
#include "estate/data/inventory.h"
#include "estate/plan/folders.h"
#include "run/platform.h"

namespace quorvik {

struct EstateServices {
  Platform& platform;  // the console window, the host's files, temporary folder, clock, viewer
  Folders& folders;
  OutputFiles& outputs;  // the file of --output, by its native name
  std::ostream& out;     // standard output
  std::ostream& errors;  // the runner's own complaints, before anything runs
  ProgressListener* progress = nullptr;
  // Called before anything is written to standard output, when that shares
  // a terminal with the progress line.
  std::function<void()> before_output;
  // A file system of its own for each thread that counts ahead of the run
  // or plans it, and folders of its own for each that plans it.
  std::function<std::unique_ptr<FileSystem>()> make_files;
  std::function<std::unique_ptr<Folders>()> make_folders;
  // Set when the user interrupts the run (Ctrl-C): it stops as a press on
  // Stop stops the window's.
  const std::atomic<bool>* interrupted = nullptr;
};

// Makes the run and answers its exit status (kExitFinished and the rest).
int RunEstate(const EstateOptions& options, EstateServices& services);

// A run that writes nothing: its exit status, and its inventory when it
// was counted to the end.
struct CountedEstate {
  int status = kExitFinished;
  std::optional<Inventory> inventory;
};

// Counts as RunEstate does, messages and all, but keeps the data: the
// output options only say which file the run must not read.
CountedEstate CountEstate(const EstateOptions& options, EstateServices& services);

}  // namespace quorvik
