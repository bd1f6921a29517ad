/*
 * Turns a local date and time into seconds and moves it by an interval. Units of fixed length are
 * added to the seconds directly; months, quarters and years go through a month count, because
 * their length varies. The time is taken as written, with 86400 seconds to a day, so no clock
 * change enters the sum.
 */
#include "app/date_add.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "support/calendar.h"
#include "support/text.h"

namespace quorvik::app {
namespace {

std::int64_t SecondsOfDay(const LocalTime& time) {
  return time.hour * 3600 + time.minute * 60 + time.second;
}

std::int64_t AddMonths(std::int64_t months, const LocalTime& time) {
  // Months are counted from January of year 0. For 31 January 2023 plus 1 the index is 2023 * 12 +
  // 0 + 1 = 24277, which gives year 2023, month 2, and the day drops to 28.
  const std::int64_t index = std::int64_t{time.year} * 12 + (time.month - 1) + months;
  // Integer division rounds toward zero, so 11 is taken off to round a negative index down: -1
  // gives year -1, month 12.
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
