#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <optional>

#include "host/host_posix.h"

namespace quorvik::posix {

namespace {

// The locale that the environment names, released when done.
class EnvironmentLocale {
 public:
  EnvironmentLocale() : locale_(::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0))) {}
  EnvironmentLocale(const EnvironmentLocale&) = delete;
  EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;
  ~EnvironmentLocale() {
    if (locale_ != static_cast<locale_t>(0)) ::freelocale(locale_);
  }

  // The locale's text for the item, or the fallback when it has none (the
  // C locale has no thousands separator).
  std::string Text(nl_item item, const std::string& fallback) const {
    if (locale_ == static_cast<locale_t>(0)) return fallback;
    const char* text = ::nl_langinfo_l(item, locale_);
    return (text && *text) ? text : fallback;
  }

 private:
  locale_t locale_;
};

class PosixClock : public Clock {
 public:
  LocalTime Now() override {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .day_of_week = local.tm_wday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .millisecond = static_cast<int>(now.tv_nsec / 1000000)};
  }

  // The environment's locale is fixed for the life of the process, and
  // asking it costs more than counting a small module: it is read once.
  LocaleNames Names() override {
    if (!names_) names_ = ReadNames();
    return *names_;
  }

 private:
  static LocaleNames ReadNames() {
    static constexpr nl_item kDays[] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    static constexpr nl_item kMonths[] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                          ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    const LocaleNames english = EnglishUnitedStatesNames();
    EnvironmentLocale locale;
    LocaleNames names;
    for (std::size_t k = 0; k < names.day_names.size(); ++k) {
      names.day_names[k] = locale.Text(kDays[k], english.day_names[k]);
    }
    for (std::size_t k = 0; k < names.month_abbreviations.size(); ++k) {
      names.month_abbreviations[k] = locale.Text(kMonths[k], english.month_abbreviations[k]);
    }
    names.am = locale.Text(AM_STR, english.am);
    names.pm = locale.Text(PM_STR, english.pm);
    names.thousands_separator = locale.Text(THOUSEP, english.thousands_separator);
    return names;
  }

  std::optional<LocaleNames> names_;
};

}  // namespace

std::unique_ptr<Clock> MakeClock() { return std::make_unique<PosixClock>(); }

}  // namespace quorvik::posix
