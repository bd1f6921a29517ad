/*
 * Supplies fixed English locale names and the default date line, which formats the clock's current
 * time with the names that same clock reports, Sunday and January first.
 */
#include "run/platform.h"

#include "run/report_format.h"

namespace quorvik {

LocaleNames EnglishUnitedStatesNames() {
  LocaleNames names;
  names.thousands_separator = ",";
  names.day_names = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  names.month_abbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  names.am = "AM";
  names.pm = "PM";
  return names;
}

std::string Clock::DateLine() { return FormatDateLine(Now(), Names()); }

}  // namespace quorvik
