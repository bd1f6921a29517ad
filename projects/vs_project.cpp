/*
 * Picks the project configurations to count and sorts entries by their text alone, without a look
 * at the disk or state kept between calls. ClassifyEntry joins the path helpers: LastExtension
 * cuts out the extension, HoldsMacro tells whether the text is final, and IsSourceExtension
 * decides. The view LastExtension returns points into the caller's text, which must outlive it.
 */
#include "projects/vs_project.h"

#include <algorithm>
#include <array>

#include "support/text.h"

namespace quorvik {

std::vector<std::string> ChosenConfigurations(const ProjectContext& context) {
  // Without a first configuration the further ones are ignored, and the empty result stands for
  // every configuration.
  if (context.configuration.empty()) return {};
  std::vector<std::string> chosen{context.configuration};
  chosen.insert(chosen.end(), context.more_configurations.begin(),
                context.more_configurations.end());
  return chosen;
}

bool ConfigurationMatches(std::string_view chosen, std::string_view declared) {
  const std::size_t chosen_bar = chosen.find('|');
  const std::size_t declared_bar = declared.find('|');
  if (chosen_bar != std::string_view::npos && declared_bar != std::string_view::npos) {
    return EqualsNoCase(chosen, declared);
  }
  // Without a bar, substr(0, npos) keeps the whole name, so "Release" matches both "Release|Win32"
  // and "Release|x64".
  return EqualsNoCase(chosen.substr(0, chosen_bar), declared.substr(0, declared_bar));
}

std::vector<std::string> MatchingConfigurations(const std::vector<std::string>& chosen,
                                                const std::vector<std::string>& declared) {
  std::vector<std::string> matching;
  for (const std::string& name : declared) {
    const bool wanted = std::any_of(chosen.begin(), chosen.end(), [&](const std::string& each) {
      return ConfigurationMatches(each, name);
    });
    // Of "Debug|Win32" and a later "debug|win32", only the first spelling stays.
    const bool again = std::any_of(matching.begin(), matching.end(), [&](const std::string& each) {
      return EqualsNoCase(each, name);
    });
    if (wanted && !again) matching.push_back(name);
  }
  return matching;
}

bool HoldsMacro(std::string_view path) {
  for (std::size_t at = path.find('('); at != std::string_view::npos; at = path.find('(', at + 1)) {
    // The sign must touch the parenthesis: "C:\lib (x86)\a.c" holds no macro.
    if (at > 0 && (path[at - 1] == '$' || path[at - 1] == '@' || path[at - 1] == '%')) return true;
  }
  return false;
}

bool IsSourceExtension(std::string_view extension) {
  constexpr std::array<std::string_view, 10> kSources{"c", "cc", "cpp", "cxx", "c++",
                                                      "h", "hh", "hpp", "hxx", "inl"};
  const std::string lower = ToLowerAscii(extension);
  for (std::string_view known : kSources) {
    if (lower == known) return true;
  }
  return false;
}

std::string_view LastExtension(std::string_view path) {
  // The folders are cut off first, so the dot in "v1.2\readme" starts no extension.
  const std::size_t part = path.find_last_of("\\/");
  const std::string_view name = part == std::string_view::npos ? path : path.substr(part + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

EntryKind ClassifyEntry(std::string_view path) {
  const std::string_view extension = LastExtension(path);
  if (!HoldsMacro(path))
    return IsSourceExtension(extension) ? EntryKind::kSource : EntryKind::kOther;
  // "$(IntDir)\App.res" is plainly no source; "$(InputName).h" and
  // "$(Generated)" may be.
  const bool told =
      !extension.empty() && extension.find_first_of("$@%()") == std::string_view::npos;
  // "$(Dir.Name)" yields "Name)", whose parenthesis shows the dot was inside the macro, so it
  // stays unresolved.
  return told && !IsSourceExtension(extension) ? EntryKind::kOther : EntryKind::kUnresolved;
}

}  // namespace quorvik
