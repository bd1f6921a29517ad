// A format a run over an estate writes its data in. The table of them is
// the commands' (estate/commands/output_formats.h).
#pragma once

#include <string_view>

#include "estate/data/inventory.h"
#include "estate/data/text_out.h"

namespace quorvik {

struct OutputFormat {
  std::string_view name;         // as --format takes it
  std::string_view description;  // one line for the help
  // The writer of the whole output from the run's inventory, piece by
  // piece; none for the text, whose reports are written as the run goes.
  void (*write)(const Inventory& inventory, const TextOut& out) = nullptr;
  // It records each module's hash: the run hashes what it counts.
  bool hashes = false;
  // The extension of a file of it that the run names itself (--temp): the
  // text keeps the window's.
  std::string_view extension = ".tmp";
  bool IsText() const { return write == nullptr; }
};

}  // namespace quorvik
