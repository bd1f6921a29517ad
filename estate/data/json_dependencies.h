// The estate's "dependencies" as the JSON inventory writes them, which its
// reader holds what it reads to.
#pragma once

#include <nlohmann/json.hpp>

#include "estate/data/dependencies.h"

namespace quorvik {

nlohmann::ordered_json DependenciesJson(const EstateDependencies& summary);

}  // namespace quorvik
