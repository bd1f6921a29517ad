// The texts of an MSBuild project (.vcxproj, .props, .targets): property
// expansion, item lists, escapes and wildcards.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

// The properties of one evaluation; names compare case-blind.
class MsBuildProperties {
 public:
  // The value, or null when the property is not defined.
  const std::string* Find(std::string_view name) const;
  void Set(std::string_view name, std::string value);

 private:
  std::map<std::string, std::string> values_;  // by the lower-case name
};

// No expanded text grows past this: properties that double each other
// would otherwise take all memory from a few lines.
constexpr std::size_t kMaxExpandedText = 64 * 1024;

enum class Undefined {
  kKept,   // "$(Name)" stays in the text: a path that holds it is unresolved
  kEmpty,  // it is the empty text, as in a condition
};

struct Expansion {
  std::string text;
  // False when the text held a "$(" that names no plain property (a
  // property function, a registry look-up): it stays as written.
  bool plain = true;
};

// The text with every "$(Name)" replaced by the property's value. Throws
// FileError when the result would pass kMaxExpandedText.
Expansion ExpandProperties(std::string_view text, const MsBuildProperties& properties,
                           Undefined undefined);

// The entries of an item list: split at ";", each trimmed of white space,
// the empty ones left out. Escapes are still in them.
std::vector<std::string> SplitItemList(std::string_view text);

// The text with its "%XX" escapes undone; a "%" without two hexadecimal
// digits stays.
std::string Unescape(std::string_view text);

}  // namespace quorvik
