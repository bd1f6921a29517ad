// What the evaluation of an MSBuild file (.vcxproj, .props, .targets) needs
// of it: its properties, imports, item definitions and items in document
// order, each with the conditions it stands under. Targets and Choose are
// not kept: they list no sources of their own.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "projects/reading.h"

namespace quorvik {

// The conditions of the group and of the element itself; every one must
// hold.
using MsBuildConditions = std::vector<std::string>;

struct MsBuildProperty {
  std::string name;
  std::string value;
  MsBuildConditions conditions;
};

struct MsBuildImport {
  std::string project;
  bool sdk = false;  // an SDK's import: not on this disk
  MsBuildConditions conditions;
};

// A piece of an item's metadata, from a child element (with its own
// condition) or an attribute.
struct MsBuildMetadata {
  std::string name;
  std::string value;
  std::string condition;
};

struct MsBuildItem {
  std::string type;  // ClCompile, ClInclude, ProjectConfiguration ...
  std::string include;
  std::string exclude;
  std::string remove;
  MsBuildConditions conditions;
  std::vector<MsBuildMetadata> metadata;
  // An item definition (of an ItemDefinitionGroup): the metadata every item
  // of its type has unless it says otherwise; it includes nothing.
  bool definition = false;
};

// The metadata an ItemDefinitionGroup gives every item of a type: the
// libraries a Link links, among them.
struct MsBuildItemDefinition {
  std::string type;  // Link, ClCompile ...
  MsBuildConditions conditions;
  std::vector<MsBuildMetadata> metadata;
};

struct MsBuildFile {
  std::string path;
  bool sdk = false;  // the project names an SDK, whose imports are not followed
  std::vector<std::variant<MsBuildProperty, MsBuildImport, MsBuildItem, MsBuildItemDefinition>>
      nodes;
};

// Reads the file; throws FileError when it cannot be read, is not
// well-formed XML or its root is not a Project. Nothing when the stop check
// stopped the reading.
std::optional<MsBuildFile> ReadMsBuildFile(Reading& reading, const std::string& path);

}  // namespace quorvik
