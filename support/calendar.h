// Day counts of the proleptic Gregorian calendar.
#pragma once

#include <cstdint>

namespace quorvik {

// Days from 1 January 1970 to the date; negative before it.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);

bool IsLeapYear(std::int64_t year);
int DaysInMonth(std::int64_t year, int month);

}  // namespace quorvik
