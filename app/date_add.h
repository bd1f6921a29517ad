// Date arithmetic by interval code, for the utility class's delays.
#pragma once

#include <cstdint>
#include <string_view>

#include "run/platform.h"

namespace quorvik::app {

// Seconds since 1 January 1970 of a local date and time, to the second.
std::int64_t SerialSeconds(const LocalTime& time);

// The serial seconds of the moment that lies amount intervals after time.
// Codes: "yyyy" years, "q" quarters, "m" months, "y", "d" and "w" days,
// "ww" weeks, "h" hours, "n" minutes, "s" seconds; letters in either case.
// A month step that lands past a month's end stops at its last day.
// Throws std::invalid_argument for another code.
std::int64_t DateAdd(std::string_view interval, std::int64_t amount, const LocalTime& time);

}  // namespace quorvik::app
