#include "run/temp_report.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "support/calendar.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {

namespace {

constexpr int kLongestPrefixCount = 7;

// Days from 30 December 1899, the first day of the clock's date count, to
// the date.
std::int64_t DaySerial(int year, int month, int day) {
  return DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30);
}

bool IsNameCharacter(int code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
         (code >= 'a' && code <= 'z');
}

// The generator of one call, seeded from the date counted in days with the
// time of day as its fraction, plus the seconds since midnight: both parts
// go in whole, to the millisecond, so that every millisecond seeds another
// sequence.
std::mt19937 SeededFromClock(Clock& clock) {
  const LocalTime now = clock.Now();
  const std::int64_t days = DaySerial(now.year, now.month, now.day);
  const std::int64_t milliseconds =
      ((now.hour * 60LL + now.minute) * 60LL + now.second) * 1000LL + now.millisecond;
  std::seed_seq seed{static_cast<std::uint32_t>(days), static_cast<std::uint32_t>(milliseconds)};
  return std::mt19937(seed);
}

}  // namespace

std::optional<std::string> GetTempFolder(TempFiles& temp) {
  std::optional<std::string> buffer = temp.TempPath();
  if (!buffer) return std::nullopt;
  return AppendBackslash(StripNulls(*buffer));
}

std::string CreateTempFileName(TempFiles& temp, Clock& clock, const std::string& folder,
                               std::string_view extension) {
  std::string prefix = MakeRandomPrefix(clock, 3);
  return StripNulls(temp.CreateTempFile(folder, prefix, extension));
}

std::string MakeRandomPrefix(Clock& clock, int count) {
  if (count <= 0) return {};
  if (count == 1) return "_";
  if (count > kLongestPrefixCount) count = kLongestPrefixCount;
  std::mt19937 generator = SeededFromClock(clock);
  std::string prefix = "_";
  // A draw that is no digit or letter is drawn again, from the same
  // sequence.
  while (static_cast<int>(prefix.size()) < count - 1) {
    int code = static_cast<int>(GetRandomNumber(generator, 48, 122));
    if (IsNameCharacter(code)) prefix += static_cast<char>(code);
  }
  return ToLowerAscii(prefix);
}

float GetRandomNumber(Clock& clock, float low, float high) {
  std::mt19937 generator = SeededFromClock(clock);
  return GetRandomNumber(generator, low, high);
}

float GetRandomNumber(std::mt19937& generator, float low, float high) {
  double u = std::generate_canonical<double, 53>(generator);
  float number = static_cast<float>(u * (double(high) - double(low)) + double(low));
  // Rounding to single precision must not reach the upper bound.
  if (number >= high && high > low) number = std::nextafter(high, low);
  return number;
}

Message TempFolderMessage(const std::optional<std::string>& folder) {
  std::string text = "Cannot make a report file in the temporary folder:";
  text += kCrLf;
  text += folder ? *folder : "(the system names no temporary folder)";
  return {.title = "Temporary folder",
          .text = text,
          .icon = MessageIcon::kCritical,
          .buttons = MessageButtons::kOk};
}

std::string StripNulls(std::string_view buffer) {
  std::size_t nul = buffer.find('\0');
  return std::string(nul == std::string_view::npos ? buffer : buffer.substr(0, nul));
}

}  // namespace quorvik
