/*
 * Reads the value of an Object line into its parts. ParseObjectValue tries the project form first
 * through ProjectReferencePath, then the braced class id with its version and file.
 */
#include "support/vb_object_line.h"

#include "support/text.h"

namespace quorvik {
namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::string_view> ProjectReferencePath(std::string_view value) {
  value = Trimmed(value);
  // At least one character must follow the three of the prefix. The result is a view into the
  // caller's text.
  if (value.size() < 4 || !(StartsWithNoCase(value, "*\\A") || StartsWithNoCase(value, "*\\B"))) {
    return std::nullopt;
  }
  return Trimmed(value.substr(3));
}

// {GUID}#VERSION#LCID; FILE: the class id up to its brace, the version up
// to the next "#", the file after the ";".
std::optional<ObjectReference> ParseObjectValue(std::string_view value) {
  value = Trimmed(value);
  if (const std::optional<std::string_view> project = ProjectReferencePath(value)) {
    if (project->empty()) return std::nullopt;
    return ObjectReference{{}, {}, std::string(*project)};
  }
  const std::size_t brace = value.find('}');
  if (!value.starts_with('{') || brace == std::string_view::npos) return std::nullopt;
  ObjectReference object;
  object.guid = std::string(value.substr(0, brace + 1));
  std::string_view rest = value.substr(brace + 1);
  const std::size_t semicolon = rest.find(';');
  const std::string_view numbers = rest.substr(0, semicolon);
  if (numbers.starts_with('#')) {
    // For "#2.0#0" the second "#" is at 4, so three characters from 1 give "2.0". Without a second
    // "#" the count is huge and substr stops at the end of numbers.
    object.version = std::string(Trimmed(numbers.substr(1, numbers.find('#', 1) - 1)));
  }
  // Without a ";" the file stays empty and the object is still returned.
  if (semicolon != std::string_view::npos)
    object.file = std::string(Trimmed(rest.substr(semicolon + 1)));
  return object;
}

}  // namespace quorvik
