// What the estate as a whole depends on, summed from its projects and
// modules: each component by its class id, each DLL its code declares,
// each class of control, and the sets of projects that depend on each
// other. The JSON writes it; its reader checks it against the projects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "estate/data/inventory.h"

namespace quorvik {

// A component, by its class id (letters compared without regard to case).
struct ComponentUse {
  std::string guid;                   // as its first use writes it
  std::vector<std::string> files;     // each file seen, in the order seen
  std::vector<std::string> versions;  // each version seen
  std::vector<std::string> projects;  // the distinct project files using it
  bool operator==(const ComponentUse&) const = default;
};

// A DLL the code declares functions of.
struct LibraryUse {
  std::string lib;
  std::vector<std::string> projects;  // the distinct project files whose modules declare them
  std::int64_t declares = 0;          // the Declare statements, each module file once
  bool operator==(const LibraryUse&) const = default;
};

// A class of control.
struct ControlUse {
  std::string control_class;
  std::int64_t uses = 0;     // the controls of the class, each module file once
  std::int64_t modules = 0;  // the distinct module files that hold one
  bool operator==(const ControlUse&) const = default;
};

struct EstateDependencies {
  std::vector<ComponentUse> components;  // in the order first used
  std::vector<LibraryUse> libraries;
  std::vector<ControlUse> controls;
  // Each set of projects that depend on each other (a strongly connected
  // set of more than one, or a project that depends on itself), its
  // project files in the inventory's order; the sets in the order of their
  // first project.
  std::vector<std::vector<std::string>> cycles;
  bool operator==(const EstateDependencies&) const = default;
};

// The summary of the projects and the modules in them; orphans are in no
// project and depend on nothing here.
EstateDependencies SummarizeDependencies(const Inventory& inventory);

// The key that two ways of writing one project file share: letters folded,
// "\" and "/" alike.
std::string ProjectFileKey(std::string_view file);

// The index of each project a project's dependencies lead to within the
// inventory, for the drawing and the cycles; -1 for one outside it.
std::vector<std::vector<int>> DependencyTargets(const Inventory& inventory);

// The sets of projects that depend on each other, as indexes into the
// inventory's projects, in the order of SummarizeDependencies' cycles.
std::vector<std::vector<int>> DependencyCycles(const Inventory& inventory);

}  // namespace quorvik
