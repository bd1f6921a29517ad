// A diff run: two inventories of an estate, each a saved JSON inventory or
// a file or folder counted on the spot with the run's options, compared and
// written in one of the diff's formats.
#pragma once

#include "estate/commands/estate_options.h"
#include "estate/commands/estate_run.h"
#include "estate/diff/report.h"

namespace quorvik {

struct DiffRunOptions {
  // The options a side is counted with (its inputs aside), and where the
  // diff goes; its format and strictness are the diff's own, below.
  EstateOptions count;
  EstateInput old_input;
  EstateInput new_input;
  const DiffFormat* format = nullptr;
  // Exit kExitIncomplete when NEW has something missing or failed that OLD
  // did not have.
  bool strict = false;
  // The options of counting the user gave (--blank, --mode...), as given:
  // a usage error when neither side is counted now.
  std::vector<std::string> counting_options;
};

// Whether a side is taken as a saved inventory: a file named *.json. Any
// other file or folder is counted.
bool IsSavedInventory(Folders& folders, const EstateInput& input);

// Makes the run and answers its exit status: kExitUsage when a side is no
// inventory this version reads or the two were counted with different
// options, nothing written; kExitAbandoned when a side counted could not
// be read whole or the diff could not be written; kExitIncomplete as
// strict says.
int RunDiff(const DiffRunOptions& options, EstateServices& services);

}  // namespace quorvik
