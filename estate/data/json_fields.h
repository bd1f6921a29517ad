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
  // What a project's file says, and what a module uses (layout 3).
  kReferences,
  kReference,
  kComponents,
  kComponent,
  kDependsOn,
  kDependency,
  kVia,        // a dependency's strings: where it was found
  kLibraries,  // a project's strings
  kControls,   // a module's: control classes, each with its count
  kDeclares,
  kDeclare,
  // The estate's summary, read whole and held to what the projects say.
  kDependencies,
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
  kSketch,
  kOutOfDate,
  kReason,
  kFrom,
  kGenerated,
  kListedBefore,
  kLanguage,
  kType,         // a project's type, or null
  kGuid,         // a reference's or component's
  kFactVersion,  // a reference's or component's version
  kFactFile,     // a reference's or component's file, as written
  kDescription,
  kInProject,
  kDependencyProject,
  kOutside,
  kLib,
  kFunctionName,
  kAlias,
};

// When a field may and must be there.
enum class Presence {
  kAlways,         // every layout has it
  kOptional,       // every layout may have it
  kLater,          // layout 2 has it, layout 1 has not
  kLaterOptional,  // layout 2 may have it, layout 1 has not
  kThirdOptional,  // layout 3 may have it, layouts 1 and 2 have not
  kLayout3,        // layout 3 has it, earlier layouts have not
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
    {"dependencies", Presence::kLayout3, ValueKind::kObject, "an object", Node::kDependencies,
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
    {"type", Presence::kLayout3, ValueKind::kScalar, "a string or null", Node::kNone,
     Target::kType},
    {"references", Presence::kLayout3, ValueKind::kArray, "an array", Node::kReferences,
     Target::kNone},
    {"components", Presence::kLayout3, ValueKind::kArray, "an array", Node::kComponents,
     Target::kNone},
    {"depends_on", Presence::kLayout3, ValueKind::kArray, "an array", Node::kDependsOn,
     Target::kNone},
    {"libraries", Presence::kLayout3, ValueKind::kArray, "an array", Node::kLibraries,
     Target::kNone},
};

inline constexpr Field kModuleFields[] = {
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"status", Presence::kAlways, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"hash", Presence::kLater, ValueKind::kScalar, "a string or null", Node::kNone, Target::kHash},
    {"sketch", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone,
     Target::kSketch},
    {"counts", Presence::kAlways, ValueKind::kCountsOrNull, "an object or null", Node::kCounts,
     Target::kNone},
    {"out_of_date", Presence::kOptional, ValueKind::kScalar, "a boolean", Node::kNone,
     Target::kOutOfDate},
    {"reason", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone,
     Target::kReason},
    {"from", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone, Target::kFrom},
    {"generated", Presence::kThirdOptional, ValueKind::kScalar, "true", Node::kNone,
     Target::kGenerated},
    {"listed_before", Presence::kThirdOptional, ValueKind::kScalar, "true", Node::kNone,
     Target::kListedBefore},
    {"controls", Presence::kLayout3, ValueKind::kObject, "an object", Node::kControls,
     Target::kNone},
    {"declares", Presence::kLayout3, ValueKind::kArray, "an array", Node::kDeclares, Target::kNone},
};

inline constexpr Field kGroupFields[] = {
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"kind", Presence::kAlways, ValueKind::kScalar, "\"vb\" or \"c\"", Node::kNone,
     Target::kProjectMode},
    {"status", Presence::kAlways, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"projects", Presence::kAlways, ValueKind::kArray, "an array", Node::kGroupProjects,
     Target::kNone},
    {"totals", Presence::kAlways, ValueKind::kObject, "an object", Node::kTotals, Target::kNone},
    {"reason", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone,
     Target::kReason},
};

inline constexpr Field kOrphanFields[] = {
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"kind", Presence::kAlways, ValueKind::kScalar, "\"vb\" or \"c\"", Node::kNone,
     Target::kProjectMode},
    {"status", Presence::kAlways, ValueKind::kScalar, "a status", Node::kNone, Target::kStatus},
    {"root", Presence::kLater, ValueKind::kScalar, "a string or null", Node::kNone, Target::kRoot},
    {"hash", Presence::kLater, ValueKind::kScalar, "a string or null", Node::kNone, Target::kHash},
    {"sketch", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone,
     Target::kSketch},
    {"counts", Presence::kAlways, ValueKind::kCountsOrNull, "an object or null", Node::kCounts,
     Target::kNone},
    {"out_of_date", Presence::kOptional, ValueKind::kScalar, "a boolean", Node::kNone,
     Target::kOutOfDate},
    {"reason", Presence::kThirdOptional, ValueKind::kScalar, "a string", Node::kNone,
     Target::kReason},
    {"controls", Presence::kLayout3, ValueKind::kObject, "an object", Node::kControls,
     Target::kNone},
    {"declares", Presence::kLayout3, ValueKind::kArray, "an array", Node::kDeclares, Target::kNone},
};

inline constexpr Field kFailureFields[] = {
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFile},
    {"status", Presence::kAlways, ValueKind::kScalar, "\"failed\"", Node::kNone, Target::kStatus},
    {"reason", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kReason},
};

inline constexpr Field kReferenceFields[] = {
    {"guid", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kGuid},
    {"version", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone,
     Target::kFactVersion},
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFactFile},
    {"description", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone,
     Target::kDescription},
};

inline constexpr Field kComponentFields[] = {
    {"guid", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kGuid},
    {"version", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone,
     Target::kFactVersion},
    {"file", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFactFile},
    {"in_project", Presence::kAlways, ValueKind::kScalar, "a boolean", Node::kNone,
     Target::kInProject},
};

inline constexpr Field kDependencyFields[] = {
    {"project", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone,
     Target::kDependencyProject},
    {"via", Presence::kAlways, ValueKind::kArray, "an array", Node::kVia, Target::kNone},
    {"outside", Presence::kAlways, ValueKind::kScalar, "a boolean", Node::kNone, Target::kOutside},
};

inline constexpr Field kDeclareFields[] = {
    {"lib", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kLib},
    {"name", Presence::kAlways, ValueKind::kScalar, "a string", Node::kNone, Target::kFunctionName},
    {"alias", Presence::kAlways, ValueKind::kScalar, "a string or null", Node::kNone,
     Target::kAlias},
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
    case Node::kReference:
      return kReferenceFields;
    case Node::kComponent:
      return kComponentFields;
    case Node::kDependency:
      return kDependencyFields;
    case Node::kDeclare:
      return kDeclareFields;
    default:
      return {};
  }
}

inline bool IsArray(Node node) {
  return node == Node::kProjects || node == Node::kModules || node == Node::kGroups ||
         node == Node::kGroupProjects || node == Node::kOrphans || node == Node::kFailures ||
         node == Node::kReferences || node == Node::kComponents || node == Node::kDependsOn ||
         node == Node::kVia || node == Node::kLibraries || node == Node::kDeclares;
}

// What an array holds: kNone for strings.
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
    case Node::kReferences:
      return Node::kReference;
    case Node::kComponents:
      return Node::kComponent;
    case Node::kDependsOn:
      return Node::kDependency;
    case Node::kDeclares:
      return Node::kDeclare;
    default:
      return Node::kNone;
  }
}

}  // namespace quorvik
