#include "app/date_add.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "support/text.h"

namespace quorvik::app {
namespace {

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const int shifted_month = month > 2 ? month - 3 : month + 9;
  const std::int64_t day_of_year = (153 * shifted_month + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

bool IsLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t SecondsOfDay(const LocalTime& time) {
  return time.hour * 3600 + time.minute * 60 + time.second;
}

std::int64_t AddMonths(std::int64_t months, const LocalTime& time) {
  const std::int64_t index = std::int64_t{time.year} * 12 + (time.month - 1) + months;
  const std::int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
  const int month = static_cast<int>(index - year * 12) + 1;
  const int day = std::min(time.day, DaysInMonth(year, month));
  return DaysFromCivil(year, month, day) * 86400 + SecondsOfDay(time);
}

}  // namespace

std::int64_t SerialSeconds(const LocalTime& time) {
  return DaysFromCivil(time.year, time.month, time.day) * 86400 + SecondsOfDay(time);
}

std::int64_t DateAdd(std::string_view interval, std::int64_t amount, const LocalTime& time) {
  const std::string code = ToLowerAscii(interval);
  const std::int64_t start = SerialSeconds(time);
  if (code == "s") return start + amount;
  if (code == "n") return start + amount * 60;
  if (code == "h") return start + amount * 3600;
  if (code == "d" || code == "y" || code == "w") return start + amount * 86400;
  if (code == "ww") return start + amount * 7 * 86400;
  if (code == "m") return AddMonths(amount, time);
  if (code == "q") return AddMonths(amount * 3, time);
  if (code == "yyyy") return AddMonths(amount * 12, time);
  throw std::invalid_argument("Invalid procedure call or argument");
}

}  // namespace quorvik::app
