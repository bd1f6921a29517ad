// The fields of a JSON inventory, object by object, as its reader takes
// them: what each holds, whether only the later layout has it, and where
// its value goes. The layout itself is docs/quorvik-report.schema.json.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "estate/data/inventory.h"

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
  kFailures,
  kFailure,  // what a walk could not take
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
  kOrphans,
  kFile,
  kProjectMode,  // the "kind" of a project, group or orphan: its mode
  kGroup,
  kStatus,
  kRoot,
  kHash,
  kOutOfDate,
  kReason,
  kFrom,
  kGenerated,
  kLanguage,
};

// When a field may and must be there.
enum class Presence {
  kAlways,         // every layout has it
  kOptional,       // every layout may have it
  kLater,          // layout 2 has it, layout 1 has not
  kLaterOptional,  // layout 2 may have it, layout 1 has not
  kThirdOptional,  // layout 3 may have it, layouts 1 and 2 have not
};

// The first layout that has a field.
constexpr int FirstLayout(Presence presence) {
  switch (presence) {
    case Presence::kLater:
    case Presence::kLaterOptional:
      return 2;
    case Presence::kThirdOptional:
      return 3;
    default:
      return 1;
  }
}

struct Field {
  std::string_view name;
  Presence presence;
  ValueKind value;
  std::string_view wanted;  // what its value is, for messages
  Node child;
  Target target;
};

inline constexpr Field kTopFields[] = {
    {"schema_version", Presence::kLater, ValueKind::kScalar, "a whole number", Node::kNone,
     Target::kLayout},
    {"version", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kVersion},
    {"hash", Presence::kLater, ValueKind::kScalar, "a string", Node::kNone, Target::kHashAlgorithm},
    {"options", Presence::kAlways, ValueKind::kObject, "an object", Node::kOptions, Target::kNone},
    {"projects", Presence::kAlways, ValueKind::kArray, "an array", Node::kProjects, Target::kNone},
    {"groups", Presence::kAlways, ValueKind::kArray, "an array", Node::kGroups, Target::kNone},
    {"orphans", Presence::kAlways, ValueKind::kArray, "an array", Node::kOrphans, Target::kNone},
    {"failures", Presence::kOptional, ValueKind::kArray, "an array", Node::kFailures,
     Target::kNone},
    {"totals", Presence::kAlways, ValueKind::kObject, "an object", Node::kTotals, Target::kNone},
    {"unique_totals", Presence::kAlways, ValueKind::kObject, "an object", Node::kTotals,
     Target::kNone},
};

inline constexpr Field kOptionFields[] = {
    {"auto", Presence::kAlways, ValueKind::kScalar, "a boolean", Node::kNone, Target::kAuto},
    {"blank", Presence::kAlways, ValueKind::kScalar, "a boolean", Node::kNone, Target::kBlank},
    {"comments", Presence::kAlways, ValueKind::kScalar, "a boolean", Node::kNone,
     Target::kComments},
    {"mode", Presence::kLaterOptional, ValueKind::kScalar, "\"vb\" or \"c\"", Node::kNone,
     Target::kMode},
    {"configuration", Presence::kOptional, ValueKind::kScalar, "a string", Node::kNone,
     Target::kConfiguration},
    {"orphans", Presence::kLaterOptional, ValueKind::kScalar, "a boolean", Node::kNone,
     Target::kOrphans},
};

inline constexpr Field kProjectFields[] = {
    {"file", Presence::kAlways, ValueKind::kScalar, "a string or null", Node::kNone, Target::kFile},
    {"kind", Presence::kAlways, ValueKind::kScalar, "\"vb\" or \"c\"", Node::kNone,
     Target::kProjectMode},
    {"group", Presence::kAlways, ValueKind::kScalar, "a string or null", Node::kNone,
     Target::kGroup},
    {"status", Presence::kAlways, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"root", Presence::kLater, ValueKind::kScalar, "a string or null", Node::kNone, Target::kRoot},
    {"modules", Presence::kAlways, ValueKind::kArray, "an array", Node::kModules, Target::kNone},
    {"totals", Presence::kAlways, ValueKind::kObject, "an object", Node::kTotals, Target::kNone},
    {"reason", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone,
     Target::kReason},
    {"language", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone,
     Target::kLanguage},
};

inline constexpr Field kModuleFields[] = {
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"status", Presence::kAlways, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"hash", Presence::kLater, ValueKind::kScalar, "a string or null", Node::kNone, Target::kHash},
    {"counts", Presence::kAlways, ValueKind::kCountsOrNull, "an object or null", Node::kCounts,
     Target::kNone},
    {"out_of_date", Presence::kOptional, ValueKind::kScalar, "a boolean", Node::kNone,
     Target::kOutOfDate},
    {"reason", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone,
     Target::kReason},
    {"from", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone, Target::kFrom},
    {"generated", Presence::kThirdOptional, ValueKind::kScalar, "true", Node::kNone,
     Target::kGenerated},
};

inline constexpr Field kGroupFields[] = {
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"kind", Presence::kAlways, ValueKind::kScalar, "\"vb\" or \"c\"", Node::kNone,
     Target::kProjectMode},
    {"status", Presence::kAlways, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"projects", Presence::kAlways, ValueKind::kArray, "an array", Node::kGroupProjects,
     Target::kNone},
    {"totals", Presence::kAlways, ValueKind::kObject, "an object", Node::kTotals, Target::kNone},
};

inline constexpr Field kOrphanFields[] = {
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"kind", Presence::kAlways, ValueKind::kScalar, "\"vb\" or \"c\"", Node::kNone,
     Target::kProjectMode},
    {"status", Presence::kAlways, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"root", Presence::kLater, ValueKind::kScalar, "a string or null", Node::kNone, Target::kRoot},
    {"hash", Presence::kLater, ValueKind::kScalar, "a string or null", Node::kNone, Target::kHash},
    {"counts", Presence::kAlways, ValueKind::kCountsOrNull, "an object or null", Node::kCounts,
     Target::kNone},
    {"out_of_date", Presence::kOptional, ValueKind::kScalar, "a boolean", Node::kNone,
     Target::kOutOfDate},
};

inline constexpr Field kFailureFields[] = {
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"status", Presence::kAlways, ValueKind::kScalar, "\"failed\"", Node::kNone, Target::kStatus},
    {"reason", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kReason},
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
    case Node::kFailure:
      return kFailureFields;
    default:
      return {};
  }
}

inline bool IsArray(Node node) {
  return node == Node::kProjects || node == Node::kModules || node == Node::kGroups ||
         node == Node::kGroupProjects || node == Node::kOrphans || node == Node::kFailures;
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
    case Node::kFailures:
      return Node::kFailure;
    default:
      return Node::kNone;
  }
}

}  // namespace quorvik
