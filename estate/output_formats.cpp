#include "estate/output_formats.h"

#include <array>

#include "estate/html_report.h"

namespace quorvik {
namespace {

constexpr std::array<OutputFormat, 5> kFormats{{
    {"text", "the reports as the window writes them, then a summary", nullptr},
    {"csv", "one row per module, comma-separated (RFC 4180)", CsvReport},
    {"tsv", "one row per module, tab-separated", TsvReport},
    {"json", "one document (schema: docs/quorvik-report.schema.json)", JsonReport},
    {"html", "one page to look at: figures, a map, sortable tables", HtmlReport},
}};

}  // namespace

std::span<const OutputFormat> OutputFormats() { return kFormats; }

const OutputFormat* FindOutputFormat(std::string_view name) {
  for (const OutputFormat& format : kFormats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

const OutputFormat& TextFormat() { return kFormats.front(); }

}  // namespace quorvik
