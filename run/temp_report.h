// The new, uniquely named report file in the user's temporary folder.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "run/platform.h"

namespace quorvik {

// The temporary folder, ending with a backslash; nothing when the system
// cannot say.
std::optional<std::string> GetTempFolder(TempFiles& temp);

// The extension of the window's reports, the system's own for its names.
inline constexpr std::string_view kTempExtension = ".tmp";

// Creates the report file in the folder and returns its full path; the
// blank text when no file could be made there.
std::string CreateTempFileName(TempFiles& temp, Clock& clock, const std::string& folder,
                               std::string_view extension);

// An underscore and random digits or small letters: count - 1 characters
// for counts from 2 to 7, "_" for 1, nothing for 0 or less. The generator
// is seeded from the clock once, so a clock that stands still does no harm.
std::string MakeRandomPrefix(Clock& clock, int count);

// A number from low (included) to high (excluded), from a generator
// seeded anew from the clock at every call.
float GetRandomNumber(Clock& clock, float low, float high);

// The same from a generator already seeded, drawing on from where it is.
float GetRandomNumber(std::mt19937& generator, float low, float high);

// The message of a run that cannot start because no report file can be
// made: it names the temporary folder, or says that the system names none.
Message TempFolderMessage(const std::optional<std::string>& folder);

// The text before its first NUL character.
std::string StripNulls(std::string_view buffer);

}  // namespace quorvik
