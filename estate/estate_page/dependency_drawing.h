// The drawing of which projects depend on which, on the estate's page:
// laid out in layers (layered_layout.h), each edge pointing down from a
// project to the one it depends on, the projects that depend on each other
// marked, each box linking to its row. Past kDrawnProjects projects the
// drawing shows their groups, workspaces and solutions instead (projects in
// no list by their folder), each edge the dependencies between two of them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "estate/data/inventory.h"

namespace quorvik {

inline constexpr std::size_t kDrawnProjects = 100;
// The most boxes of the groups' drawing: those with the most dependencies.
inline constexpr std::size_t kDrawnGroups = 100;

// The anchor of the first row of the dependencies table that names each
// project file a dependency leads to outside the run, by ProjectFileKey.
using OutsideAnchors = std::vector<std::pair<std::string, std::string>>;

// The <svg>, its legend and a note of what it leaves out; a paragraph
// saying so when no project depends on another.
std::string DependencyDrawing(const Inventory& inventory, const OutsideAnchors& outside);

}  // namespace quorvik
