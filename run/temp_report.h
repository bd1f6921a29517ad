// The new, uniquely named report file in the user's temporary folder.
#pragma once

#include <string>
#include <string_view>

#include "run/platform.h"

namespace quorvik {

// The temporary folder, ending with a backslash; "C:\" when the system
// cannot say.
std::string GetTempFolder(TempFiles& temp);

// Creates the report file in the folder and returns its full path.
std::string CreateTempFileName(TempFiles& temp, Clock& clock, const std::string& folder);

// An underscore and random digits or small letters: count - 1 characters
// for counts from 2 to 7, "_" for 1, nothing for 0 or less.
std::string MakeRandomPrefix(Clock& clock, int count);

// A number from low (included) to high (excluded), from a generator
// seeded anew from the clock at every call.
float GetRandomNumber(Clock& clock, float low, float high);

// The text before its first NUL character.
std::string StripNulls(std::string_view buffer);

}  // namespace quorvik
