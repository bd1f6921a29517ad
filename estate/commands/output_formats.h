// The formats the two commands write: a count's (the window's text reports
// followed by a summary, or the counts as data) and a diff's. One row per
// format; the runner's option, its help, man page and completion, and the
// benchmark follow from these tables, so a new format is a writer and a
// row.
#pragma once

#include <span>
#include <string_view>

#include "estate/data/output_format.h"
#include "estate/diff/report.h"

namespace quorvik {

// Every format of a count, the text first.
std::span<const OutputFormat> OutputFormats();
// Every format of a diff, the text first.
std::span<const DiffFormat> DiffFormats();

// The format of that name in a table; nothing when there is none.
template <class Format>
const Format* FindFormat(std::span<const Format> formats, std::string_view name) {
  for (const Format& format : formats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

inline const OutputFormat* FindOutputFormat(std::string_view name) {
  return FindFormat(OutputFormats(), name);
}
inline const DiffFormat* FindDiffFormat(std::string_view name) {
  return FindFormat(DiffFormats(), name);
}

const OutputFormat& TextFormat();

// The format of that name that writes the table of rows --table names
// (estate/data/data_tables.h, estate/diff/report_tables.h): only csv and tsv
// have tables; the modules table, or none named, is the format itself.
// Nothing for another format with a table, or a table there is not.
const OutputFormat* FindOutputFormat(std::string_view name, std::string_view table);
const DiffFormat* FindDiffFormat(std::string_view name, std::string_view table);

}  // namespace quorvik
