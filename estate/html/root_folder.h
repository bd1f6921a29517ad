// The folder the estate's page writes its paths below: named once at the
// top, so that the tables show what tells the files apart, not the same
// long beginning on every row.
#pragma once

#include <string>
#include <string_view>

#include "estate/data/inventory.h"

namespace quorvik {

// The deepest folder that the roots of the run's inputs and every path of
// its groups, projects, modules and orphans stand in, with the separator
// that ends it ("trees/", "Z:\src\"); empty when they share none. A project
// of another language is left out: a web site may be named by its address.
std::string RootFolder(const Inventory& inventory);

// The path below that folder; the path itself when it is not below it.
std::string_view BelowRoot(std::string_view path, std::string_view root);

}  // namespace quorvik
