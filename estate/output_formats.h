// The formats a run over an estate writes: the window's text reports
// followed by a summary, or the counts as data. One row per format; the
// runner's option, its help, man page and completion, and the benchmark
// follow from this table, so a new format is a writer and a row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "estate/data_report.h"

namespace quorvik {

struct OutputFormat {
  std::string_view name;         // as --format takes it
  std::string_view description;  // one line for the help
  // The writer of the whole output from the run's records, piece by
  // piece; none for the text, whose reports are written as the run goes.
  void (*write)(const DataReport& report, const TextOut& out) = nullptr;
  // It records each module's hash: the run hashes what it counts.
  bool hashes = false;
  bool IsText() const { return write == nullptr; }
};

// Every format, the text first.
std::span<const OutputFormat> OutputFormats();

// The format of that name; nothing when there is none.
const OutputFormat* FindOutputFormat(std::string_view name);

const OutputFormat& TextFormat();

}  // namespace quorvik
