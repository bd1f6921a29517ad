// What a project that a solution lists holds when it is no Visual C++
// project: its language, as the data names it, from the project type GUID
// the solution gives it or from its file's extension.
#pragma once

#include <string_view>

namespace quorvik {

// "C#", "Visual Basic .NET", "F#", "web site", "setup" or "other". The
// type GUID (braces and case as written) decides when it is one Visual
// Studio gives these kinds; the extension of the path otherwise; a web site
// named by its address is a web site whatever its type says.
std::string_view ProjectLanguage(std::string_view type_guid, std::string_view path);

}  // namespace quorvik
