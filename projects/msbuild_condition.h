// The conditions of an MSBuild project, as far as they can be told without
// running the build.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "projects/msbuild_text.h"

namespace quorvik {

// Whether a condition holds: "==" and "!=" between quoted texts (compared
// case-blind, after their properties are expanded, an undefined one being
// empty), "exists('path')" (through exists, with the path as expanded),
// "!", parentheses, "and" and "or" (keywords in any case), and the texts
// "true" and "false" alone. The empty condition holds. A condition that
// cannot be told (a property function, another function, a comparison of
// numbers, bad syntax) is taken as holding: an item is rather counted than
// silently lost.
bool ConditionHolds(std::string_view condition, const MsBuildProperties& properties,
                    const std::function<bool(const std::string&)>& exists);

}  // namespace quorvik
