#include "host/host_win32.h"

namespace quorvik::win32 {

namespace {

// The user's text for a locale item, or the fallback when the system has none.
std::string LocaleText(LCTYPE item, const std::string& fallback) {
  char buffer[128] = {};
  int length = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, sizeof buffer);
  if (length <= 0) return fallback;
  return std::string(buffer);  // the answer ends with its NUL
}

class Win32Clock : public Clock {
 public:
  LocalTime Now() override {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {.year = now.wYear,
            .month = now.wMonth,
            .day = now.wDay,
            .day_of_week = now.wDayOfWeek,
            .hour = now.wHour,
            .minute = now.wMinute,
            .second = now.wSecond,
            .millisecond = now.wMilliseconds};
  }

  LocaleNames Names() override {
    // The system counts the days from Monday (SDAYNAME1) to Sunday (SDAYNAME7).
    static constexpr LCTYPE kDays[] = {LOCALE_SDAYNAME7, LOCALE_SDAYNAME1, LOCALE_SDAYNAME2,
                                       LOCALE_SDAYNAME3, LOCALE_SDAYNAME4, LOCALE_SDAYNAME5,
                                       LOCALE_SDAYNAME6};
    static constexpr LCTYPE kMonths[] = {
        LOCALE_SABBREVMONTHNAME1,  LOCALE_SABBREVMONTHNAME2,  LOCALE_SABBREVMONTHNAME3,
        LOCALE_SABBREVMONTHNAME4,  LOCALE_SABBREVMONTHNAME5,  LOCALE_SABBREVMONTHNAME6,
        LOCALE_SABBREVMONTHNAME7,  LOCALE_SABBREVMONTHNAME8,  LOCALE_SABBREVMONTHNAME9,
        LOCALE_SABBREVMONTHNAME10, LOCALE_SABBREVMONTHNAME11, LOCALE_SABBREVMONTHNAME12};
    const LocaleNames english = EnglishUnitedStatesNames();
    LocaleNames names;
    for (std::size_t k = 0; k < names.day_names.size(); ++k) {
      names.day_names[k] = LocaleText(kDays[k], english.day_names[k]);
    }
    for (std::size_t k = 0; k < names.month_abbreviations.size(); ++k) {
      names.month_abbreviations[k] = LocaleText(kMonths[k], english.month_abbreviations[k]);
    }
    names.am = LocaleText(LOCALE_S1159, english.am);
    names.pm = LocaleText(LOCALE_S2359, english.pm);
    names.thousands_separator = ThousandsSeparator();
    return names;
  }

  // One look at the locale, not the twenty-one of all the names.
  std::string ThousandsSeparator() override {
    return LocaleText(LOCALE_STHOUSAND, EnglishUnitedStatesNames().thousands_separator);
  }
};

}  // namespace

std::unique_ptr<Clock> MakeClock() { return std::make_unique<Win32Clock>(); }

}  // namespace quorvik::win32
