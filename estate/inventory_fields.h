// The fields of a JSON inventory, object by object, as its reader takes
// them: what each holds, whether only the later layout has it, and where
// its value goes. The layout itself is docs/quorvik-report.schema.json.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "estate/data_report.h"

namespace quorvik {

// The objects and arrays of an inventory.
enum class Node {
  kNone,  // no object: a group's list holds strings
  kTop,
  kOptions,
  kProjects,
  kProject,
  kModules,
  kModule,
  kCounts,  // a module's or orphan's counts
  kTotals,  // every category
  kGroups,
  kGroup,
  kGroupProjects,
  kOrphans,
  kOrphan,
};

enum class ValueKind { kScalar, kObject, kArray, kCountsOrNull };

// Where a field's value goes.
enum class Target {
  kNone,  // an object or array, read by its own node
  kLayout,
  kVersion,
  kHashAlgorithm,
  kAuto,
  kBlank,
  kComments,
  kMode,
  kConfiguration,
  kFile,
  kKind,
  kGroup,
  kStatus,
  kRoot,
  kHash,
};

struct Field {
  std::string_view name;
  bool later;  // only layout 2 has it, and there it is required
  ValueKind value;
  std::string_view wanted;  // what its value is, for messages
  Node child;
  Target target;
};

inline constexpr Field kTopFields[] = {
    {"schema_version", true, ValueKind::kScalar, "a whole number", Node::kNone, Target::kLayout},
    {"version", false, ValueKind::kScalar, "a string", Node::kNone, Target::kVersion},
    {"hash", true, ValueKind::kScalar, "a string", Node::kNone, Target::kHashAlgorithm},
    {"options", false, ValueKind::kObject, "an object", Node::kOptions, Target::kNone},
    {"projects", false, ValueKind::kArray, "an array", Node::kProjects, Target::kNone},
    {"groups", false, ValueKind::kArray, "an array", Node::kGroups, Target::kNone},
    {"orphans", false, ValueKind::kArray, "an array", Node::kOrphans, Target::kNone},
    {"totals", false, ValueKind::kObject, "an object", Node::kTotals, Target::kNone},
    {"unique_totals", false, ValueKind::kObject, "an object", Node::kTotals, Target::kNone},
};

inline constexpr Field kOptionFields[] = {
    {"auto", false, ValueKind::kScalar, "a boolean", Node::kNone, Target::kAuto},
    {"blank", false, ValueKind::kScalar, "a boolean", Node::kNone, Target::kBlank},
    {"comments", false, ValueKind::kScalar, "a boolean", Node::kNone, Target::kComments},
    {"mode", true, ValueKind::kScalar, "\"vb\", \"c\" or null", Node::kNone, Target::kMode},
    {"configuration", true, ValueKind::kScalar, "a string or null", Node::kNone,
     Target::kConfiguration},
};

inline constexpr Field kProjectFields[] = {
    {"file", false, ValueKind::kScalar, "a string or null", Node::kNone, Target::kFile},
    {"kind", false, ValueKind::kScalar, "\"vb\" or \"c\"", Node::kNone, Target::kKind},
    {"group", false, ValueKind::kScalar, "a string or null", Node::kNone, Target::kGroup},
    {"status", false, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"root", true, ValueKind::kScalar, "a string or null", Node::kNone, Target::kRoot},
    {"modules", false, ValueKind::kArray, "an array", Node::kModules, Target::kNone},
    {"totals", false, ValueKind::kObject, "an object", Node::kTotals, Target::kNone},
};

inline constexpr Field kModuleFields[] = {
    {"file", false, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"status", false, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"hash", true, ValueKind::kScalar, "a string or null", Node::kNone, Target::kHash},
    {"counts", false, ValueKind::kCountsOrNull, "an object or null", Node::kCounts, Target::kNone},
};

inline constexpr Field kGroupFields[] = {
    {"file", false, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"kind", false, ValueKind::kScalar, "\"vb\" or \"c\"", Node::kNone, Target::kKind},
    {"status", false, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"projects", false, ValueKind::kArray, "an array", Node::kGroupProjects, Target::kNone},
    {"totals", false, ValueKind::kObject, "an object", Node::kTotals, Target::kNone},
};

inline constexpr Field kOrphanFields[] = {
    {"file", false, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"kind", false, ValueKind::kScalar, "\"vb\" or \"c\"", Node::kNone, Target::kKind},
    {"status", false, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"root", true, ValueKind::kScalar, "a string or null", Node::kNone, Target::kRoot},
    {"hash", true, ValueKind::kScalar, "a string or null", Node::kNone, Target::kHash},
    {"counts", false, ValueKind::kCountsOrNull, "an object or null", Node::kCounts, Target::kNone},
};

// The fields of an object node; none for an array or a counts object,
// whose fields are the categories.
inline std::span<const Field> FieldsOf(Node node) {
  switch (node) {
    case Node::kTop:
      return kTopFields;
    case Node::kOptions:
      return kOptionFields;
    case Node::kProject:
      return kProjectFields;
    case Node::kModule:
      return kModuleFields;
    case Node::kGroup:
      return kGroupFields;
    case Node::kOrphan:
      return kOrphanFields;
    default:
      return {};
  }
}

inline bool IsArray(Node node) {
  return node == Node::kProjects || node == Node::kModules || node == Node::kGroups ||
         node == Node::kGroupProjects || node == Node::kOrphans;
}

// What an array holds.
inline Node ElementOf(Node array) {
  switch (array) {
    case Node::kProjects:
      return Node::kProject;
    case Node::kModules:
      return Node::kModule;
    case Node::kGroups:
      return Node::kGroup;
    case Node::kOrphans:
      return Node::kOrphan;
    default:
      return Node::kNone;
  }
}

// The category of that name, as kCountColumns orders them; -1 for none.
inline int CategoryOf(std::string_view name) {
  for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
    if (kCountColumns[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace quorvik
