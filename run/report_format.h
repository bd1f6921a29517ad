// The text of every block of the report. Pure functions: counts and paths
// in, CR LF terminated lines out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/platform.h"
#include "run/run_state.h"

namespace quorvik {

// The inclusion the window's check boxes chose.
Inclusion InclusionOf(const RunState& state);

// The display form of a path: long absolute paths lose folders after their
// first one, so that the drive or server and the file name stay in sight.
std::string ShortenPath(std::string_view text, int max_length);

// The length every shortened path is made to fit: the report's name,
// project and sub-total lines, the progress text and the window's file box
// all show paths at this length.
inline constexpr int kShortPathLength = 50;

// The count with the locale's thousands separator, padded on the left to
// ten characters and never cut.
std::string FormatCountField(std::int64_t count, std::string_view separator);

// "dddd, d MMM yyyy  h:mm ampm" in the given locale.
std::string FormatDateLine(const LocalTime& time, const LocaleNames& names);

std::string OpeningBlock(std::string_view date_line, std::string_view full_path,
                         std::string_view name_label);
std::string VBModuleBlock(const ModuleTally& tally, Inclusion inclusion,
                          std::string_view separator);
std::string CModuleBlock(const ModuleTally& tally, Inclusion inclusion, std::string_view separator);
// A listed project's line: its kind's name-line label and its shortened
// path.
std::string ProjectLine(std::string_view project_path, std::string_view label);
std::string SubTotalBlock(std::int64_t project_total, std::string_view project_path,
                          std::string_view separator);
std::string ClosingBlock(std::int64_t grand_total, std::string_view separator);

}  // namespace quorvik
