#include "projects/project_languages.h"

#include <array>

#include "projects/vs_project.h"
#include "support/text.h"

namespace quorvik {
namespace {

struct TypeLanguage {
  std::string_view type;  // a project type GUID without braces, or an extension
  std::string_view language;
};

// The project types solutions give the kinds of project that hold no C or
// C++: the classic ones and those of the SDK-style projects.
constexpr std::array<TypeLanguage, 9> kTypeGuids{{
    {"FAE04EC0-301F-11D3-BF4B-00C04F79EFBC", "C#"},
    {"9A19103F-16F7-4668-BE54-9A1E7A4F7556", "C#"},
    {"F184B08F-C81C-45F6-A57F-5ABD9991F28F", "Visual Basic .NET"},
    {"778DAE3C-4631-46EA-AA77-85C1314464D9", "Visual Basic .NET"},
    {"F2A71F9B-5D33-465A-A702-920D77279786", "F#"},
    {"6EC3EE1D-3C4E-46DD-8F32-0CC8E7565705", "F#"},
    {"E24C65DC-7377-472B-9ABA-BC803B73C61A", "web site"},
    {"54435603-DBB4-11D2-8724-00A0C9A8B90C", "setup"},
    {"930C7802-8A8C-48F9-8165-68863BCCD9DD", "setup"},
}};

constexpr std::array<TypeLanguage, 6> kExtensions{{
    {"csproj", "C#"},
    {"vbproj", "Visual Basic .NET"},
    {"fsproj", "F#"},
    {"vdproj", "setup"},
    {"wixproj", "setup"},
    {"webproj", "web site"},
}};

constexpr std::string_view kOther = "other";

std::string_view WithoutBraces(std::string_view guid) {
  guid = TrimSpaces(guid);
  if (guid.starts_with('{') && guid.ends_with('}') && guid.size() >= 2) {
    guid = guid.substr(1, guid.size() - 2);
  }
  return guid;
}

}  // namespace

std::string_view ProjectLanguage(std::string_view type_guid, std::string_view path) {
  if (path.find("://") != std::string_view::npos) return "web site";
  const std::string_view guid = WithoutBraces(type_guid);
  for (const TypeLanguage& known : kTypeGuids) {
    if (EqualsNoCase(guid, known.type)) return known.language;
  }
  const std::string_view extension = LastExtension(path);
  for (const TypeLanguage& known : kExtensions) {
    if (EqualsNoCase(extension, known.type)) return known.language;
  }
  return kOther;
}

}  // namespace quorvik
